#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ScriptCommands.h"
#include "platform/engine/Clock.h"

namespace bs {

// Runs an automation script against a game, one frame at a time.
//
// The loop calls Tick after each frame with that frame's game time; the script runs lines until
// one asks to wait (wait, or an input command waiting for its event to land) or the script ends.
// Every line is checked when the script is loaded, so a typo on the last line is reported before
// the first one runs; a line that fails while running stops the script.
class ScriptRunner {
 public:
  struct Line {
    int number = 0;  // 1-based, in the file
    std::string text;
    std::string command;  // the name of the command it runs ("set pref")
    ScriptCommands::Run run;
    std::string args;
  };

  // Parses script text; on the first bad line fills `error` (naming the line) and returns nothing.
  static std::optional<ScriptRunner> Parse(std::string_view text, const ScriptCommands& commands,
                                           std::string& error);
  // Reads a script file: a regular file of at most 16 MiB without NUL bytes. Errors name the
  // file and the line, never what a line that is no command holds.
  static std::optional<ScriptRunner> Load(const std::filesystem::path& file,
                                          const ScriptCommands& commands, std::string& error);

  // Adds the lines of more script text after the last one, checked as Parse checks them (their
  // numbers go on from the lines read so far); on a bad line fills `error`, adds nothing and
  // returns false. A generated script (a bot's) grows this way while it runs.
  bool Append(std::string_view text, const ScriptCommands& commands, std::string& error);

  // Counts `dt` seconds of game time (and one frame, when dt > 0 or frameRan) against the
  // current wait, then runs lines until one waits or the script ends. Call it once before the
  // first frame with frameRan = false.
  void Tick(ScriptHost& host, double dt, bool frameRan = true);

  // Hears each line just before it runs (a recording keeps the lines that change the game
  // other than through input); nullptr stops it.
  using LineListener = std::function<void(const Line&, const ScriptHost&)>;
  void SetLineListener(LineListener listener) { lineListener_ = std::move(listener); }

  // The argument text of the first line running `command` ("seed"), or nothing: how the app
  // reads a recording's header before the game is made.
  std::optional<std::string> FirstArgs(std::string_view command) const;

  bool done() const { return next_ >= lines_.size() && !waiting() && !failed(); }
  bool failed() const { return !error_.empty(); }
  // "line 7 (tap //Buy): no node \"//Buy\"".
  const std::string& error() const { return error_; }
  const std::vector<Line>& lines() const { return lines_; }

 private:
  explicit ScriptRunner(std::vector<Line> lines, int linesRead)
      : lines_(std::move(lines)), linesRead_(linesRead) {}
  bool waiting() const { return waitSeconds_ > kTimeEpsilon || waitFrames_ > 0 || pending_; }
  // Applies what a command asked for; false when it failed.
  bool Absorb(CommandResult result, size_t index);

  std::vector<Line> lines_;
  int linesRead_ = 0;  // text lines parsed so far, blank and comment lines included
  size_t next_ = 0;
  double waitSeconds_ = 0;
  int waitFrames_ = 0;
  std::function<CommandResult(ScriptContext&)> pending_;
  size_t pendingLine_ = 0;
  std::optional<ScriptContext> ctx_;
  std::string error_;
  LineListener lineListener_;
};

}  // namespace bs
