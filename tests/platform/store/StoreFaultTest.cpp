// Writes that fail: a full disk, an I/O error, a disk that is really small. Whatever fails, the
// session goes on, and every value is on disk or was reported as not saved.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <limits>
#include <map>
#include <optional>
#include <set>

#include "StoreTestSupport.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "support/FaultVfs.h"

namespace bs {
namespace {

namespace fs = std::filesystem;
using testing::FaultVfs;
using testing::SameValue;

SqlitePreferenceStore::Options ThroughFaults() {
  FaultVfs::Get();  // registers the layer before a store names it
  SqlitePreferenceStore::Options options;
  options.vfs = FaultVfs::kName;
  options.retryInterval = std::chrono::milliseconds(0);
  return options;
}

// One step of a scripted session.
struct Step {
  enum Kind { Set, Delete, DeleteAll, Save, BeginBatch, EndBatch } kind;
  std::string key;
  PrefValue value = std::int32_t{0};
};

// A session like a player's: a balance and counters rewritten, unchanged values, a string that
// grows, deletions, a batch of defaults, a checkpoint, and enough writes to fold the journal.
std::vector<Step> Session() {
  std::vector<Step> steps;
  steps.push_back({Step::BeginBatch, ""});
  for (int i = 0; i < 12; ++i) steps.push_back({Step::Set, "default" + std::to_string(i), std::int32_t{i}});
  steps.push_back({Step::EndBatch, ""});
  for (int i = 0; i < 50; ++i) {
    steps.push_back({Step::Set, "LocalScoreNum", std::string(20 + i % 7, '9') + std::to_string(i)});
    steps.push_back({Step::Set, "LocalCurrentSchedule", std::int32_t{i / 3}});
    // The same value twice in a row: the second is left out only if the first reached the disk.
    steps.push_back({Step::Set, "volume", 0.5f + static_cast<float>(i % 3)});
    steps.push_back({Step::Set, "volume", 0.5f + static_cast<float>(i % 3)});
    if (i % 10 == 0) steps.push_back({Step::Set, "history", std::string(500 + i * 60, 'h')});
    if (i % 25 == 5) steps.push_back({Step::Delete, "default" + std::to_string(i / 25)});
    if (i == 25) steps.push_back({Step::Save, ""});
  }
  steps.push_back({Step::DeleteAll, ""});
  steps.push_back({Step::Set, "after", std::string("all")});
  steps.push_back({Step::Set, "LocalScoreNum", std::string("1")});
  return steps;
}

// What the session wrote, key by key: the value (nothing = deleted) of each write, and whether
// that write was acknowledged.
struct Written {
  std::optional<PrefValue> value;
  bool acknowledged;
};

// What another connection reads from the file right now: the value a crash would leave.
class DiskReader {
 public:
  explicit DiskReader(const fs::path& file) {
    sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_prepare_v2(db_, "SELECT type, value FROM prefs WHERE key = ?1", -1, &select_, nullptr);
  }
  ~DiskReader() {
    sqlite3_finalize(select_);
    sqlite3_close(db_);
  }
  std::optional<PrefValue> Get(const std::string& key) {
    sqlite3_bind_text(select_, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    std::optional<PrefValue> value;
    if (sqlite3_step(select_) == SQLITE_ROW) {
      const std::string type = reinterpret_cast<const char*>(sqlite3_column_text(select_, 0));
      if (type == "int") {
        value = static_cast<std::int32_t>(sqlite3_column_int(select_, 1));
      } else if (type == "float") {
        value = sqlite3_column_type(select_, 1) == SQLITE_NULL
                    ? std::numeric_limits<float>::quiet_NaN()
                    : static_cast<float>(sqlite3_column_double(select_, 1));
      } else {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select_, 1));
        value = std::string(text, static_cast<size_t>(sqlite3_column_bytes(select_, 1)));
      }
    }
    // Ends the read at once: an open read would hold back the store's checkpoints.
    sqlite3_reset(select_);
    return value;
  }

 private:
  sqlite3* db_ = nullptr;
  sqlite3_stmt* select_ = nullptr;
};

bool Same(const std::optional<PrefValue>& a, const std::optional<PrefValue>& b) {
  return a.has_value() == b.has_value() && (!a || SameValue(*a, *b));
}

// Plays the steps; with a reader, checks that each acknowledged write is on disk at once (as a
// kill -9 the next instant would find it).
std::map<std::string, std::vector<Written>> Play(PreferenceStore& store,
                                                 const std::vector<Step>& steps,
                                                 DiskReader* reader = nullptr) {
  auto onDisk = [&](const std::string& key, const std::optional<PrefValue>& value) {
    if (reader) {
      EXPECT_TRUE(Same(reader->Get(key), value)) << "acknowledged " << key << " not on disk";
    }
  };
  std::map<std::string, std::vector<Written>> written;
  std::set<std::string> keys;
  std::set<std::string> inBatch;
  bool inBatchNow = false;
  for (const Step& s : steps) {
    switch (s.kind) {
      case Step::Set: {
        const bool ok = store.Set(s.key, s.value);
        if (ok && !inBatchNow) onDisk(s.key, s.value);
        written[s.key].push_back({s.value, ok});
        keys.insert(s.key);
        inBatch.insert(s.key);
        // The game goes on with the value, whatever the disk said.
        EXPECT_TRUE(SameValue(*store.Get(s.key), s.value)) << s.key;
        break;
      }
      case Step::Delete: {
        const bool ok = store.DeleteKey(s.key);
        if (ok) onDisk(s.key, std::nullopt);
        written[s.key].push_back({std::nullopt, ok});
        break;
      }
      case Step::DeleteAll: {
        const bool ok = store.DeleteAll();
        for (const std::string& key : keys) {
          if (ok) onDisk(key, std::nullopt);
          written[key].push_back({std::nullopt, ok});
        }
        break;
      }
      case Step::Save:
        store.Save();
        break;
      case Step::BeginBatch:
        store.BeginBatch();
        inBatch.clear();
        inBatchNow = true;
        break;
      case Step::EndBatch: {
        const bool ok = store.EndBatch();
        inBatchNow = false;
        // A batch is acknowledged as a whole when it ends.
        for (const std::string& key : inBatch) {
          written[key].back().acknowledged = ok;
          if (ok) onDisk(key, written[key].back().value);
        }
        break;
      }
    }
  }
  return written;
}

// The disk holds, for every key, the last write when that one was acknowledged, else the last
// acknowledged one or a later unacknowledged one (a later write may have carried it along).
void ExpectOnDiskOrReported(const std::map<std::string, std::vector<Written>>& written,
                            const PreferenceStore& disk, const std::string& context) {
  for (const auto& [key, list] : written) {
    const std::optional<PrefValue> stored = disk.Get(key);
    auto same = [&](const std::optional<PrefValue>& v) { return Same(v, stored); };
    if (list.back().acknowledged) {
      EXPECT_TRUE(same(list.back().value)) << context << ": acknowledged " << key << " is lost";
      continue;
    }
    bool allowed = false;
    bool anyAcknowledged = false;
    for (size_t i = list.size(); i-- > 0;) {
      allowed = allowed || same(list[i].value);
      if (list[i].acknowledged) {
        anyAcknowledged = true;
        break;
      }
    }
    // Nothing acknowledged at all: the key may also be absent, as before the session.
    if (!anyAcknowledged && !stored) allowed = true;
    EXPECT_TRUE(allowed) << context << ": " << key << " holds a value never written last";
  }
}

struct FaultKind {
  const char* name;
  int code;
};

class EveryWriteFailsOnce : public ::testing::TestWithParam<FaultKind> {};

TEST_P(EveryWriteFailsOnce, TheSessionGoesOnAndNothingAcknowledgedIsLost) {
  const std::vector<Step> steps = Session();
  FaultVfs& faults = FaultVfs::Get();
  long total = 0;
  {
    testing::TempDir dir;
    SqlitePreferenceStore store(SqlitePreferenceStore::PathIn(dir.path), ThroughFaults());
    faults.FailWrite(0, SQLITE_OK);
    Play(store, steps);
    total = faults.writes;
  }
  ASSERT_GT(total, 100);

  long reported = 0;
  for (long n = 1; n <= total; ++n) {
    const std::string context = std::string(GetParam().name) + " at write " + std::to_string(n);
    testing::TempDir dir;
    const fs::path file = SqlitePreferenceStore::PathIn(dir.path);
    std::map<std::string, std::vector<Written>> written;
    {
      testing::LogCapture log;
      SqlitePreferenceStore store(file, ThroughFaults());
      faults.FailWrite(n, GetParam().code);
      DiskReader reader(file);
      written = Play(store, steps, &reader);
      ASSERT_EQ(faults.failures, 1) << context;
      // One line when saving stopped and one when it worked again, never one per write.
      EXPECT_LE(log.lines.size(), 2u) << context;
      for (const auto& [key, list] : written) {
        for (const Written& w : list) reported += w.acknowledged ? 0 : 1;
      }
    }
    faults.Heal();
    SqlitePreferenceStore disk(file);
    ASSERT_TRUE(disk.Persistent()) << context;
    ExpectOnDiskOrReported(written, disk, context);
    if (HasFailure()) return;
  }
  // The failures did reach the caller: some writes said they were not saved.
  EXPECT_GT(reported, 0);
}

INSTANTIATE_TEST_SUITE_P(Faults, EveryWriteFailsOnce,
                         ::testing::Values(FaultKind{"DiskFull", SQLITE_FULL},
                                           FaultKind{"IoError", SQLITE_IOERR_WRITE}),
                         [](const auto& info) { return std::string(info.param.name); });

class FailingDisk : public ::testing::Test {
 protected:
  fs::path File() const { return SqlitePreferenceStore::PathIn(dir.path); }
  testing::TempDir dir;
};

TEST_F(FailingDisk, StopAndRecoveryAreLoggedOnceWithTheCountAndThePendingKeysCatchUp) {
  SqlitePreferenceStore store(File(), ThroughFaults());
  ASSERT_TRUE(store.SetInt("coins", 1));
  testing::LogCapture log;
  FaultVfs::Get().FailWrite(1, SQLITE_FULL, /*persist=*/true);
  for (int i = 0; i < 500; ++i) EXPECT_FALSE(store.SetInt("coins", 2 + i));
  EXPECT_FALSE(store.SetString("email", "a@example.com"));
  EXPECT_FALSE(store.Health().saving);
  EXPECT_EQ(store.Health().problem, SaveProblem::DiskFull);
  EXPECT_EQ(store.PendingKeys(), (std::vector<std::string>{"coins", "email"}));
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("disk full"), std::string::npos) << log.lines[0];

  FaultVfs::Get().Heal();
  EXPECT_TRUE(store.SetInt("other", 3));
  EXPECT_TRUE(store.Health().saving);
  EXPECT_TRUE(store.PendingKeys().empty());
  ASSERT_EQ(log.lines.size(), 2u);
  EXPECT_NE(log.lines[1].find("saves again; failed writes before: 501 disk full"),
            std::string::npos)
      << log.lines[1];

  SqlitePreferenceStore disk(File());
  EXPECT_EQ(disk.GetInt("coins"), 501);
  EXPECT_EQ(disk.GetString("email"), "a@example.com");
  EXPECT_EQ(disk.GetInt("other"), 3);
}

TEST_F(FailingDisk, AFailedBatchKeepsItsKeysPendingUntilTheNextWrite) {
  SqlitePreferenceStore store(File(), ThroughFaults());
  store.BeginBatch();
  for (int i = 0; i < 20; ++i) EXPECT_TRUE(store.SetInt("d" + std::to_string(i), i));
  FaultVfs::Get().FailWrite(1, SQLITE_IOERR_WRITE);
  EXPECT_FALSE(store.EndBatch());
  EXPECT_EQ(store.PendingKeys().size(), 20u);
  EXPECT_EQ(store.Health().problem, SaveProblem::WriteError);
  EXPECT_TRUE(store.SetInt("next", 1));
  SqlitePreferenceStore disk(File());
  for (int i = 0; i < 20; ++i) EXPECT_EQ(disk.GetInt("d" + std::to_string(i), -1), i);
}

// The counters the benchmarks read: a steady write costs a commit and no sync; an unchanged
// value costs nothing; a batch of defaults is one commit.
TEST_F(FailingDisk, WritesCostOneCommitNoSyncAndUnchangedValuesNothing) {
  SqlitePreferenceStore store(File());
  ASSERT_TRUE(store.SetInt("coins", 0));
  StoreStats before = SqlitePreferenceStore::Stats();
  for (int i = 1; i <= 30; ++i) ASSERT_TRUE(store.SetInt("coins", i));
  StoreStats after = SqlitePreferenceStore::Stats();
  EXPECT_EQ(after.commits - before.commits, 30u);
  EXPECT_EQ(after.syncs - before.syncs, 0u);

  before = after;
  for (int i = 0; i < 30; ++i) ASSERT_TRUE(store.SetInt("coins", 30));
  ASSERT_TRUE(store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN()));
  ASSERT_TRUE(store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN()));
  ASSERT_TRUE(store.DeleteKey("never-there"));
  after = SqlitePreferenceStore::Stats();
  EXPECT_EQ(after.commits - before.commits, 1u);
  EXPECT_EQ(after.skipped - before.skipped, 31u);

  before = after;
  store.BeginBatch();
  for (int i = 0; i < 300; ++i) ASSERT_TRUE(store.SetInt("default" + std::to_string(i), i));
  EXPECT_TRUE(store.EndBatch());
  after = SqlitePreferenceStore::Stats();
  EXPECT_EQ(after.commits - before.commits, 1u);
  // A type change is a change, though the number is the same.
  ASSERT_TRUE(store.SetFloat("coins", 30.0f));
  SqlitePreferenceStore disk(File());
  EXPECT_EQ(disk.GetFloat("coins"), 30.0f);
  EXPECT_EQ(disk.GetInt("default299"), 299);
}

// A session on a disk of 512 KiB: the journal stays small enough for the game's writes, and
// whatever was acknowledged is on disk; what the full disk refused was reported.
struct TinyDiskCase {
  const char* name;
  int bigValues;  // 3000-byte values among the session's writes
  bool fills;     // whether they outgrow the disk
};

class TinyDisk : public ::testing::TestWithParam<TinyDiskCase> {};

TEST_P(TinyDisk, KeepsEveryAcknowledgedValue) {
  testing::TempDir dir;
  const fs::path mountPoint = dir.path / "tiny";
  fs::create_directory(mountPoint);
  testing::TestMount tiny = testing::TestMount::Tmpfs(mountPoint, "512k");
  if (!tiny.ok) {
    GTEST_SKIP() << "cannot mount a 512 KiB tmpfs here (" << tiny.error
                 << "); EveryWriteFailsOnce covers full-disk writes through a fault layer";
  }
  const fs::path file = SqlitePreferenceStore::PathIn(mountPoint / "data");
  std::map<std::string, std::vector<Written>> written;
  long refused = 0;
  const int rounds = 3000;
  {
    SqlitePreferenceStore store(file);
    ASSERT_TRUE(store.Persistent());
    std::vector<Step> steps;
    steps.push_back({Step::BeginBatch, ""});
    for (int i = 0; i < 300; ++i) {
      steps.push_back({Step::Set, "default" + std::to_string(i), std::int32_t{i}});
    }
    steps.push_back({Step::EndBatch, ""});
    const int every = rounds / GetParam().bigValues;
    for (int i = 0; i < rounds; ++i) {
      steps.push_back({Step::Set, "LocalScoreNum", std::to_string(i) + std::string(40, '0')});
      steps.push_back({Step::Set, "LocalCurrentSchedule", std::int32_t{i}});
      if (i % every == 0) {
        steps.push_back({Step::Set, "log" + std::to_string(i), std::string(3000, 'x')});
      }
      if (i == rounds / 2) steps.push_back({Step::Save, ""});
    }
    written = Play(store, steps);
    for (const auto& [key, list] : written) {
      for (const Written& w : list) refused += w.acknowledged ? 0 : 1;
    }
  }
  SqlitePreferenceStore disk(file);
  ASSERT_TRUE(disk.Persistent());
  ExpectOnDiskOrReported(written, disk, GetParam().name);
  EXPECT_EQ(disk.GetInt("default299", -1), 299);
  if (GetParam().fills) {
    EXPECT_GT(refused, 0);
  } else {
    // The whole session fits beside a bounded journal: nothing refused, the last value there.
    EXPECT_EQ(refused, 0);
    EXPECT_EQ(disk.GetInt("LocalCurrentSchedule"), rounds - 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Session, TinyDisk,
                         ::testing::Values(TinyDiskCase{"FitsTheDisk", 40, false},
                                           TinyDiskCase{"OutgrowsTheDisk", 200, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bs
