/*
 * Drives a top level process through the steps of a transcript, starting it when a step first
 * needs it. A typed step sends its text, and await_prompt then collects output up to the next
 * prompt or the end of the process and has it parsed into an Outcome. What was printed beyond that
 * prompt stays in a buffer for the next step, and the prompt itself is remembered because it
 * labels the value in the next reply. Shell steps run in a child of their own that shares the
 * directory and environment.
 */
#include "player.h"

#include <fstream>
#include <utility>

#include "reply.h"
#include "text.h"

namespace transcript {
namespace {

constexpr std::chrono::milliseconds kInterruptDelay{500};
// Stops a child that prints without end before it fills the memory, even if its time is not yet
// up.
constexpr size_t kOutputLimit = 64 << 20;

Failure hang(const Step& step, std::string_view printed) {
  constexpr size_t kShown = 2000;
  return Failure(step.line, "no end to this step; so far it printed\n" +
                                prefix_lines("    ", printed.substr(0, kShown)));
}

Step step_at(int line, std::string text = "") {
  Step step;
  step.line = line;
  step.text = std::move(text);
  return step;
}

}  // namespace

// The HOME entry reads the member and not the moved-from parameter, so `directory_` must stay
// declared before `environment_`.
Player::Player(std::filesystem::path directory, const std::string& mode)
    : directory_(std::move(directory)),
      environment_{
          {"VOB", VOB_EXECUTABLE}, {"VOB_EVAL_MODE", mode}, {"HOME", directory_ / "home"}} {}

Outcome Player::play(const Step& step) {
  switch (step.kind) {
    case Step::Kind::type: return type(step);
    case Step::Kind::shell: return run_shell(step);
    // The running process must first end cleanly, since start replaces it and the destructor would
    // simply kill it.
    case Step::Kind::start: finish(step.line); return start(step, step.argument);
    case Step::Kind::eof:
      ensure_started(step.line);
      top_level_->close_input();
      return await_prompt(step);
    case Step::Kind::file: write_file(step); break;
    case Step::Kind::timeout: timeout_ = std::chrono::seconds(std::stoi(step.argument)); break;
    case Step::Kind::builds: keep_builds_ = true; break;
    case Step::Kind::env: {
      const size_t sign = step.argument.find('=');
      environment_[step.argument.substr(0, sign)] = step.argument.substr(sign + 1);
      break;
    }
  }
  return {};
}

void Player::finish(int line) {
  if (!top_level_) return;
  top_level_->close_input();
  const Outcome last = await_prompt(step_at(line));
  if (last.status != "0" || last.value || last.error || !matches("", *last.output)) {
    throw Failure(line, "at the end of its input the top level answered\n" +
                            prefix_lines("    ", describe(last)));
  }
}

Outcome Player::start(const Step& step, const std::string& arguments) {
  top_level_ = std::make_unique<Child>("exec \"$VOB\" " + arguments, directory_, environment_);
  // What the previous process left unread must not be taken for the banner of the new one.
  unread_.clear();
  return await_prompt(step);
}

void Player::ensure_started(int line) {
  if (top_level_) return;
  const Outcome banner = start(step_at(line), "");
  // A process that ended before its first prompt was already reset by await_prompt, and its
  // outcome tells why.
  if (!top_level_) {
    throw Failure(line, "the top level did not start\n" + prefix_lines("    ", describe(banner)));
  }
}

Outcome Player::type(const Step& step) {
  ensure_started(step.line);
  top_level_->send(step.text);
  Outcome outcome = await_prompt(step);
  // The error has left the top level in a nested level. It is sent back up so that the next step
  // starts where this one did, unless the transcript expects a prompt and so means to stay there.
  if (outcome.error && top_level_ && !step.expected.prompt) {
    top_level_->send(",up\n");
    await_prompt(step_at(step.line));
  }
  return outcome;
}

Outcome Player::await_prompt(const Step& step) {
  const Clock::time_point deadline = Clock::now() + timeout_;
  Clock::time_point wake = step.interrupt ? Clock::now() + kInterruptDelay : deadline;
  std::optional<Prompt> prompt;
  std::optional<std::string> status;
  // Text left over from the last step is searched before anything is awaited, as it may already
  // hold the next prompt.
  for (size_t searched = 0; !status && !(prompt = find_prompt(unread_, searched));) {
    searched = unread_.size();
    const Child::Event event = top_level_->await(unread_, wake);
    if (event == Child::Event::ended) {
      status = top_level_->status();
      top_level_.reset();
    } else if (Clock::now() >= deadline || unread_.size() > kOutputLimit) {
      throw hang(step, unread_);
    } else if (event == Child::Event::timed_out) {
      // Time ran out before the deadline, so this was the wake-up for the interrupt; moving it to
      // the deadline keeps the signal from being sent twice.
      top_level_->interrupt();
      wake = deadline;
    }
  }

  const std::string reply = unread_.substr(0, prompt ? prompt->start : unread_.size());
  unread_.erase(0, prompt ? prompt->end : unread_.size());
  // `prompt_` must still be the earlier prompt here: what was typed at `vob/user 0` is answered
  // after `vob/user 0=> `.
  Outcome outcome = parse_reply(keep_builds_ ? reply : without_builds(reply), prompt_);
  outcome.status = status;
  if (prompt) outcome.prompt = prompt_ = prompt->module_and_level;
  return outcome;
}

Outcome Player::run_shell(const Step& step) {
  Child shell(step.argument, directory_, environment_);
  shell.close_input();
  const Clock::time_point deadline = Clock::now() + timeout_;
  std::string output;
  for (Child::Event event; (event = shell.await(output, deadline)) != Child::Event::ended;) {
    if (event == Child::Event::timed_out || output.size() > kOutputLimit) throw hang(step, output);
  }
  Outcome outcome;
  outcome.output = keep_builds_ ? output : without_builds(output);
  // A zero status is recorded just when the step expects a status, so a command without `@exit`
  // passes on 0 and fails on 1.
  if (const std::string status = shell.status(); status != "0" || step.expected.status) {
    outcome.status = status;
  }
  return outcome;
}

void Player::write_file(const Step& step) const {
  const std::filesystem::path path = directory_ / step.argument;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream file(path);
  if (!(file << step.text).flush()) throw Failure(step.line, "cannot write " + path.string());
}

}  // namespace transcript
