// Trials: pieces of work that may end in any condition, but must not crash or hang.
//
// A batch of trials runs in a process of its own, so that what it spoils stays there. A trial that
// runs on is interrupted; one that does not heed that is a hang.
#pragma once

#include <functional>
#include <random>
#include <string>

#include "vob/vob.h"

namespace vob::stress {

class Dice {
 public:
  explicit Dice(std::string_view seed) {
    std::seed_seq sequence(seed.begin(), seed.end());
    engine_.seed(sequence);
  }
  int below(size_t limit) { return static_cast<int>(engine_() % limit); }
  bool one_in(int n) { return below(n) == 0; }
  template <class Sequence>
  auto& pick(const Sequence& choices) {
    return choices[below(choices.size())];
  }

 private:
  std::mt19937 engine_;
};

// Whether `trials` came to its end. If not, says what the last trial was and how it died.
bool survives(const std::function<void()>& trials);

// Runs `work`. Its first errors are resumed with what `resumption` answers, if there is one.
void trial(std::string_view description, const std::function<void()>& work,
           const std::function<Value()>& resumption = nullptr);

// Each answers how many of its batches died. `only` selects the batches whose name it begins.
int sweep(int calls_per_function, std::string_view only);
int fuzz(int mutants_per_file, std::string_view only);

}  // namespace vob::stress
