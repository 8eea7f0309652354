// The save as a player meets it: the running game's notice when saving stops and works again, a
// read-only or damaged save, a second game on the same data, the files' modes and links.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "framework/LanguageManager.h"
#include "framework/LanguageMgr.h"
#include "framework/StorageNotice.h"
#include "platform/engine/Node.h"
#include "platform/engine/Text.h"
#include "platform/engine/World.h"
#include "platform/reward/CashRewardService.h"
#include "platform/reward/RewardLedger.h"
#include "platform/store/DataDirectory.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "platform/store/StoreTestSupport.h"
#include "platform/store/WalCheckpoints.h"
#include "support/BinaryRun.h"
#include "support/FaultVfs.h"
#include "support/HeadlessRunTest.h"

namespace bs {
namespace {

namespace fs = std::filesystem;
using testing::FaultVfs;

// The game scene and the services of a headless run, on a real SQLite store whose writes go
// through the fault layer.
class StorageNoticeRun : public HeadlessRunTest {
 protected:
  StorageNoticeRun() : HeadlessRunTest("billstack-storage-") {}

  void Start() {
    FaultVfs::Get().FailWrite(0, SQLITE_OK);
    SqlitePreferenceStore::Options store;
    store.vfs = FaultVfs::kName;
    store.retryInterval = std::chrono::milliseconds(0);
    // The game alone: no reward popup stands between the swipes and the stack.
    options.rewardService = RewardServiceSetting::Closed;
    SetPrefs(std::make_unique<SqlitePreferenceStore>(SqlitePreferenceStore::PathIn(dir), store));
    Boot(1);
    std::string error;
    ASSERT_NE(host->LoadScene("Prefabs/Game", error), nullptr) << error;
    services->AddStartUp();
    ASSERT_TRUE(Run("wait 1.5"));
  }
  std::optional<std::string> Notice() {
    Node* panel = host->world().Find("//StorageNotice");
    if (!panel || !panel->activeInHierarchy()) return std::nullopt;
    Node* label = panel->Find("Text");
    return label && label->GetComponent<Text>() ? label->GetComponent<Text>()->text : "";
  }
};

TEST_F(StorageNoticeRun, SaysOnceWhenSavingStopsAndOnceWhenItWorksAgain) {
  ASSERT_NO_FATAL_FAILURE(Start());
  EXPECT_EQ(Notice(), std::nullopt);
  FaultVfs::Get().FailWrite(1, SQLITE_FULL, /*persist=*/true);
  ASSERT_TRUE(Run("key space\nwait 0.5\nkey space\nwait 0.5"));
  EXPECT_EQ(Notice(), std::string(StorageNotice::kDiskFull));
  EXPECT_FALSE(Prefs().Health().saving);

  // The notice goes after a while and does not come back while the disk stays full.
  ASSERT_TRUE(Run("wait 9\nkey space\nwait 0.5"));
  EXPECT_EQ(Notice(), std::nullopt);

  FaultVfs::Get().Heal();
  ASSERT_TRUE(Run("key space\nwait 0.5"));
  EXPECT_EQ(Notice(), std::string(StorageNotice::kSavingAgain));
  EXPECT_TRUE(Prefs().Health().saving);
  // What was played while the disk was full is on disk now.
  const std::string score = Prefs().GetString("LocalScoreNum");
  SqlitePreferenceStore disk(SqlitePreferenceStore::PathIn(dir));
  EXPECT_EQ(disk.GetString("LocalScoreNum"), score);
  EXPECT_NE(score, "");
}

TEST_F(StorageNoticeRun, SpeaksThePlayersLanguage) {
  ASSERT_NO_FATAL_FAILURE(Start());
  LanguageManager::Instance()->SetLanguage(LanguageType::JP);
  FaultVfs::Get().FailWrite(1, SQLITE_IOERR_WRITE, /*persist=*/true);
  ASSERT_TRUE(Run("key space\nwait 0.5"));
  EXPECT_EQ(Notice(), LanguageMgr::Instance()->GetValueToKey(StorageNotice::kWriteError));
  EXPECT_NE(Notice(), std::string(StorageNotice::kWriteError));
  FaultVfs::Get().Heal();
}

TEST_F(StorageNoticeRun, TheWalletsThatCannotBeSavedRaiseTheNoticeTooAndSayItOnce) {
  ASSERT_NO_FATAL_FAILURE(Start());
  CashRewardService* rewards = GetCashRewardService();
  ASSERT_NE(rewards, nullptr);
  testing::LogCapture log;
  // The disk fails while only the wallets write: videos watched to their end are counted.
  FaultVfs::Get().FailWrite(1, SQLITE_FULL, /*persist=*/true);
  for (int i = 0; i < 5; ++i) rewards->IncrementAdCount();
  FaultVfs::Get().Heal();
  ASSERT_TRUE(Run("wait 0.5"));
  EXPECT_EQ(Notice(), std::string(StorageNotice::kDiskFull));
  EXPECT_TRUE(Prefs().Health().saving) << "the notice came from the wallets alone";
  EXPECT_EQ(rewards->GetStoredInt("ad_count"), 0);

  rewards->IncrementAdCount();
  ASSERT_TRUE(Run("wait 0.5"));
  EXPECT_EQ(Notice(), std::string(StorageNotice::kSavingAgain));
  // Refused while the disk was full, counted once it saved again: on disk for another reader.
  EXPECT_EQ(RewardLedger(SqlitePreferenceStore::PathIn(dir)).StoredInt("ad_count"), 1);
  long said = 0, counted = 0;
  for (const std::string& line : log.lines) {
    said += line.find("Reward wallets cannot save to") != std::string::npos;
    counted += line.find("failed writes before: 5 disk full") != std::string::npos;
  }
  EXPECT_EQ(said, 1);
  EXPECT_EQ(counted, 1);
}

// The binary, as a player runs it.
class StorageBinaryRun : public ::testing::Test {
 protected:
  fs::path Dir() const {
    return fs::temp_directory_path() /
           ("billstack-storage-run-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
  }
  fs::path Data() const { return run.dir() / "data"; }
  // A headless run; the game alone unless the flags say otherwise.
  BinaryRun::Result Script(const std::string& text,
                           const std::string& flags = "--reward-service closed") {
    return run.Start("--headless --seed 2 " + flags + " --script " +
                     BinaryRun::Quote(run.WriteScript(text).string()));
  }
  static const std::string kSwipes;
  BinaryRun run{BILLSTACK_BINARY, Dir()};
};
const std::string StorageBinaryRun::kSwipes =
    "key space\nwait 0.3\nkey space\nwait 0.3\nkey space\nwait 0.3\n";

TEST_F(StorageBinaryRun, ASecondGameOnTheSameDataSaysItIsAlreadyRunning) {
  fs::create_directories(Data());
  std::optional<DataDirectory::Lock> first;
  std::string error;
  ASSERT_EQ(DataDirectory::TryLock(Data(), first, error), DataDirectory::LockResult::Held);
  const BinaryRun::Result second = Script("print pref LocalScoreNum\n");
  EXPECT_EQ(second.exitCode, 5);
  EXPECT_NE(second.err.find("already running with the data in " + Data().string()),
            std::string::npos)
      << second.err;
  EXPECT_EQ(second.out, "");
  EXPECT_FALSE(fs::exists(Data() / "prefs.db"));
  first.reset();
  EXPECT_EQ(Script("wait 0\n").exitCode, 0);
}

TEST_F(StorageBinaryRun, FilesAreTheOwnersAloneAndPlantedLinksAreNotFollowed) {
  fs::create_directories(run.dir());
  const fs::path victim = run.dir() / "victim";
  std::ofstream(victim) << "precious";
  // A boost's video sends analytics events.
  const std::string boost = "wait 0.5\ntap //FlashTwiceEntrance\ntap //FlashTwiceGet\nwait 6\n";
  ASSERT_EQ(Script(boost).exitCode, 0);
  EXPECT_EQ(fs::status(Data()).permissions() & fs::perms::all, fs::perms::owner_all);
  for (const char* name : {"prefs.db", "analytics.jsonl", "prefs.db.lock"}) {
    EXPECT_EQ(fs::status(Data() / name).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write)
        << name;
  }
  for (const char* name : {"analytics.jsonl", "prefs.db.lock"}) {
    fs::remove(Data() / name);
    fs::create_symlink(victim, Data() / name);
  }
  const BinaryRun::Result planted = Script(boost, "--reward-service closed --verbose");
  EXPECT_EQ(planted.exitCode, 0);
  EXPECT_NE(planted.err.find("symbolic link, not followed"), std::string::npos) << planted.err;
  EXPECT_NE(planted.err.find("cannot be guarded against an import"), std::string::npos)
      << planted.err;
  // An import takes the lock file: refused, nothing written through the link.
  const fs::path save = run.dir() / "save.json";
  ASSERT_EQ(run.Start("--export-save " + BinaryRun::Quote(save.string())).exitCode, 0);
  const BinaryRun::Result import = run.Start("--import-save " + BinaryRun::Quote(save.string()));
  EXPECT_EQ(import.exitCode, 4);
  EXPECT_NE(import.err.find("prefs.db.lock: it is a symbolic link, not followed"),
            std::string::npos)
      << import.err;
  std::ifstream in(victim);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "precious");
}

// Read-only: the data directory bound onto itself read-only, as a read-only disk would be.
TEST_F(StorageBinaryRun, AReadOnlySaveIsPlayedFromAndTheNoticeSaysNothingIsSaved) {
  ASSERT_EQ(Script(kSwipes + "print pref LocalScoreNum\n").exitCode, 0);
  const BinaryRun::Result first = Script("print pref LocalScoreNum\n");
  ASSERT_EQ(first.exitCode, 0);
  ASSERT_NE(first.out, "LocalScoreNum = none\n");
  if (::mount(Data().c_str(), Data().c_str(), nullptr, MS_BIND, nullptr) != 0) {
    GTEST_SKIP() << "cannot bind-mount here: " << std::strerror(errno);
  }
  const bool readOnly =
      ::mount(nullptr, Data().c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
  BinaryRun::Result result;
  if (readOnly) {
    result = Script(
        "wait 0.1\nprint pref LocalScoreNum\nprint active //StorageNotice\nprint text //StorageNotice/Text\n" +
        kSwipes + "print active //StorageNotice\n");
  }
  ::umount2(Data().c_str(), MNT_DETACH);
  if (!readOnly) GTEST_SKIP() << "cannot make a read-only mount here";
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, first.out + "//StorageNotice = true\n//StorageNotice/Text = " +
                            StorageNotice::kReadOnly + "\n//StorageNotice = true\n");
  // Nothing was moved aside, and the progress is still there.
  for (const auto& e : fs::directory_iterator(Data())) {
    EXPECT_EQ(e.path().filename().string().find("corrupt"), std::string::npos) << e.path();
  }
  EXPECT_EQ(Script("print pref LocalScoreNum\n").out, first.out);
}

TEST_F(StorageBinaryRun, ADamagedSaveIsRepairedAndThePlayerToldWhatWasNotKept) {
  // With the reward layer, whose defaults fill several pages.
  ASSERT_EQ(Script(kSwipes + "wait 2\n", "").exitCode, 0);
  const fs::path file = Data() / "prefs.db";
  // The middle leaf page of the preferences: dbstat says where it is.
  long page = 0;
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db,
                                 "SELECT pageno FROM dbstat WHERE name = 'prefs' AND "
                                 "pagetype = 'leaf' ORDER BY pageno",
                                 -1, &st, nullptr),
              SQLITE_OK);
    std::vector<long> leaves;
    while (sqlite3_step(st) == SQLITE_ROW) leaves.push_back(sqlite3_column_int(st, 0));
    sqlite3_finalize(st);
    sqlite3_close(db);
    ASSERT_GE(leaves.size(), 2u);
    page = leaves[leaves.size() / 2];
  }
  {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp((page - 1) * 4096);
    f.write(std::string(4096, '\x5a').data(), 4096);
  }
  const BinaryRun::Result result =
      Script("wait 0.1\nprint active //StorageNotice\nprint text //StorageNotice/Text\n", "");
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_NE(result.out.find("//StorageNotice = true\n//StorageNotice/Text = " +
                            std::string(StorageNotice::kRepaired) + "\\n" +
                            StorageNotice::kLostProgress + "\n"),
            std::string::npos)
      << result.out;
  bool keptBeside = false;
  for (const auto& e : fs::directory_iterator(Data())) {
    keptBeside = keptBeside || e.path().filename().string().starts_with("prefs.db.corrupt-");
  }
  EXPECT_TRUE(keptBeside);
  // The next start finds a sound save and says nothing.
  const BinaryRun::Result next = Script("wait 0.1\nprint active //StorageNotice\n", "");
  EXPECT_EQ(next.out, "//StorageNotice = false\n");
}

// Swiping, with the reward layer open as a player has it, costs no disk sync: a run of 100
// swipes syncs exactly as often as a run of the same length left idle (its start-up and exit).
TEST_F(StorageBinaryRun, SwipingCostsNoDiskSyncBeyondStartUpAndExit) {
  fs::create_directories(Data());
  if (WalCheckpoints::PagesFor(WalCheckpoints::FreeBytesAt(Data()), 4096) <
      WalCheckpoints::kMaxPages) {
    GTEST_SKIP() << "less than 8 MiB free for the journal on the test's disk";
  }
  const std::string start =
      std::string(BinaryRun::kNoOutletAnnouncement) + "set pref BrimtelAskForReviewNowNum int 3\n";
  std::string swipes = start;
  for (int i = 0; i < 100; ++i) swipes += "key space\nwait 0.3\n";
  struct Counted {
    long commits = -1;
    long syncs = -1;
  };
  auto run = [&](const std::string& script, const char* now) {
    const BinaryRun::Result result =
        Script(script + "print pref LocalScoreNum\n", "--verbose --now " + BinaryRun::Quote(now));
    EXPECT_EQ(result.exitCode, 0) << result.err;
    Counted counted;
    const size_t at = result.err.find("Preference store: ");
    if (at != std::string::npos) {
      std::sscanf(result.err.c_str() + at, "Preference store: %ld commit(s), %ld sync(s)",
                  &counted.commits, &counted.syncs);
    }
    EXPECT_GE(counted.syncs, 0) << result.err;
    return std::pair{counted, result.out};
  };
  ASSERT_GE(run(start + "wait 1\n", "2026-12-20 10:00:00").first.syncs, 0);  // the first launch
  const auto [idle, idleOut] = run(start + "wait 30\n", "2026-12-20 10:10:00");
  const auto [swiped, swipedOut] = run(swipes, "2026-12-20 10:20:00");
  EXPECT_EQ(idleOut, "LocalScoreNum = string 0\n");
  EXPECT_EQ(swipedOut, "LocalScoreNum = string 100\n");  // every swipe landed
  // Hundreds of commits, each a page of the journal: with a bound of 64 pages this run would
  // sync 18 times more.
  EXPECT_GT(swiped.commits, idle.commits + 250);
  EXPECT_EQ(swiped.syncs, idle.syncs);
}

}  // namespace
}  // namespace bs
