#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace bs {

class Input;
class Node;
class PreferenceStore;
class World;

// What automation commands act on: the running game, whichever loop drives it.
class ScriptHost {
 public:
  virtual ~ScriptHost() = default;
  virtual World& world() = 0;
  virtual Input& input() = 0;
  virtual PreferenceStore& prefs() = 0;
  // Frames stepped so far; the scene starts (its components initialise) in the first one.
  virtual long framesRun() const = 0;
  // Writes a PNG of the screen as it is now; false with a reason when it cannot.
  virtual bool Screenshot(const std::filesystem::path& file, std::string& error) = 0;
  // One line of script output, flushed at once.
  virtual void Print(std::string_view line) = 0;
};

// The state a script carries from line to line.
struct ScriptContext {
  ScriptHost& host;
  bool pointerDown = false;
  Vec2 pointer{};
};

// What a command asks of the loop once it has run.
struct CommandResult {
  std::string error;       // non-empty: the line failed and the run stops
  double waitSeconds = 0;  // game time to let pass before the next line
  int waitFrames = 0;      // frames to let run before the next line
  // Runs after the wait, as the rest of the same line (a tap releases after its press landed).
  std::function<CommandResult(ScriptContext&)> then;

  static CommandResult Ok() { return {}; }
  static CommandResult Fail(std::string message) {
    CommandResult r;
    r.error = std::move(message);
    return r;
  }
  static CommandResult Seconds(double s) {
    CommandResult r;
    r.waitSeconds = s;
    return r;
  }
  static CommandResult Frames(int n) {
    CommandResult r;
    r.waitFrames = n;
    return r;
  }
};

// The table of script commands. A command is one or more words ("wait", "print pref"); the rest
// of the line is its argument text. A line is matched against the longest name that fits, so a
// feature can add "ads" or "print wallet" without touching the interpreter.
class ScriptCommands {
 public:
  // Checks the argument text when the script is loaded: "" when fine, else what is wrong.
  using Check = std::function<std::string(std::string_view args)>;
  using Run = std::function<CommandResult(ScriptContext&, std::string_view args)>;

  struct Command {
    std::string name;
    std::string usage;  // "wait SECONDS", shown in errors
    Check check;
    Run run;
  };

  // Replaces a command of the same name.
  void Add(std::string name, std::string usage, Check check, Run run);
  // The command a line starts with and, through `args`, the text after its name; nullptr if none.
  const Command* Match(std::string_view line, std::string_view& args) const;
  const std::vector<Command>& all() const { return commands_; }

  // wait, press, drag, release, tap, key, type, screenshot, print pref|text|active, set pref,
  // dump prefs, the ad simulator's ads and ads interstitial (AddAdCommands), and the raw input
  // and frame-exact waits a recording is written in (AddReplayCommands).
  static ScriptCommands Standard();

 private:
  std::vector<Command> commands_;
};

// Helpers for commands that take a node: the node at a path ("Canvas/Frame/Image" from the root,
// or "//Name/rest"), or an error naming the path.
Node* FindScriptNode(World& world, std::string_view path, std::string& error);
// The point a press lands on (the centre of the node's rect, canvas units), or an error when the
// node is missing, inactive, or covered there by a raycast target outside its own subtree.
bool PressPoint(ScriptContext& ctx, std::string_view path, Vec2& point, std::string& error);

}  // namespace bs
