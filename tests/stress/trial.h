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

// The same for work that takes a while, such as a build, and is interrupted only after some ticks
// of processor time. A tick is 4 ms.
void slow_trial(std::string_view description, const std::function<void()>& work,
                int ticks_before_interrupt, const std::function<Value()>& resumption = nullptr);

// A compiled form leaves its C file and library in a directory of the process's own. A batch
// removes those it made; this removes those of the calling process.
void remove_compiled_forms();

// Counts that the batches keep and their parent reads. A fault that is no crash is told at once
// and counted like a death.
enum Count { faults, direct_calls, typed_calls, compiled_calls, mutants_compiled, counts };
long& tally(Count which);
void fault(std::string_view what);

// Each answers how many of its batches died. `only` selects the batches whose name it begins.
// The compiled sweep makes a share of the calls of the other, from compiled code.
int sweep(int calls_per_function, std::string_view only, bool compiled);
int fuzz(int mutants_per_file, std::string_view only);

}  // namespace vob::stress
