// The wallets on a failing disk: whatever write fails, the service refuses that change and keeps
// playing, everything it acknowledged is on disk, the failure is said once per kind with its count
// when saving works again, and the ledger's health says whether it saves.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "RewardTestSupport.h"
#include "platform/reward/RewardLedger.h"
#include "support/FaultVfs.h"

namespace bs {
namespace {

namespace fs = std::filesystem;
using testing::FaultVfs;

long LinesWith(const std::vector<std::string>& lines, const std::string& part) {
  return std::count_if(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

// What another connection reads from the file right now: what a crash would leave.
struct OnDisk {
  explicit OnDisk(const fs::path& file) {
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  }
  ~OnDisk() { sqlite3_close(db); }
  std::string Text(const char* sql) const {
    sqlite3_stmt* s = nullptr;
    std::string out = "(none)";
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
      out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    sqlite3_finalize(s);
    return out;
  }
  sqlite3* db = nullptr;
};

class RewardLedgerFaultTest : public ::testing::Test {
 protected:
  std::unique_ptr<LocalCashRewardService> MakeThroughFaults() {
    FaultVfs::Get().FailWrite(0, SQLITE_OK);
    LocalCashRewardService::Options options;
    options.dataFile = fixture.dataFile;
    options.database = fixture.database;
    options.setting = RewardServiceSetting::Open;
    options.seed = 7;
    options.clock = &fixture.clock;
    options.vfs = FaultVfs::kName;
    options.storageRetry = std::chrono::milliseconds(0);
    auto service = std::make_unique<LocalCashRewardService>(options);
    service->Open({}, nullptr, nullptr);
    service->Pump();
    return service;
  }

  testing::RewardFixture fixture;
};

// A player's session with the wallets: rewards collected, cash added and taken, an order, videos.
// Each step says whether the service acknowledged it.
struct Acknowledged {
  int moves = 0;
  int reviews = 0;
};
void PlaySession(LocalCashRewardService& service, const fs::path& file,
                 const std::function<void(const std::string&)>& onStep, Acknowledged& done) {
  auto check = [&](const std::string& step) {
    // The wallet the player sees is the one on disk, and every acknowledged change is there.
    OnDisk disk(file);
    const double shown = service.GetBalance("PayPal");
    const std::string stored =
        disk.Text("SELECT amount FROM reward_balances WHERE currency = 'PayPal'");
    EXPECT_EQ(stored == "(none)" ? 0.0 : std::stod(stored), shown) << step;
    EXPECT_EQ(disk.Text("SELECT COUNT(*) FROM reward_moves"), std::to_string(done.moves)) << step;
    EXPECT_EQ(disk.Text("SELECT COUNT(*) FROM reward_reviews"), std::to_string(done.reviews))
        << step;
    onStep(step);
  };
  for (int i = 0; i < 4; ++i) {
    const CollectDecision decision = service.GetCollectDecision("PayPal", "Fixed");
    if (decision.canShow && service.Collect(decision)) ++done.moves;
    check("collect " + std::to_string(i));
  }
  for (int i = 0; i < 3; ++i) {
    if (service.AddCash(CoinRuleType::Fixed, "PayPal", 7.5)) ++done.moves;
    check("add " + std::to_string(i));
  }
  if (service.SubtractCash("PayPal", 0.25)) ++done.moves;
  check("subtract");
  bool reviewed = false;
  service.ReviewItem(
      "a@b.c", "", service.GetItemByIndex("PayPal", 1),
      [&](const std::string&, int) { reviewed = true; }, nullptr);
  service.Pump();
  if (reviewed) ++done.reviews;
  check("review");
  for (int i = 0; i < 3; ++i) {
    service.IncrementAdCount();
    check("video " + std::to_string(i));
  }
}

TEST_F(RewardLedgerFaultTest, EveryWriteOfASessionFailingOnceLosesNothingAcknowledged) {
  long clean = 0;
  {
    auto service = MakeThroughFaults();
    FaultVfs::Get().FailWrite(0, SQLITE_OK);  // counts the session's writes alone
    Acknowledged done;
    PlaySession(
        *service, fixture.database, [](const std::string&) {}, done);
    clean = FaultVfs::Get().writes;
    EXPECT_EQ(done.moves, 8);
    EXPECT_EQ(done.reviews, 1);
  }
  ASSERT_GT(clean, 10);
  for (const int code : {SQLITE_FULL, SQLITE_IOERR_WRITE}) {
    for (long n = 1; n <= clean; ++n) {
      SCOPED_TRACE("write " + std::to_string(n) + (code == SQLITE_FULL ? " disk full" : " I/O"));
      fs::remove_all(fixture.dir.path / "prefs.db");
      fs::remove(fixture.dir.path / "prefs.db-wal");
      fs::remove(fixture.dir.path / "prefs.db-shm");
      testing::LogCapture log;
      auto service = MakeThroughFaults();
      FaultVfs::Get().FailWrite(n, code);
      bool failedOnce = false;
      Acknowledged done;
      PlaySession(
          *service, fixture.database,
          [&](const std::string& step) {
            // Saving stops with the failed write and works again with the next one that lands.
            const SaveHealth health = service->StorageHealth();
            if (FaultVfs::Get().failures > 0 && !failedOnce && !health.saving) {
              failedOnce = true;
              EXPECT_EQ(health.problem,
                        code == SQLITE_FULL ? SaveProblem::DiskFull : SaveProblem::WriteError)
                  << step;
            }
          },
          done);
      // The next write after the session lands, whichever one failed.
      EXPECT_TRUE(service->AddCash(CoinRuleType::Fixed, "PayPal", 1));
      EXPECT_TRUE(service->StorageHealth().saving);
      EXPECT_LE(LinesWith(log.lines, "Reward wallets cannot save to"), 1);
      EXPECT_EQ(LinesWith(log.lines, "Reward wallets cannot save to"),
                LinesWith(log.lines, "Reward wallets save to"));
    }
  }
}

TEST_F(RewardLedgerFaultTest, AFullDiskIsSaidOnceAndCountedWhenSavingWorksAgainOrAtClose) {
  testing::LogCapture log;
  auto service = MakeThroughFaults();
  ASSERT_TRUE(service->AddCash(CoinRuleType::Fixed, "PayPal", 1));
  FaultVfs::Get().FailWrite(1, SQLITE_FULL, /*persist=*/true);
  for (int i = 0; i < 20; ++i) {
    EXPECT_FALSE(service->AddCash(CoinRuleType::Fixed, "PayPal", 1));
    service->IncrementAdCount();
  }
  EXPECT_EQ(service->GetBalance("PayPal"), 1.0);
  const SaveHealth full = service->StorageHealth();
  EXPECT_FALSE(full.saving);
  EXPECT_EQ(full.problem, SaveProblem::DiskFull);
  EXPECT_EQ(LinesWith(log.lines, "Reward wallets"), 1);
  EXPECT_EQ(LinesWith(log.lines, "cannot save to " + fixture.database.string() + " (disk full"), 1);

  // Nothing waits to be written: the service's frame finds out when the disk takes writes again.
  service->Pump();
  EXPECT_FALSE(service->StorageHealth().saving);
  FaultVfs::Get().Heal();
  service->Pump();
  EXPECT_TRUE(service->StorageHealth().saving);
  EXPECT_EQ(LinesWith(log.lines, "save to " + fixture.database.string() +
                                     " again; failed writes before: 40 disk full"),
            1);
  ASSERT_TRUE(service->AddCash(CoinRuleType::Fixed, "PayPal", 1));
  EXPECT_EQ(service->GetBalance("PayPal"), 2.0);

  // Failures the session ends on are counted at close.
  FaultVfs::Get().FailWrite(1, SQLITE_IOERR_WRITE, /*persist=*/true);
  for (int i = 0; i < 3; ++i) service->IncrementAdCount();
  EXPECT_EQ(service->StorageHealth().problem, SaveProblem::WriteError);
  service.reset();
  FaultVfs::Get().Heal();
  EXPECT_EQ(LinesWith(log.lines, ": 3 write(s) were refused this run (write error)"), 1);
  EXPECT_EQ(LinesWith(log.lines, "Reward wallets"), 4);
}

TEST_F(RewardLedgerFaultTest, AWriteLockHeldElsewhereIsAWriteErrorUntilItGoes) {
  RewardLedger ledger(fixture.database, {50, {}, std::chrono::milliseconds(0)});
  ASSERT_TRUE(ledger.SetStoredInt("n", 1));
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(fixture.database.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_FALSE(ledger.SetStoredInt("n", 2));
  EXPECT_EQ(ledger.Health().problem, SaveProblem::WriteError);
  ledger.CheckSaving();
  EXPECT_FALSE(ledger.Health().saving) << "the lock is still held";
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  ledger.CheckSaving();
  EXPECT_TRUE(ledger.Health().saving);
  EXPECT_EQ(ledger.StoredInt("n"), 1);
}

TEST_F(RewardLedgerFaultTest, HealthSaysWhetherTheWalletsCanBeSaved) {
  EXPECT_TRUE(RewardLedger(RewardLedger::kInMemory).Health().saving);
  {
    RewardLedger onDisk(fixture.database);
    ASSERT_TRUE(onDisk.Persistent());
    EXPECT_TRUE(onDisk.Health().saving);
  }
  // A link planted as the save: nothing is followed or saved.
  const fs::path linked = fixture.dir.path / "linked" / "prefs.db";
  fs::create_directories(linked.parent_path());
  fs::create_symlink(fixture.database, linked);
  testing::LogCapture log;
  RewardLedger planted(linked);
  EXPECT_FALSE(planted.Persistent());
  EXPECT_FALSE(planted.Health().saving);
  EXPECT_EQ(planted.Health().problem, SaveProblem::Unavailable);
  // A row the tables refuse is a bad row, not a disk that stopped saving.
  RewardLedger ledger(fixture.database);
  EXPECT_FALSE(ledger.AddReview({0, 1, "neither", "a@b.c", "", "PayPal", "P10", "10"}, "0"));
  EXPECT_TRUE(ledger.Health().saving);
  EXPECT_EQ(LinesWith(log.lines, "Reward wallets: storing a review failed"), 1);
}

}  // namespace
}  // namespace bs
