// The simulator as its users run it: the billstack-sim binary writing its report, and the game
// binary replaying the inputs the simulator wrote, which must leave exactly the same store.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/store/SqlitePreferenceStore.h"
#include "support/BinaryRun.h"

namespace bs {
namespace {

namespace fs = std::filesystem;

// A fresh folder in memory-backed storage where there is one: the replays' store flushes every
// write to its disk.
struct ScratchDir {
  ScratchDir() {
    fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "bs-sim-test-XXXXXX").string();
    path = mkdtemp(pattern.data());
  }
  ~ScratchDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  fs::path path;
};

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct SimRun {
  int exitCode = -1;
  std::string err;
};

SimRun RunSim(const std::string& args, const fs::path& dir) {
  const fs::path err = dir / "sim-stderr.txt";
  const std::string command = "cd " + BinaryRun::Quote(BILLSTACK_SOURCE_DIR) + " && " +
                              BinaryRun::Quote(BILLSTACK_SIM) + " " + args + " >/dev/null 2>" +
                              BinaryRun::Quote(err.string());
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(err)};
}

// The rows of a CSV file the report writes (no quoted commas in the columns read here).
std::vector<std::map<std::string, std::string>> ReadCsv(const fs::path& file) {
  std::vector<std::map<std::string, std::string>> rows;
  std::istringstream in(ReadFile(file));
  std::vector<std::string> header;
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> cells;
    std::istringstream cellsIn(line);
    for (std::string cell; std::getline(cellsIn, cell, ',');) cells.push_back(cell);
    if (header.empty()) {
      header = cells;
      continue;
    }
    std::map<std::string, std::string> row;
    for (size_t i = 0; i < header.size(); ++i) row[header[i]] = i < cells.size() ? cells[i] : "";
    rows.push_back(std::move(row));
  }
  return rows;
}

std::map<std::string, std::string> StoredValues(const fs::path& dataDir) {
  SqlitePreferenceStore store(dataDir / "prefs.db");
  std::map<std::string, std::string> values;
  for (const PrefEntry& e : store.Entries())
    values[e.key] = std::string(PrefTypeName(TypeOf(e.value))) + " " + PrefValueText(e.value);
  return values;
}

// Levels summed over a stored level text ("0?3!1?1!").
int LevelSum(const std::string& stored) {
  int sum = 0;
  std::istringstream in(stored.substr(stored.find(' ') + 1));
  for (std::string piece; std::getline(in, piece, '!');)
    if (size_t q = piece.find('?'); q != std::string::npos) sum += std::stoi(piece.substr(q + 1));
  return sum;
}

// The stored value without its type ("string 12.5" -> "12.5").
std::string Text(const std::string& stored) { return stored.substr(stored.find(' ') + 1); }

// Hours as the simulator reads them back exactly.
std::string Hours(double minutes) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.17g", minutes / 60);
  return buffer;
}

std::string ReplayFlags(const std::string& rewardService) {
  return "--headless --seed 1 --now '2025-01-06 10:00:00' --reward-service " + rewardService;
}

TEST(SimRunTest,
     TenMinutesOfCheapestBuyTheFirstHoldingInTheFirstMinuteAndTheReportIsWhatAScriptStores) {
  ScratchDir dir;
  const fs::path out = dir.path / "report", script = dir.path / "inputs.script";
  SimRun sim = RunSim("--strategy cheapest --swipes-per-second 3 --reward-service closed --hours " +
                          Hours(10) + " --out " + BinaryRun::Quote(out.string()) +
                          " --write-script " + BinaryRun::Quote(script.string()),
                      dir.path);
  ASSERT_EQ(sim.exitCode, 0) << sim.err;
  // The bar on stderr, ending at the whole run.
  EXPECT_NE(sim.err.find("0:10:00 of 0:10:00 simulated, runs 1/1"), std::string::npos) << sim.err;

  bool financialInFirstMinute = false;
  for (const auto& e : ReadCsv(out / "events.csv"))
    if (e.at("kind") == "purchase" && e.at("catalogue") == "financial" && e.at("level") == "1" &&
        std::stod(e.at("seconds")) <= 60)
      financialInFirstMinute = true;
  EXPECT_TRUE(financialInFirstMinute);

  const auto timeline = ReadCsv(out / "timeline.csv");
  ASSERT_EQ(timeline.size(), 60u);  // 10 s, 20 s, ..., 600 s
  EXPECT_EQ(timeline.front().at("seconds"), "10");
  EXPECT_EQ(timeline.back().at("seconds"), "600");
  for (const char* file : {"summary.md", "plots/balance.png", "plots/balance.svg",
                           "plots/tap_income.png", "plots/purchases.svg", "plots/popups.png"})
    EXPECT_GT(fs::file_size(out / file), 500u) << file;

  BinaryRun replay(BILLSTACK_BINARY, dir.path / "replay");
  BinaryRun::Result run =
      replay.Start(ReplayFlags("closed") + " --script " + BinaryRun::Quote(script.string()));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  auto stored = StoredValues(replay.dir() / "data");
  const auto& last = timeline.back();
  EXPECT_EQ(Text(stored["LocalScoreNum"]), last.at("balance"));
  EXPECT_EQ(Text(stored["LocalTapMoney"]), last.at("tap_value"));
  EXPECT_EQ(Text(stored["LocalIncreasePerSecond"]), last.at("income_per_second"));
  EXPECT_EQ(LevelSum(stored["LocalBusinessDataKey"]), std::stoi(last.at("business_levels")));
  EXPECT_EQ(LevelSum(stored["LocalFinantialDataKey"]), std::stoi(last.at("financial_levels")));
  EXPECT_GT(std::stoi(last.at("financial_levels")), 1);
  const std::string summary = ReadFile(out / "summary.md");
  EXPECT_NE(summary.find("| 10 min | " + last.at("tap_value") + " | " +
                         last.at("income_per_second") + " | " + last.at("balance") + " |"),
            std::string::npos)
      << summary;
}

// The first two minutes of inputs, replayed by the game as a script, leave every stored value
// as the simulator's own run left it: balance, tap value, income, the levels of the three
// catalogues, and everything else the game and the reward layer store.
TEST(SimRunTest, TheFirstTwoMinutesReplayedThroughTheHeadlessGameStoreTheSame) {
  struct Case {
    const char* name;
    const char* flags;
    const char* rewardService;
    std::vector<std::string> mustSee;  // events the bot must have met on the way
  };
  const Case cases[] = {
      {"game alone",
       "--strategy cheapest --reward-service closed",
       "closed",
       {",purchase,financial,0,Gangsters,1,38,", ",purchase,business,0,"}},
      // The first business level gives no more than the $1 a swipe the game starts with; by its
      // gain with the next level it is still the best buy.
      {"reward layer, ads watched, safe box used",
       "--strategy best-ratio --safe-box use --ads accept --reward-service open",
       "open",
       {",ad,,,rewarded video,", ",purchase,business,0,Money under the pillow,1,125,"}},
      {"reward layer declined",
       "--strategy cheapest --ads decline --reward-service open",
       "open",
       {",popup,,,PP_AM/ReceiveView Free"}},
      // One swipe every 25 s leaves the stack alone long enough for the idle wheel.
      {"the idle wheel",
       "--strategy idle --swipes-per-second 0.04 --reward-service closed",
       "closed",
       {",popup,,,idle wheel,", ",wheel,,,rewarding WheelGet,"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    const fs::path out = dir.path / "report", script = dir.path / "inputs.script";
    SimRun sim = RunSim(std::string(c.flags) + " --quiet --hours " + Hours(2) + " --out " +
                            BinaryRun::Quote(out.string()) + " --write-script " +
                            BinaryRun::Quote(script.string()),
                        dir.path);
    ASSERT_EQ(sim.exitCode, 0) << sim.err;
    EXPECT_EQ(sim.err, "");
    const std::string events = ReadFile(out / "events.csv");
    for (const std::string& event : c.mustSee)
      EXPECT_NE(events.find(event), std::string::npos) << event << " in\n" << events;
    EXPECT_EQ(events.find(",stuck,"), std::string::npos) << events;

    BinaryRun replay(BILLSTACK_BINARY, dir.path / "replay");
    BinaryRun::Result run = replay.Start(ReplayFlags(c.rewardService) + " --script " +
                                         BinaryRun::Quote(script.string()));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto simulated = StoredValues(out / "data");
    auto replayed = StoredValues(replay.dir() / "data");
    for (const char* key : {"LocalScoreNum", "LocalTapMoney", "LocalIncreasePerSecond",
                            "LocalBusinessDataKey", "LocalFinantialDataKey", "LocalSafeBoxDataKey"})
      EXPECT_NE(simulated[key], "") << key;
    EXPECT_EQ(simulated, replayed);
  }
}

// Popups are counted per minute: a run shorter than one still gets its plots and its single
// timeline row at its end.
TEST(SimRunTest, ARunShorterThanAMinuteStillWritesEveryPlot) {
  ScratchDir dir;
  const fs::path out = dir.path / "short";
  SimRun sim = RunSim(
      "--reward-service closed --quiet --hours 0.0001 --out " + BinaryRun::Quote(out.string()),
      dir.path);
  ASSERT_EQ(sim.exitCode, 0) << sim.err;
  const auto timeline = ReadCsv(out / "timeline.csv");
  ASSERT_EQ(timeline.size(), 1u);
  EXPECT_EQ(timeline.front().at("tap_value"), "1");
  for (const char* plot : {"balance", "tap_income", "purchases", "popups"})
    EXPECT_GT(fs::file_size(out / "plots" / (std::string(plot) + ".png")), 500u) << plot;
}

TEST(SimRunTest, SeveralRunsGiveEachSeedItsFolderAndTheMedianOfThem) {
  ScratchDir dir;
  const fs::path out = dir.path / "many";
  SimRun sim = RunSim("--runs 3 --seed 7 --reward-service closed --quiet --hours " + Hours(1) +
                          " --out " + BinaryRun::Quote(out.string()),
                      dir.path);
  ASSERT_EQ(sim.exitCode, 0) << sim.err;
  EXPECT_EQ(sim.err, "");
  for (int k = 0; k < 3; ++k) {
    const fs::path run = out / ("run-" + std::to_string(k));
    EXPECT_NE(ReadFile(run / "summary.md").find("--seed " + std::to_string(7 + k)),
              std::string::npos)
        << k;
  }
  const std::string summary = ReadFile(out / "summary.md");
  EXPECT_NE(summary.find("| figure | median | lowest |"), std::string::npos) << summary;
  EXPECT_NE(summary.find("| balance at the end ($) |"), std::string::npos) << summary;
  EXPECT_NE(summary.find("| 3 |\n"), std::string::npos) << summary;
  std::istringstream runs(ReadFile(out / "runs.tsv"));
  std::vector<std::string> lines;
  for (std::string line; std::getline(runs, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_TRUE(lines[1].starts_with("0\t7\t0\t")) << lines[1];
  EXPECT_TRUE(lines[3].starts_with("2\t9\t0\t")) << lines[3];
  EXPECT_GT(fs::file_size(out / "plots" / "balance_runs.png"), 500u);
}

}  // namespace
}  // namespace bs
