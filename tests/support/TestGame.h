#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/GameHost.h"
#include "app/ScriptCommands.h"
#include "platform/engine/Clock.h"

namespace bs {

class MemoryPreferenceStore;
class Node;
class PreferenceStore;

// A headless game for tests: a fresh world, an empty memory store installed as Prefs() for the
// test's lifetime, and a wall clock that moves only with game time. Input goes through the same
// commands the automation script uses, so a test presses what a player could press and fails
// with the same message when something covers it.
class TestGame {
 public:
  static constexpr LocalDateTime kStart{2024, 3, 15, 12, 0, 0};

  explicit TestGame(uint64_t seed = 1, LocalDateTime start = kStart);
  ~TestGame();
  TestGame(const TestGame&) = delete;
  TestGame& operator=(const TestGame&) = delete;

  GameHost& host() { return *host_; }
  World& world() { return host_->world(); }
  Input& input() { return host_->input(); }
  PreferenceStore& prefs();
  ManualClock& clock() { return *clock_; }

  // Instantiates a template ("Prefabs/Sample") under the root; on failure the test fails with the
  // loader's message and nullptr comes back.
  Node* Load(std::string_view templatePath);
  // Quits and starts again on the same store, the wall clock going on from where it was: the
  // game is torn down (world, singletons) and the last loaded template is loaded afresh.
  void Restart();

  // A node by script path: "Canvas/Card/Coin" or "//Name/rest". nullptr when missing.
  Node* Find(std::string_view path);

  // Pointer input on named nodes, each followed by the frame that delivers it.
  ::testing::AssertionResult Press(std::string_view path);
  ::testing::AssertionResult Drag(float dx, float dy);
  ::testing::AssertionResult Release();
  ::testing::AssertionResult Tap(std::string_view path);
  // A player's swipe of the banknote stack: press on "//TouchControl", drag up past the distance
  // that completes a swipe, release. `times` swipes, one after the other.
  ::testing::AssertionResult Swipe(int times = 1);
  // Any one script line ("print text //Title", "set pref K int 3").
  ::testing::AssertionResult Do(std::string_view line);
  // A whole script, checked first and then run to its end.
  ::testing::AssertionResult RunScript(std::string_view text);

  void AdvanceFrames(int frames);
  // Whole frames until at least that much game time has passed.
  void AdvanceSeconds(double seconds);

  // What Text shows on a node; nothing when the node or its Text is missing.
  std::optional<std::string> TextOf(std::string_view path);
  // Whether a node is active in the hierarchy; nothing when it is missing.
  std::optional<bool> ActiveOf(std::string_view path);

  // Lines the script commands printed, in order.
  const std::vector<std::string>& output() const { return output_; }
  void ClearOutput() { output_.clear(); }
  // The command table lines run against; tests may add their own commands.
  ScriptCommands& commands() { return commands_; }

 private:
  void StartHost(std::unique_ptr<ManualClock> clock);

  std::unique_ptr<PreferenceStore> previousPrefs_;
  ManualClock* clock_ = nullptr;
  std::unique_ptr<GameHost> host_;
  ScriptCommands commands_;
  std::optional<ScriptContext> context_;
  std::vector<std::string> output_;
  std::string lastTemplate_;
  uint64_t seed_;
};

}  // namespace bs
