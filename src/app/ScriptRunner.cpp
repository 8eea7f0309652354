/*
 * Turns script text into checked lines and runs them against a host, as far as they go in each
 * Tick. Parse, Load and Append lead to ParseLines, so a line meets the same checks however it
 * comes in. Tick either resumes the continuation a command left behind or starts the next line,
 * and Absorb turns the result into the wait that later Ticks count down. A failing result fills
 * error_ instead, and from then on Tick does nothing.
 */
#include "app/ScriptRunner.h"

#include "app/ScriptWords.h"
#include "platform/engine/FileText.h"

namespace bs {
namespace {

std::string Describe(int number, std::string_view text) {
  return "line " + std::to_string(number) + " (" + std::string(text) + ")";
}

// The checked lines of `text`, numbered from `first` + 1; nothing with `error` filled when a
// line is bad. `number` ends as the number of the last line read.
std::optional<std::vector<ScriptRunner::Line>> ParseLines(std::string_view text,
                                                          const ScriptCommands& commands, int first,
                                                          int& number, std::string& error) {
  std::vector<ScriptRunner::Line> lines;
  number = first;
  // The second condition lets the loop run once on empty text, which so counts as one blank line.
  // A newline at the very end adds no line: "a\n" is one line, "a\n\nb" is three.
  while (!text.empty() || number == first) {
    size_t end = text.find('\n');
    std::string_view raw = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++number;
    std::string_view line = ScriptWords::Trim(raw);
    if (line.empty() || line.front() == '#') continue;
    std::string_view args;
    const ScriptCommands::Command* command = commands.Match(line, args);
    if (!command) {
      // Neither the line nor its first word is quoted: a file given by mistake (a key file, a
      // password list) must not have its content printed.
      error = "line " + std::to_string(number) + ": unknown command (see docs/automation.md)";
      return std::nullopt;
    }
    if (command->check) {
      if (std::string problem = command->check(args); !problem.empty()) {
        error = Describe(number, line) + ": " + problem + " (usage: " + command->usage + ")";
        return std::nullopt;
      }
    }
    // The line and its arguments are copied because both views point into the caller's text, which
    // need not outlive the runner.
    lines.push_back(
        {number, std::string(line), command->name, command->run, std::string(args)});
  }
  return lines;
}

}  // namespace

std::optional<ScriptRunner> ScriptRunner::Parse(std::string_view text,
                                                const ScriptCommands& commands,
                                                std::string& error) {
  int number = 0;
  std::optional<std::vector<Line>> lines = ParseLines(text, commands, 0, number, error);
  if (!lines) return std::nullopt;
  return ScriptRunner(std::move(*lines), number);
}

bool ScriptRunner::Append(std::string_view text, const ScriptCommands& commands,
                          std::string& error) {
  // The new lines and their count stay in locals until the whole text has passed, so a bad line
  // leaves the runner as it was. With linesRead_ at 10, a text of three lines is numbered 11 to
  // 13, and linesRead_ becomes 13.
  int number = 0;
  std::optional<std::vector<Line>> lines = ParseLines(text, commands, linesRead_, number, error);
  if (!lines) return false;
  linesRead_ = number;
  for (Line& line : *lines) lines_.push_back(std::move(line));
  return true;
}

std::optional<ScriptRunner> ScriptRunner::Load(const std::filesystem::path& file,
                                               const ScriptCommands& commands, std::string& error) {
  std::optional<std::string> text = ReadFileText(file, kMaxInputFileBytes, error);
  if (!text) return std::nullopt;
  if (text->find('\0') != std::string::npos) {
    error = file.string() + " holds NUL bytes: not a script";
    return std::nullopt;
  }
  return Parse(*text, commands, error);
}

std::optional<std::string> ScriptRunner::FirstArgs(std::string_view command) const {
  for (const Line& line : lines_)
    if (line.command == command) return line.args;
  return std::nullopt;
}

// The index is kept with the continuation, so an error that shows up frames later still names the
// line that started it. A failed result returns before the wait fields are touched.
bool ScriptRunner::Absorb(CommandResult result, size_t index) {
  const Line& line = lines_[index];
  if (!result.error.empty()) {
    error_ = Describe(line.number, line.text) + ": " + result.error;
    return false;
  }
  waitSeconds_ = result.waitSeconds;
  waitFrames_ = result.waitFrames;
  pending_ = std::move(result.then);
  pendingLine_ = index;
  return true;
}

void ScriptRunner::Tick(ScriptHost& host, double dt, bool frameRan) {
  if (failed()) return;
  // The context is built from the host of the first Tick and kept; the host of a later call
  // reaches only the line listener.
  if (!ctx_) ctx_.emplace(ScriptContext{host});
  if (frameRan) {
    waitSeconds_ -= dt;
    if (waitFrames_ > 0) --waitFrames_;
  }
  for (;;) {
    // Both waits must have run out. A wait of 2 frames set in this Tick goes to 1 and then 0 in
    // the next two that ran a frame, and the script goes on in the second. The epsilon absorbs
    // rounding left by the repeated subtraction.
    if (waitSeconds_ > kTimeEpsilon || waitFrames_ > 0) return;
    // Overshoot is dropped: a wait of 0.05 s under 0.02 s frames ends at -0.01, and the next wait
    // is not shortened by it.
    waitSeconds_ = 0;
    if (pending_) {
      // The continuation is taken out before it runs because its result may bring another one,
      // which Absorb puts in pending_. The explicit nullptr is needed since a moved-from
      // std::function has an unspecified value.
      auto then = std::move(pending_);
      pending_ = nullptr;
      if (!Absorb(then(*ctx_), pendingLine_)) return;
      continue;
    }
    if (next_ >= lines_.size()) return;
    size_t index = next_++;
    if (lineListener_) lineListener_(lines_[index], host);
    if (!Absorb(lines_[index].run(*ctx_, lines_[index].args), index)) return;
  }
}

}  // namespace bs
