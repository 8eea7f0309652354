/*
 * Builds the table of automation commands, finds the command a script line names, and turns it
 * into input events, stored values or printed lines on the running game. A command pairs a check,
 * which sees only the argument text when the script is loaded, with a run that acts on the host
 * later. The runs here parse the same text again and ignore the parse results, relying on the
 * check having passed. Press, drag and release share the pointer state in ScriptContext, so a
 * press must come first. Nothing here blocks: a run returns the wait it wants, and the loop
 * carries it out.
 */
#include "app/ScriptCommands.h"

#include <cmath>
#include <functional>
#include <optional>

#include "app/AdScriptCommands.h"
#include "app/KeyboardShortcuts.h"
#include "app/ReplayScriptCommands.h"
#include "app/ScriptWords.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Text.h"
#include "platform/engine/World.h"
#include "platform/store/PreferenceStore.h"

namespace bs {
namespace {

using ScriptWords::NextWord;
using ScriptWords::ParseFinite;
using ScriptWords::ParseNumber;
using ScriptWords::Trim;

// Adds the quotes only; a quote already inside the text is not escaped.
std::string Quoted(std::string_view s) {
  std::string out;
  out.reserve(s.size() + 2);
  out += '"';
  out += s;
  out += '"';
  return out;
}

// Newlines and tabs would break the one-line-per-value output.
std::string OneLine(std::string_view s) {
  // Backslashes pass unchanged, so the result is for reading and comparing, not for decoding back.
  std::string out;
  for (char c : s) {
    if (c == '\n')
      out += "\\n";
    else if (c == '\t')
      out += "\\t";
    else if (c == '\r')
      out += "\\r";
    else
      out += c;
  }
  return out;
}

// Shared by print pref and dump prefs, so both show a value in one form. Only the value goes
// through OneLine; the key is printed as it is.
std::string PrefLine(std::string_view key, const PrefValue& value) {
  return std::string(key) + " = " + std::string(PrefTypeName(TypeOf(value))) + " " +
         OneLine(PrefValueText(value));
}

// These checks can only ask whether something was given. No world exists for them to look in, so a
// wrong path shows up when the line runs.
std::string NeedsPath(std::string_view args) {
  return Trim(args).empty() ? "expected a node path" : "";
}
std::string NeedsKey(std::string_view args) { return Trim(args).empty() ? "expected a key" : ""; }
std::string NeedsFile(std::string_view args) { return Trim(args).empty() ? "expected a file" : ""; }
std::string NoArgs(std::string_view args) { return Trim(args).empty() ? "" : "takes no arguments"; }

std::string CheckWait(std::string_view args) {
  double s = 0;
  // Infinity would pass the s >= 0 test by itself, and a wait that long would never end.
  return ParseNumber(Trim(args), s) && std::isfinite(s) && s >= 0
             ? ""
             : "expected seconds (a number >= 0)";
}

std::string CheckDrag(std::string_view args) {
  // NextWord takes each word off the front of args, so the empty test below refuses extra words:
  // "10 -5" passes, while "10 -5 3" leaves "3" behind.
  std::string_view dx = NextWord(args), dy = NextWord(args);
  float x = 0, y = 0;
  return ParseFinite(dx, x) && ParseFinite(dy, y) && args.empty() ? ""
                                                                  : "expected DX DY (canvas units)";
}

// The parts are views into the argument text and must not outlive it.
struct SetPrefArgs {
  std::string_view key, type, value;
};

// Expects error to be empty on entry, since the result is read from it at the end. The value is
// all that follows the type, so a string may hold spaces, and may also be empty.
bool SplitSetPref(std::string_view args, SetPrefArgs& out, std::string& error) {
  out.key = NextWord(args);
  out.type = NextWord(args);
  out.value = args;
  if (out.key.empty() || out.type.empty()) {
    error = "expected KEY int|float|string VALUE";
    return false;
  }
  // The parsed numbers are dropped; parsing is only the test here, and the run of set pref parses
  // the value again.
  std::int32_t i = 0;
  float f = 0;
  if (out.type == "int") {
    if (!ParseNumber(out.value, i)) error = "not a 32-bit integer: " + Quoted(out.value);
  } else if (out.type == "float") {
    if (!ParseFinite(out.value, f)) error = "not a number: " + Quoted(out.value);
  } else if (out.type != "string") {
    error = "type must be int, float or string, not " + Quoted(out.type);
  }
  return error.empty();
}

// Kept by hand beside KeyNamed, which decides what is accepted; up and down are absent because
// TappedKey refuses them.
constexpr std::string_view kKeyUsage =
    "key space|escape|backspace|delete|enter|tab|left|right|home|end|m";

// The keys `key` presses. "key up" and "key down" would read as the command "key down NAME", so
// the arrows up and down are pressed with that one only.
std::optional<Key> TappedKey(std::string_view name) {
  name = Trim(name);
  if (name == "up" || name == "down") return std::nullopt;
  return ScriptWords::KeyNamed(name);
}

std::string CheckKey(std::string_view args) { return TappedKey(args) ? "" : "expected a key name"; }

std::string NeedsText(std::string_view args) {
  return Trim(args).empty() ? "expected the text to type" : "";
}

// Input before the scene's first frame would reach components that have not started yet (the
// stack would take no swipe): such a line waits for that frame, as a finger waits for the
// screen. Lines that only set things up (set pref) still run before it.
CommandResult WhenStarted(ScriptContext& ctx, std::function<CommandResult(ScriptContext&)> act) {
  // Once a frame has run, the action happens at once. Otherwise it becomes the rest of the line
  // after a one-frame wait, so it must own what it uses: callers capture strings, not views of the
  // arguments.
  if (ctx.host.framesRun() > 0) return act(ctx);
  CommandResult wait = CommandResult::Frames(1);
  wait.then = std::move(act);
  return wait;
}

bool Typing(ScriptContext& ctx) { return ctx.host.input().selected() != nullptr; }

std::string CheckSetPref(std::string_view args) {
  SetPrefArgs parts;
  std::string error;
  SplitSetPref(args, parts, error);
  return error;
}

// The pointer state changes only after PressPoint succeeds, so a failed press leaves the pointer
// up. The position is kept because drag and release continue from it.
CommandResult PressNow(ScriptContext& ctx, std::string_view path) {
  if (ctx.pointerDown) return CommandResult::Fail("the pointer is already down (release it first)");
  Vec2 at;
  std::string error;
  if (!PressPoint(ctx, path, at, error)) return CommandResult::Fail(error);
  ctx.host.input().PushPointer(Input::PointerType::Down, at);
  ctx.pointerDown = true;
  ctx.pointer = at;
  return CommandResult::Frames(1);
}

CommandResult Press(ScriptContext& ctx, std::string_view path) {
  return WhenStarted(ctx,
                     [path = std::string(path)](ScriptContext& c) { return PressNow(c, path); });
}

// Lets go where the pointer is now, not at the pressed node: a press at (100, 200) and a drag of
// 30 -10 release at (130, 190). It needs no WhenStarted, as PressNow is reached only after a frame
// has run.
CommandResult Release(ScriptContext& ctx) {
  if (!ctx.pointerDown) return CommandResult::Fail("the pointer is not down (press first)");
  ctx.host.input().PushPointer(Input::PointerType::Up, ctx.pointer);
  ctx.pointerDown = false;
  return CommandResult::Frames(1);
}

}  // namespace

// A replaced command keeps its place in the table, and names stay unique, so Match never has two
// equally long candidates.
void ScriptCommands::Add(std::string name, std::string usage, Check check, Run run) {
  for (auto& c : commands_)
    if (c.name == name) {
      c = {std::move(name), std::move(usage), std::move(check), std::move(run)};
      return;
    }
  commands_.push_back({std::move(name), std::move(usage), std::move(check), std::move(run)});
}

const ScriptCommands::Command* ScriptCommands::Match(std::string_view line,
                                                     std::string_view& args) const {
  line = Trim(line);
  const Command* best = nullptr;
  for (const auto& c : commands_) {
    if (!line.starts_with(c.name)) continue;
    // The name must end at a word boundary: "waiting" is not "wait".
    if (line.size() > c.name.size() && line[c.name.size()] != ' ' && line[c.name.size()] != '\t')
      continue;
    // With both "key" and "key down" in the table, "key down left" fits both; the longer name wins
    // and args becomes "left".
    if (!best || c.name.size() > best->name.size()) best = &c;
  }
  // Without a match, args is left as the caller had it.
  if (best) args = Trim(line.substr(best->name.size()));
  return best;
}

Node* FindScriptNode(World& world, std::string_view path, std::string& error) {
  path = Trim(path);
  // An empty path is reported as a missing node without asking the world.
  Node* node = path.empty() ? nullptr : world.Find(path);
  if (!node) error = "no node " + Quoted(path);
  return node;
}

bool PressPoint(ScriptContext& ctx, std::string_view path, Vec2& point, std::string& error) {
  path = Trim(path);
  Node* node = FindScriptNode(ctx.host.world(), path, error);
  if (!node) return false;
  if (!node->activeInHierarchy()) {
    error = "node " + Quoted(path) + " is inactive";
    return false;
  }
  // The centre is found in the node's own space and then converted: x -50, y -20, w 100, h 40
  // gives (0, 0) before LocalToWorld.
  Rect r = node->LocalRect();
  point = node->LocalToWorld({r.x + r.w / 2, r.y + r.h / 2});
  Node* hit = ctx.host.input().Raycast(point);
  // A hit on the node or something below it is fine, since a button's label may lie on top of it.
  // No hit at all also passes, but a hit on a parent or sibling counts as covered.
  if (hit && hit != node && !hit->IsChildOf(node)) {
    error = "node " + Quoted(path) + " is covered by " + Quoted(hit->Path());
    return false;
  }
  return true;
}

ScriptCommands ScriptCommands::Standard() {
  ScriptCommands t;
  t.Add("wait", "wait SECONDS", CheckWait, [](ScriptContext&, std::string_view args) {
    double s = 0;
    ParseNumber(Trim(args), s);
    return CommandResult::Seconds(s);
  });
  t.Add("press", "press NODE", NeedsPath, Press);
  t.Add("release", "release", NoArgs,
        [](ScriptContext& ctx, std::string_view) { return Release(ctx); });
  t.Add("drag", "drag DX DY", CheckDrag, [](ScriptContext& ctx, std::string_view args) {
    if (!ctx.pointerDown) return CommandResult::Fail("the pointer is not down (press first)");
    float dx = 0, dy = 0;
    // Two statements keep the order certain; as arguments of one call, DY could be taken first.
    ParseFinite(NextWord(args), dx);
    ParseFinite(NextWord(args), dy);
    // Offsets add to the last position, so drags in a row accumulate. Each sends a single Move to
    // the end point, with nothing in between.
    ctx.pointer = ctx.pointer + Vec2{dx, dy};
    ctx.host.input().PushPointer(Input::PointerType::Move, ctx.pointer);
    return CommandResult::Frames(1);
  });
  t.Add("tap", "tap NODE", NeedsPath, [](ScriptContext& ctx, std::string_view path) {
    return WhenStarted(ctx, [path = std::string(path)](ScriptContext& c) {
      CommandResult r = PressNow(c, path);
      // Release follows only a press that landed; a failed one returns its error alone. Before the
      // first frame the line runs in three steps: wait a frame, press, then release a frame later.
      if (r.error.empty()) r.then = Release;
      return r;
    });
  });
  t.Add("key", std::string(kKeyUsage), CheckKey, [](ScriptContext& ctx, std::string_view args) {
    // Dereferenced without a test because CheckKey has already refused names that give no key.
    // Resolving it here also leaves the lambda with a plain value.
    const Key key = *TappedKey(args);
    return WhenStarted(ctx, [key](ScriptContext& c) {
      c.host.input().PushKey(key);
      // Into a field with the keyboard, M is the letter, as the window's text input types it.
      if (key == Key::M && Typing(c)) c.host.input().PushText("m");
      if (key != Key::Space) return CommandResult::Frames(1);
      // Into a field with the keyboard, Space types a space, as the window's text input does.
      if (Typing(c)) {
        c.host.input().PushText(" ");
        return CommandResult::Frames(1);
      }
      // Outside a field, Space waits for the frames of a whole swipe, so the next line does not
      // run in the middle of it.
      return CommandResult::Frames(KeyboardShortcuts::kSwipeFrames);
    });
  });
  t.Add("type", "type TEXT", NeedsText, [](ScriptContext& ctx, std::string_view args) {
    return WhenStarted(ctx, [text = std::string(Trim(args))](ScriptContext& c) {
      // Tested inside the delayed action, so it sees the selection at the moment the text is
      // pushed.
      if (!Typing(c)) return CommandResult::Fail("no text field has the keyboard (tap one first)");
      c.host.input().PushText(text);
      return CommandResult::Frames(1);
    });
  });
  // Like the print and set commands below, this asks for no wait, so the next line can follow
  // without a frame between them.
  t.Add("screenshot", "screenshot FILE", NeedsFile, [](ScriptContext& ctx, std::string_view file) {
    std::string error;
    if (!ctx.host.Screenshot(std::filesystem::path(std::string(Trim(file))), error))
      return CommandResult::Fail("screenshot failed: " + error);
    return CommandResult::Ok();
  });
  t.Add("print pref", "print pref KEY", NeedsKey, [](ScriptContext& ctx, std::string_view key) {
    key = Trim(key);
    auto value = ctx.host.prefs().Get(key);
    // A key with no value prints "KEY = none" and the script goes on, whereas a missing node in
    // the print commands below stops it.
    ctx.host.Print(value ? PrefLine(key, *value) : std::string(key) + " = none");
    return CommandResult::Ok();
  });
  t.Add("print text", "print text NODE", NeedsPath, [](ScriptContext& ctx, std::string_view path) {
    std::string error;
    Node* node = FindScriptNode(ctx.host.world(), path, error);
    if (!node) return CommandResult::Fail(error);
    auto* text = node->GetComponent<Text>();
    if (!text) return CommandResult::Fail("node " + Quoted(Trim(path)) + " has no Text");
    ctx.host.Print(std::string(Trim(path)) + " = " + OneLine(text->text));
    return CommandResult::Ok();
  });
  t.Add("print active", "print active NODE", NeedsPath,
        [](ScriptContext& ctx, std::string_view path) {
          std::string error;
          Node* node = FindScriptNode(ctx.host.world(), path, error);
          if (!node) return CommandResult::Fail(error);
          ctx.host.Print(std::string(Trim(path)) + " = " +
                         (node->activeInHierarchy() ? "true" : "false"));
          return CommandResult::Ok();
        });
  t.Add("set pref", "set pref KEY int|float|string VALUE", CheckSetPref,
        [](ScriptContext& ctx, std::string_view args) {
          SetPrefArgs a;
          std::string error;
          SplitSetPref(args, a, error);
          bool ok = false;
          if (a.type == "int") {
            std::int32_t v = 0;
            ParseNumber(a.value, v);
            ok = ctx.host.prefs().SetInt(a.key, v);
          } else if (a.type == "float") {
            float v = 0;
            ParseFinite(a.value, v);
            ok = ctx.host.prefs().SetFloat(a.key, v);
          } else {
            // Only "string" gets here, as CheckSetPref refuses other type names.
            ok = ctx.host.prefs().SetString(a.key, a.value);
          }
          // The store keeps the value for this run even when it could not reach the disk.
          if (!ok) Log::Warning("set pref: " + std::string(a.key) + " is kept in memory only");
          return CommandResult::Ok();
        });
  t.Add("dump prefs", "dump prefs", NoArgs, [](ScriptContext& ctx, std::string_view) {
    for (const auto& e : ctx.host.prefs().Entries()) ctx.host.Print(PrefLine(e.key, e.value));
    return CommandResult::Ok();
  });
  // Added last, so a command of the same name in either group would replace the one above.
  AddAdCommands(t);
  AddReplayCommands(t);
  return t;
}

}  // namespace bs
