/*
 * Hosts the game inside the test process, over a memory preference store and a ManualClock. Do
 * runs one script line and steps frames until the command has no further stage; Press, Drag,
 * Release, Tap and Swipe all go through it, while RunScript leaves a whole text to ScriptRunner.
 * The host, the script context and the clock pointer are set together in StartHost, and the
 * context is always dropped before the host it refers to.
 */
#include "support/TestGame.h"

#include "app/ScriptRunner.h"
#include "platform/engine/Node.h"
#include "platform/engine/Text.h"
#include "platform/engine/World.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/PreferenceStore.h"

namespace bs {

TestGame::TestGame(uint64_t seed, LocalDateTime start)
    : previousPrefs_(SetPrefs(std::make_unique<MemoryPreferenceStore>())),
      commands_(ScriptCommands::Standard()),
      seed_(seed) {
  auto clock = std::make_unique<ManualClock>(start);
  StartHost(std::move(clock));
}

void TestGame::StartHost(std::unique_ptr<ManualClock> clock) {
  // The host takes ownership of the clock, so this plain pointer is taken before the move and is
  // good only while that host lives.
  clock_ = clock.get();
  host_ = std::make_unique<GameHost>(std::move(clock), seed_);
  host_->SetOutput([this](std::string_view line) { output_.emplace_back(line); });
  context_.emplace(ScriptContext{*host_});
}

void TestGame::Restart() {
  // The time is read first because the clock goes away with the old host. The preference store is
  // left in place, so the new host starts with what the old one saved.
  const double now = clock_->UnixSecondsPrecise();
  context_.reset();
  host_.reset();
  StartHost(std::make_unique<ManualClock>(now));
  // The copy keeps Load's argument from being a view into lastTemplate_, which Load assigns.
  if (!lastTemplate_.empty()) Load(std::string(lastTemplate_));
}

TestGame::~TestGame() {
  context_.reset();
  host_.reset();
  // The earlier store comes back only after the host is gone, so the host's teardown still sees
  // the test's own store.
  SetPrefs(std::move(previousPrefs_));
}

PreferenceStore& TestGame::prefs() { return Prefs(); }

Node* TestGame::Load(std::string_view templatePath) {
  std::string error;
  // Remembered even when loading fails, so a later Restart tries the same template again.
  lastTemplate_ = templatePath;
  Node* node = host_->LoadScene(templatePath, error);
  if (!node) ADD_FAILURE() << "cannot load " << templatePath << ": " << error;
  return node;
}

Node* TestGame::Find(std::string_view path) { return world().Find(path); }

::testing::AssertionResult TestGame::Do(std::string_view line) {
  std::string_view args;
  const ScriptCommands::Command* command = commands_.Match(line, args);
  if (!command) return ::testing::AssertionFailure() << "unknown command: " << line;
  if (command->check)
    if (std::string problem = command->check(args); !problem.empty())
      return ::testing::AssertionFailure() << line << ": " << problem;
  CommandResult result = command->run(*context_, args);
  // Each pass handles one stage of the command: an error ends it, then its waits are stepped, then
  // the next stage runs, if there is one. A command that waits and then checks something therefore
  // reports that check's error here.
  for (;;) {
    if (!result.error.empty()) return ::testing::AssertionFailure() << line << ": " << result.error;
    AdvanceSeconds(result.waitSeconds);
    AdvanceFrames(result.waitFrames);
    if (!result.then) return ::testing::AssertionSuccess();
    // Moved out first, because the assignment below replaces the result that held this function.
    auto then = std::move(result.then);
    result = then(*context_);
  }
}

::testing::AssertionResult TestGame::Press(std::string_view path) {
  return Do("press " + std::string(path));
}

::testing::AssertionResult TestGame::Drag(float dx, float dy) {
  return Do("drag " + std::to_string(dx) + " " + std::to_string(dy));
}

::testing::AssertionResult TestGame::Release() { return Do("release"); }

::testing::AssertionResult TestGame::Tap(std::string_view path) {
  return Do("tap " + std::string(path));
}

::testing::AssertionResult TestGame::Swipe(int times) {
  for (int i = 0; i < times; ++i) {
    // A failed step stops the whole run and names the swipe, counted from one: a failure at i = 1
    // with times = 3 adds "(swipe 2 of 3)".
    for (const char* line : {"press //TouchControl", "drag 0 80", "release"})
      if (auto done = Do(line); !done) return done << " (swipe " << i + 1 << " of " << times << ")";
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult TestGame::RunScript(std::string_view text) {
  std::string error;
  std::optional<ScriptRunner> script = ScriptRunner::Parse(text, commands_, error);
  if (!script) return ::testing::AssertionFailure() << error;
  // This tick with no elapsed time comes before any frame is stepped, so a script that finishes or
  // fails in it never enters the loop.
  script->Tick(*host_, 0, false);
  while (!script->done() && !script->failed()) {
    host_->Step(GameHost::kFrameSeconds);
    script->Tick(*host_, GameHost::kFrameSeconds);
  }
  if (script->failed()) return ::testing::AssertionFailure() << script->error();
  return ::testing::AssertionSuccess();
}

void TestGame::AdvanceFrames(int frames) {
  for (int i = 0; i < frames; ++i) host_->Step(GameHost::kFrameSeconds);
}

void TestGame::AdvanceSeconds(double seconds) { AdvanceFrames(host_->FramesFor(seconds)); }

std::optional<std::string> TestGame::TextOf(std::string_view path) {
  Node* node = Find(path);
  Text* text = node ? node->GetComponent<Text>() : nullptr;
  // A missing node and a node without a Text both give nullopt, which keeps them apart from a Text
  // that is empty.
  if (!text) return std::nullopt;
  return text->text;
}

std::optional<bool> TestGame::ActiveOf(std::string_view path) {
  Node* node = Find(path);
  if (!node) return std::nullopt;
  return node->activeInHierarchy();
}

}  // namespace bs
