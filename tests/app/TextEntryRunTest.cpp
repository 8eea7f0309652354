// The withdrawal address typed into the PayPal form of the running game, by a script through the
// binary and by the window's own keyboard events through the desktop loop.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/DesktopLoop.h"
#include "app/HeadlessLoop.h"
#include "app/ScriptCommands.h"
#include "app/ScriptRunner.h"
#include "platform/store/PreferenceStore.h"
#include "support/BinaryRun.h"
#include "support/HeadlessRunTest.h"

namespace bs {
namespace {

namespace fs = std::filesystem;

// The shipped service data with a PayPal wallet that covers the cheapest order from the start.
fs::path RichRewardData(const fs::path& dir) {
  std::ifstream in(fs::path(BILLSTACK_SOURCE_DIR) / "assets/config/CashRewardService.json");
  // A file that could not be opened reads as empty input, on which parse throws, so a wrong path
  // fails here and not later in the game.
  nlohmann::json data = nlohmann::json::parse(in);
  // The reference matters: a plain auto would change a copy and leave the balance in data as it
  // was.
  for (auto& currency : data["currencies"])
    if (currency["name"] == "PayPal") currency["start_balance"] = 60;
  // An ofstream creates the file but not its directory.
  fs::create_directories(dir);
  const fs::path file = dir / "rewards.json";
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // its path is handed to a reader.
  std::ofstream(file) << data.dump(1);
  return file;
}

// Splits at newlines. A newline at the end adds no empty entry: "a\nb\n" gives two lines, and an
// empty text gives none.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// From the game screen to the PayPal address form: the wallet finds no address and shows the
// waiting screen, whose button opens the form.
constexpr const char* kToTheForm =
    "wait 1.5\n"
    "tap //PayPalWallet\n"
    "wait 1\n"
    "tap //FillInAccountButton\n"
    "wait 1\n";

// Drives the whole path in one run of the binary: type, mend, confirm, request. The results are
// read back from what the script prints, so the order of the print commands is the order of the
// expected lines.
TEST(TextEntryRunTest, AScriptTypesTheAddressConfirmsItWithEnterAndRequestsTheOrder) {
  // The process id in the name keeps test processes running at the same time out of each other's
  // directory.
  BinaryRun run(BILLSTACK_BINARY,
                fs::temp_directory_path() / ("billstack-typing-" + std::to_string(::getpid())));
  const fs::path rewards = RichRewardData(run.dir());
  // A typo at the end is taken back; one in the middle is mended from the start of the line.
  std::string mend = "key home\n";
  for (int i = 0; i < 9; ++i) mend += "key right\n";
  // Only the first field is tapped; the second gets the keyboard through Enter. Both fields are
  // printed before the Enter that confirms the form, and the preferences after the request, when
  // they are expected to be written.
  const std::string script = std::string(kToTheForm) +
                             "tap //AccountEmail1\n"
                             "type player@example.comm\n"
                             "key backspace\n"
                             "key enter\n"  // on to the second field
                             "type player@exmple.com\n" +
                             mend +
                             "type a\n"
                             "print text //AccountEmail1/Text\n"
                             "print text //AccountEmail2/Text\n"
                             "key enter\n"  // confirms the form
                             "wait 1\n"
                             "print active //CashOutEmailView\n"
                             "print active //CashOutView\n"
                             "tap //RequestButton\n"
                             "wait 0.5\n"
                             "print pref PayPalData_CashOutEmail\n"
                             "print pref PayPalPayPal_50Data_CashOutStageIndex\n";
  BinaryRun::Result result =
      run.Start("--headless --seed 1 --reward-data " + BinaryRun::Quote(rewards.string()) +
                " --script " + BinaryRun::Quote(run.WriteScript(script).string()));
  ASSERT_EQ(result.exitCode, 0) << result.err;
  // Compares the whole output, so an extra, missing or reordered line fails too.
  EXPECT_EQ(Lines(result.out), (std::vector<std::string>{
                                   "//AccountEmail1/Text = player@example.com",
                                   "//AccountEmail2/Text = player@example.com",
                                   "//CashOutEmailView = false",
                                   "//CashOutView = true",
                                   "PayPalData_CashOutEmail = string player@example.com",
                                   "PayPalPayPal_50Data_CashOutStageIndex = int 1",
                               }));
}

// With no field tapped, "type" must stop the script with an error instead of dropping the text.
TEST(TextEntryRunTest, TypingNeedsAFieldWithTheKeyboard) {
  BinaryRun run(BILLSTACK_BINARY, fs::temp_directory_path() /
                                      ("billstack-typing-none-" + std::to_string(::getpid())));
  BinaryRun::Result result = run.Script("wait 0.5\ntype hello\n");
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.err.find("line 2 (type hello): no text field has the keyboard (tap one first)"),
            std::string::npos)
      << result.err;
}

// The desktop loop on SDL's offscreen driver, the whole game started as the binary starts it,
// with keyboard events put into SDL's queue as the window system would deliver them.
class WindowKeyboardTest : public HeadlessRunTest {
 protected:
  WindowKeyboardTest() : HeadlessRunTest("billstack-window-keys-") {}

  void SetUp() override {
    HeadlessRunTest::SetUp();
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // Kept as a copy, since the pointer from getenv may no longer be valid once the variable is
    // changed.
    if (driver) previousDriver = driver;
  }
  void TearDown() override {
    // The loop picks the offscreen driver through the environment; leave it as it was.
    if (previousDriver) {
      // The 1 asks setenv to overwrite; with 0 the value set during the test would stay.
      setenv("SDL_VIDEODRIVER", previousDriver->c_str(), 1);
    } else {
      unsetenv("SDL_VIDEODRIVER");
    }
    HeadlessRunTest::TearDown();
  }

  // Knows just the keys listed here. Any other name becomes SDLK_UNKNOWN without an error, so a
  // new key used in a script must be added first.
  static SDL_Keycode KeyNamed(std::string_view name) {
    if (name == "backspace") return SDLK_BACKSPACE;
    if (name == "tab") return SDLK_TAB;
    if (name == "enter") return SDLK_RETURN;
    if (name == "left") return SDLK_LEFT;
    if (name == "v") return SDLK_v;
    return SDLK_UNKNOWN;
  }

  // The script commands plus events for the window: "sdl text TEXT", "sdl edit CURSOR TEXT",
  // "sdl key NAME" and "sdl ctrl NAME", "sdl clipboard TEXT", "print textinput".
  static ScriptCommands Commands() {
    // Starting from the standard table lets one script mix taps and waits with window events.
    ScriptCommands commands = ScriptCommands::Standard();
    // SDL copies the event into its queue, so a local one is enough. Asking for one frame gives
    // the loop a turn to take the event before the next script line looks at its effect.
    auto push = [](SDL_Event e) {
      SDL_PushEvent(&e);
      return CommandResult::Frames(1);
    };
    commands.Add("sdl text", "sdl text TEXT", nullptr, [push](ScriptContext&, std::string_view t) {
      SDL_Event e{};
      e.type = SDL_TEXTINPUT;
      std::string(t).copy(e.text.text, sizeof e.text.text - 1);
      return push(e);
    });
    commands.Add("sdl edit", "sdl edit CURSOR TEXT", nullptr,
                 [push](ScriptContext&, std::string_view args) {
                   SDL_Event e{};
                   e.type = SDL_TEXTEDITING;
                   // The cursor is a single digit and must be given: '2' - '0' is 2.
                   e.edit.start = args[0] - '0';
                   // The text starts after the digit and one space: "2 pl" gives "pl". The parser
                   // trims the blank at the end of "sdl edit 0 ", leaving only "0"; the min then
                   // yields an empty text where substr(2) would throw.
                   std::string(args.substr(std::min<size_t>(2, args.size())))
                       .copy(e.edit.text, sizeof e.edit.text - 1);
                   return push(e);
                 });
    for (const char* kind : {"sdl key", "sdl ctrl"}) {
      // Worked out per round and captured by value, so each of the two commands keeps its own
      // setting after the loop.
      const bool ctrl = std::string_view(kind) == "sdl ctrl";
      commands.Add(kind, std::string(kind) + " NAME", nullptr,
                   [push, ctrl](ScriptContext&, std::string_view name) {
                     SDL_Event e{};
                     e.type = SDL_KEYDOWN;
                     e.key.state = SDL_PRESSED;
                     e.key.keysym.sym = KeyNamed(name);
                     e.key.keysym.mod = ctrl ? KMOD_LCTRL : KMOD_NONE;
                     return push(e);
                   });
    }
    commands.Add("sdl clipboard", "sdl clipboard TEXT", nullptr,
                 [](ScriptContext&, std::string_view text) {
                   // SDL wants a null-terminated string, which a string_view does not promise;
                   // hence the std::string.
                   SDL_SetClipboardText(std::string(text).c_str());
                   // No frame is asked for, because this command pushes no event itself; the paste
                   // comes with a later "sdl ctrl v".
                   return CommandResult::Ok();
                 });
    commands.Add(
        "print textinput", "print textinput", nullptr, [](ScriptContext& ctx, std::string_view) {
          // Asks SDL itself whether text input is on, so the test sees the window's state and not
          // the game's own idea of focus.
          ctx.host.Print(std::string("textinput = ") + (SDL_IsTextInputActive() ? "on" : "off"));
          return CommandResult::Ok();
        });
    return commands;
  }

  // Empty when the variable was not set before the test; TearDown then removes it instead of
  // setting it to an empty text.
  std::optional<std::string> previousDriver;
};

TEST_F(WindowKeyboardTest, KeysTextCompositionAndPasteOfTheWindowReachTheFocusedField) {
  // The options are filled in before Boot, so the game starts with the richer wallet.
  options.rewardData = RichRewardData(dir);
  options.screenshot = (dir / "shot.png").string();
  Boot(1);
  std::string error;
  ASSERT_NE(host->LoadScene("Prefabs/Game", error), nullptr) << error;
  services->AddStartUp();
  std::vector<std::string> printed;
  // The lambda holds printed by reference, so the vector must live for as long as the script
  // prints. Each line is copied into it.
  host->SetOutput([&](std::string_view line) { printed.emplace_back(line); });
  // The first field is typed and mended, then Tab moves on to the second. There "pl" shows as text
  // still being composed, and the empty edit clears it, so the paste leaves the address alone in
  // the field. Text input is printed before the tap, after it and after the form closes: off, on,
  // off.
  const std::string text = std::string(kToTheForm) +
                           "print textinput\n"
                           "tap //AccountEmail1\n"
                           "print textinput\n"
                           "sdl text player@example.comm\n"
                           "sdl key backspace\n"
                           "sdl key tab\n"
                           "sdl edit 2 pl\n"
                           "print text //AccountEmail2/Text\n"
                           "sdl edit 0 \n"
                           "sdl clipboard player@example.com\n"
                           "sdl ctrl v\n"
                           "print text //AccountEmail1/Text\n"
                           "print text //AccountEmail2/Text\n"
                           "sdl key enter\n"
                           "wait 1\n"
                           "print textinput\n"
                           "print active //CashOutView\n";
  // Needs Commands() and not the standard table, which would refuse the "sdl" lines.
  std::optional<ScriptRunner> script = ScriptRunner::Parse(text, Commands(), error);
  ASSERT_TRUE(script) << error;
  // The loop runs the script to its end and returns the exit code; on a failure the script's own
  // error is shown.
  ASSERT_EQ(RunDesktop(*host, options, &*script), kExitOk) << script->error();
  EXPECT_EQ(printed, (std::vector<std::string>{
                         "textinput = off",
                         "textinput = on",
                         "//AccountEmail2/Text = pl",
                         "//AccountEmail1/Text = player@example.com",
                         "//AccountEmail2/Text = player@example.com",
                         "textinput = off",
                         "//CashOutView = true",
                     }));
  // Looks in the store as well, since the printed lines show only the fields and the view, not
  // that the address was kept.
  EXPECT_EQ(Prefs().GetString("PayPalData_CashOutEmail"), "player@example.com");
}

}  // namespace
}  // namespace bs
