/*
 * Registers the script commands that replay recorded input and formats key names, numbers and
 * texts in the form those commands read. Each command comes with a check, which returns an empty
 * text or what it expected, and an action, which parses the same arguments again. The actions
 * dereference the parsed result without testing it, so they need arguments that the check has
 * accepted.
 */
#include "app/ReplayScriptCommands.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "app/ScriptWords.h"
#include "platform/ads/SimulatedAdSdk.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Input.h"

namespace bs {
namespace {

using ScriptWords::KeyNamed;
using ScriptWords::NextWord;
using ScriptWords::ParseFinite;
using ScriptWords::ParseNumber;
using ScriptWords::Trim;

// Each NextWord takes one word off args, and the declarators run in order, so x gets the first
// word and y the second. Whatever is left refuses the point: "10 20 30" gives nothing.
std::optional<Vec2> ParsePoint(std::string_view args) {
  Vec2 p;
  std::string_view x = NextWord(args), y = NextWord(args);
  if (!ParseFinite(x, p.x) || !ParseFinite(y, p.y) || !args.empty()) return std::nullopt;
  return p;
}

// With exceptions turned off, a parse error yields a discarded value, which is not a string and so
// ends as nullopt. The whole argument must be one literal: "a" followed by another word is
// refused.
std::optional<std::string> ParseString(std::string_view args) {
  args = Trim(args);
  if (!args.starts_with('"')) return std::nullopt;
  nlohmann::json value = nlohmann::json::parse(args, nullptr, false);
  if (!value.is_string()) return std::nullopt;
  return value.get<std::string>();
}

struct Composition {
  int cursor = 0;
  std::string text;
};

// The cursor is taken off first, so ParseString sees only the rest of the line.
std::optional<Composition> ParseComposition(std::string_view args) {
  Composition c;
  if (!ParseNumber(NextWord(args), c.cursor) || c.cursor < 0) return std::nullopt;
  std::optional<std::string> text = ParseString(args);
  if (!text) return std::nullopt;
  c.text = std::move(*text);
  return c;
}

// Zero is accepted, so "wait frames 0" and "at frame 0" are valid commands.
std::optional<int> ParseFrames(std::string_view args) {
  int n = 0;
  if (!ParseNumber(Trim(args), n) || n < 0) return std::nullopt;
  return n;
}

// A pointer command: the event and the pointer state it leaves for the commands after it.
void AddPointer(ScriptCommands& t, std::string name, Input::PointerType type, bool downAfter) {
  t.Add(
      name, name + " X Y",
      [](std::string_view args) { return ParsePoint(args) ? "" : "expected X Y (canvas units)"; },
      [type, downAfter](ScriptContext& ctx, std::string_view args) {
        const Vec2 at = *ParsePoint(args);
        ctx.host.input().PushPointer(type, at);
        ctx.pointer = at;
        ctx.pointerDown = downAfter;
        return CommandResult::Ok();
      });
}

// Header lines say how the run was set up; once the game runs they can no longer take effect.
CommandResult BeforeFirstFrame(ScriptContext& ctx, std::string_view what) {
  if (ctx.host.framesRun() > 0)
    return CommandResult::Fail(std::string(what) + " only works before the first frame");
  return CommandResult::Ok();
}

}  // namespace

std::optional<std::string_view> ScriptKeyName(Key key) { return ScriptWords::KeyName(key); }

std::string ScriptNumber(float value) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

// An indent of -1 keeps the output compact, and a line break inside the text is written as an
// escape, so the literal never spreads over two script lines.
std::string ScriptString(std::string_view utf8) {
  // Invalid UTF-8 is replaced rather than refused: a recording must never stop at a keystroke.
  return nlohmann::json(std::string(utf8))
      .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void AddReplayCommands(ScriptCommands& t) {
  t.Add(
      "at frame", "at frame N",
      [](std::string_view args) { return ParseFrames(args) ? "" : "expected a frame number >= 0"; },
      [](ScriptContext& ctx, std::string_view args) {
        const long target = *ParseFrames(args);
        const long ran = ctx.host.framesRun();
        if (ran > target)
          return CommandResult::Fail("frame " + std::to_string(target) + " is past (" +
                                     std::to_string(ran) + " frames have run)");
        // With 100 frames run, "at frame 120" waits 20 more; at frame 120 itself it waits 0. The
        // difference cannot exceed the target, which was parsed as an int, so the cast loses
        // nothing.
        return CommandResult::Frames(static_cast<int>(target - ran));
      });
  t.Add(
      "wait frames", "wait frames N",
      [](std::string_view args) { return ParseFrames(args) ? "" : "expected a count >= 0"; },
      [](ScriptContext&, std::string_view args) {
        return CommandResult::Frames(*ParseFrames(args));
      });
  AddPointer(t, "press at", Input::PointerType::Down, true);
  AddPointer(t, "drag to", Input::PointerType::Drag, true);
  AddPointer(t, "move to", Input::PointerType::Move, false);
  AddPointer(t, "release at", Input::PointerType::Up, false);
  t.Add(
      "key down", "key down NAME",
      [](std::string_view args) { return KeyNamed(Trim(args)) ? "" : "expected a key name"; },
      [](ScriptContext& ctx, std::string_view args) {
        ctx.host.input().PushKey(*KeyNamed(Trim(args)));
        return CommandResult::Ok();
      });
  t.Add(
      "text", "text \"UTF-8\"",
      [](std::string_view args) { return ParseString(args) ? "" : "expected a JSON string"; },
      [](ScriptContext& ctx, std::string_view args) {
        ctx.host.input().PushText(*ParseString(args));
        return CommandResult::Ok();
      });
  t.Add(
      "compose", "compose CURSOR \"UTF-8\"",
      [](std::string_view args) {
        return ParseComposition(args) ? "" : "expected a cursor >= 0 and a JSON string";
      },
      [](ScriptContext& ctx, std::string_view args) {
        Composition c = *ParseComposition(args);
        ctx.host.input().PushComposition(std::move(c.text), c.cursor);
        return CommandResult::Ok();
      });
  // The action does not use the number: it only makes sure the line comes before the first frame.
  // The now command works the same way.
  t.Add(
      "seed", "seed N",
      [](std::string_view args) {
        std::uint64_t seed = 0;
        return ParseNumber(Trim(args), seed) ? "" : "expected a whole number >= 0";
      },
      [](ScriptContext& ctx, std::string_view) { return BeforeFirstFrame(ctx, "seed"); });
  t.Add(
      "now", "now YYYY-MM-DD HH:MM:SS",
      [](std::string_view args) {
        return ParseDateTime(Trim(args)) ? "" : "expected YYYY-MM-DD HH:MM:SS";
      },
      [](ScriptContext& ctx, std::string_view) { return BeforeFirstFrame(ctx, "now"); });
  t.Add(
      "ads interstitial close", "ads interstitial close by-hand|itself",
      [](std::string_view args) {
        args = Trim(args);
        return args == "by-hand" || args == "itself" ? "" : "expected by-hand or itself";
      },
      [](ScriptContext&, std::string_view args) {
        // dynamic_cast gives nullptr both for another kind of SDK and for no SDK at all, so either
        // case fails the command instead of being dereferenced.
        auto* sdk = dynamic_cast<SimulatedAdSdk*>(GetAdSdk());
        if (!sdk) return CommandResult::Fail("this run's ad SDK is not the built-in simulator");
        sdk->SetAutoCloseInterstitial(Trim(args) == "itself");
        return CommandResult::Ok();
      });
}

}  // namespace bs
