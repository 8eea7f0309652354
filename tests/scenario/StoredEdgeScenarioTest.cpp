// Every key a played save holds, set in turn to a value at the edge of what a store can hold
// (INT_MIN, INT_MAX, 0, a negative, a million digits, the wrong type, the largest level), with
// the rest of the save intact: the game still starts and plays, a bad value gets its diagnostic,
// and no other key of the save reads differently from a start with the save unharmed.
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>
#include <vector>

#include "cashout/core/DataManager.h"
#include "game/GameManager.h"
#include "platform/engine/Log.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/PreferenceStore.h"
#include "support/HeadlessRunTest.h"

namespace bs {
namespace {

using Save = std::map<std::string, PrefValue>;

struct Edge {
  const char* name;
  PrefValue value;
};

const std::vector<Edge>& Edges() {
  static const std::vector<Edge> edges = {
      {"INT_MIN", PrefValue(std::int32_t{INT_MIN})},
      {"INT_MAX", PrefValue(std::int32_t{INT_MAX})},
      {"zero", PrefValue(std::int32_t{0})},
      {"negative", PrefValue(std::int32_t{-1})},
      {"a million digits", PrefValue(std::string(1'000'000, '9'))},
      {"a float", PrefValue(-2.5f)},
      // A well-formed level list whose level no price can reach.
      {"the largest level", PrefValue(std::string("0?2147483647!"))},
  };
  return edges;
}

// Keys whose value is free text of the player's (addresses, e-mails, IDs): any text is theirs.
bool IsFreeText(const std::string& key) {
  for (const char* part : {"Email", "Address", "Name", "Phone", "City", "Country", "Zip", "ID"})
    if (key.find(part) != std::string::npos) return true;
  return false;
}

class StoredEdgeScenarioTest : public HeadlessRunTest {
 protected:
  StoredEdgeScenarioTest() : HeadlessRunTest("billstack-edges-") {}

  // Starts the whole game on a copy of `save`, plays `script`, and returns the store it left.
  Save Play(const Save& save, const std::string& script, std::vector<std::string>* warnings) {
    SetPrefs(std::make_unique<MemoryPreferenceStore>());
    for (const auto& [key, value] : save) Prefs().Set(key, value);
    std::vector<std::string> lines;
    Log::Sink previous = Log::SetSink([&](LogLevel level, std::string_view line) {
      if (level != LogLevel::Info) lines.emplace_back(line);
    });
    Boot(7);
    std::string error;
    EXPECT_NE(host->LoadScene("Prefabs/Game", error), nullptr) << error;
    services->AddStartUp();
    EXPECT_TRUE(Run(script));
    EXPECT_NE(GameManager::instance, nullptr);
    Save left;
    for (const PrefEntry& entry : Prefs().Entries()) left[entry.key] = entry.value;
    services.reset();
    host.reset();
    Log::SetSink(std::move(previous));
    if (warnings) *warnings = std::move(lines);
    return left;
  }

  // A save with the keys a session writes: swipes, time for the reward layer, its
  // orders and its daily features to store their records.
  Save PlayedSave() {
    return Play({},
                "set pref LocalScoreNum string 5000\nwait 1.5\nkey space\nwait 0.2\nkey space\n"
                "wait 5\n",
                nullptr);
  }

  // Time stamps are text, but an int stamp of an older save still reads.
  static bool IsStamp(const std::string& key) {
    for (const char* part : {"Stamp", "EnterTime", "FirstTime"})
      if (key.find(part) != std::string::npos && key.find("Date") == std::string::npos) return true;
    return false;
  }
  // Whether a stored value is one the game can take for a key it wrote as `good`.
  static bool Usable(const std::string& key, const PrefValue& good, const PrefValue& value) {
    if (TypeOf(value) == PrefType::Float) return TypeOf(good) == PrefType::Float;
    if (TypeOf(value) == PrefType::String) return TypeOf(good) == PrefType::String && IsFreeText(key);
    // An int: never usable where the game keeps text or a float, except a time stamp of an
    // older save; never below 0.
    const std::int32_t v = std::get<std::int32_t>(value);
    if (v < 0) return false;
    if (TypeOf(good) == PrefType::Int) return v <= cashout::DataManager::kMaxStoredCount;
    return IsStamp(key);
  }
};

TEST_F(StoredEdgeScenarioTest, EveryKeyAtEveryEdgeFallsBackAloneAndTheGameStillStarts) {
  const Save save = PlayedSave();
  ASSERT_GT(save.size(), 30u) << "the session stored too little to test";
  // Time only: a swipe would land or not depending on which window a key opens.
  const std::string script = "wait 2.5\n";
  const Save control = Play(save, script, nullptr);

  std::vector<std::string> silent;
  for (const auto& [key, good] : save) {
    for (const Edge& edge : Edges()) {
      SCOPED_TRACE(key + " = " + edge.name);
      Save harmed = save;
      harmed[key] = edge.value;
      std::vector<std::string> warnings;
      const Save left = Play(harmed, script, &warnings);
      // Alone: every other key reads as after a start with the save unharmed.
      for (const auto& [other, value] : control) {
        if (other == key) continue;
        const auto it = left.find(other);
        EXPECT_TRUE(it != left.end() && it->second == value)
            << other << " became " << (it == left.end() ? "absent" : PrefValueText(it->second))
            << ", not " << PrefValueText(value);
      }
      bool said = false;
      for (const std::string& line : warnings) {
        said = said || line.find(key) != std::string::npos;
        EXPECT_LT(line.size(), 1000u) << "a diagnostic quotes the whole value";
      }
      // A value the start-up overwrites before anything reads it needs no word.
      const auto mine = left.find(key), theirs = control.find(key);
      const bool replaced = mine != left.end() && theirs != control.end() &&
                            mine->second == theirs->second && !(mine->second == edge.value);
      if (!Usable(key, good, edge.value) && !said && !replaced)
        silent.push_back(key + " = " + edge.name);
    }
  }
  EXPECT_TRUE(silent.empty()) << [&] {
    std::string list;
    for (const std::string& s : silent) list += "\n  " + s;
    return "bad values taken without a diagnostic:" + list;
  }();
}

}  // namespace
}  // namespace bs
