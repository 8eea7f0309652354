/*
 * Checks that a save survives the trip from a data directory to a JSON file and back, and that a
 * file which does not pass leaves the target as it was. The fixture tests call SaveTransfer
 * directly on two temporary directories and compare them through SaveOf, which turns a database
 * into text lines. The later tests run the built game as separate processes, by command line and
 * by settings panel, and look at exit codes, output and files left on disk. Locking matters
 * throughout: an import needs the lock file beside the database, which a running game holds.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/SaveFile.h"
#include "app/SaveTransfer.h"
#include "platform/reward/RewardLedger.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "support/BinaryRun.h"

namespace bs {
namespace {

namespace fs = std::filesystem;

// Reads in binary, so that byte for byte comparisons hold. A file that cannot be opened gives an
// empty string.
std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteText(const fs::path& file, const std::string& text) {
  // Replaces what the file held. The temporary stream closes at the end of this statement, so the
  // next one already sees the full text.
  std::ofstream(file, std::ios::binary) << text;
}

// The save of a data directory as text lines, every table included, for comparisons.
std::vector<std::string> SaveOf(const fs::path& dataDir) {
  // Preferences and reward ledger live in one database file, so a single path opens both.
  const fs::path db = SqlitePreferenceStore::PathIn(dataDir);
  SqlitePreferenceStore prefs(db);
  RewardLedger ledger(db);
  SaveContents save = SaveTransfer::Collect(prefs, ledger);
  std::vector<std::string> lines;
  // The type name is part of the line, so a value that keeps its text but changes from string to
  // int still counts as a difference.
  for (const PrefEntry& e : save.prefs)
    lines.push_back(e.key + " = " + std::string(PrefTypeName(e.Type())) + " " +
                    PrefValueText(e.value));
  for (const auto& [currency, amount] : save.reward.balances)
    lines.push_back("balance " + currency + " " + amount);
  for (const RewardMove& m : save.reward.moves)
    lines.push_back("move " + std::to_string(m.id) + " " + m.kind + " " + m.delta + " " + m.note);
  for (const RewardReview& r : save.reward.reviews)
    lines.push_back("review " + std::to_string(r.id) + " " + r.item + " " + r.amount);
  for (const RewardEventDayRow& d : save.reward.eventDays)
    lines.push_back("day " + d.event + " " + d.day + " " + std::to_string(d.counts.requests));
  for (const auto& [tag, value] : save.reward.ints)
    lines.push_back("int " + tag + " " + std::to_string(value));
  return lines;
}

std::vector<std::string> FilesIn(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
  // directory_iterator promises no order, so the names are sorted before tests compare lists.
  std::sort(names.begin(), names.end());
  return names;
}

// Two data directories: "mine" with a save of every kind of value and every reward table, and
// "other" with a different, smaller one that imports land on.
class SaveTransferTest : public ::testing::Test {
 protected:
  // The process id keeps test processes running at the same time apart, and remove_all clears what
  // an earlier run with the same id may have left.
  void SetUp() override {
    dir = fs::temp_directory_path() / ("billstack-save-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    mine = dir / "mine";
    other = dir / "other";
    {
      // The braces close the store and the ledger before Export opens the same data directory
      // below.
      const fs::path db = SqlitePreferenceStore::PathIn(mine);
      SqlitePreferenceStore prefs(db);
      // 1.25e20 is beyond a 64-bit integer, so the amount has to travel as text.
      prefs.SetString("LocalTapMoney", "125000000000000000000");
      prefs.SetString("LocalFinantialDataKey", "0?3!1?0!");
      prefs.SetString("LocalBusinessDataKey", "0?2!");
      prefs.SetInt("LocalCurrentSchedule", 4);
      prefs.SetFloat("Data_FirstCashOutPayPalAmount", 0.1f);
      // JSON has no number for NaN, so the file must carry it another way. SaveOf compares it as
      // text, because NaN does not equal itself.
      prefs.SetFloat("Odd", std::nanf(""));
      // A two-byte UTF-8 letter, quotes and a newline, each of which a careless writer or parser
      // would damage.
      prefs.SetString("PayPalData_CashOutEmail", "jos\xC3\xA9@example.com \"quoted\"\n");
      RewardLedger ledger(db);
      ledger.Move("PayPal", "5.25", "65.25", "collect", "ChestPP", 1735812000);
      ledger.AddReview({0, 1735812100, "item", "a@b.c", "a@b.c", "PayPal", "PayPal_50", "50.00"},
                       "15.25");
      ledger.SetEventDay("ChestPP", "2025-01-02", {3, 2});
      ledger.SetStoredInt("offer", 7);
    }
    {
      SqlitePreferenceStore prefs(SqlitePreferenceStore::PathIn(other));
      prefs.SetString("LocalTapMoney", "3");
    }
    // Written once per test, so the tests start from a good file at this path.
    file = dir / "save.json";
    std::string error;
    ASSERT_TRUE(SaveTransfer::Export(mine, file, error)) << error;
  }
  void TearDown() override { fs::remove_all(dir); }

  fs::path dir, mine, other, file;
};

TEST_F(SaveTransferTest, AnExportedSaveImportsAsItWasAndKeepsTheSaveBeforeAsABackup) {
  // Both snapshots are taken before the import, which replaces the contents of "other".
  const std::vector<std::string> before = SaveOf(other);
  const std::vector<std::string> exported = SaveOf(mine);
  std::string error;
  // The result has three outcomes: no value means refused with the reason in error, an empty path
  // means imported with nothing to back up, and any other path is the backup made.
  std::optional<fs::path> backup = SaveTransfer::Import(other, file, error);
  ASSERT_TRUE(backup) << error;
  EXPECT_EQ(SaveOf(other), exported);
  ASSERT_FALSE(backup->empty());
  EXPECT_EQ(backup->parent_path(), other);
  EXPECT_TRUE(backup->filename().string().starts_with("prefs.db.backup-")) << *backup;
  // The backup is the whole save from before, usable as a data directory's database.
  const fs::path restored = dir / "restored";
  fs::create_directories(restored);
  // The backup is copied under the name PathIn gives, because SaveOf opens a directory and not a
  // file.
  fs::copy_file(*backup, SqlitePreferenceStore::PathIn(restored));
  EXPECT_EQ(SaveOf(restored), before);
  // The full listing also proves that the import leaves no temporary file behind. The lock file
  // does stay.
  EXPECT_EQ(FilesIn(other),
            (std::vector<std::string>{"prefs.db", backup->filename(), "prefs.db.lock"}));

  // Into an empty directory: nothing to back up.
  const fs::path fresh = dir / "fresh";
  backup = SaveTransfer::Import(fresh, file, error);
  ASSERT_TRUE(backup) << error;
  EXPECT_TRUE(backup->empty());
  EXPECT_EQ(SaveOf(fresh), exported);
  // Written again, the save is the same file byte for byte.
  ASSERT_TRUE(SaveTransfer::Export(fresh, dir / "again.json", error)) << error;
  // Equal bytes mean that entry order and formatting are fixed and that nothing varying, such as
  // the time of export, gets into the file.
  EXPECT_EQ(ReadText(dir / "again.json"), ReadText(file));
}

TEST_F(SaveTransferTest, AFileThatDoesNotPassIsRefusedNamingTheFirstBadEntryAndChangesNothing) {
  const std::string good = ReadText(file);
  std::string error;
  std::optional<SaveContents> save = SaveFile::Read(good, error);
  ASSERT_TRUE(save) << error;
  // Contents made wrong and written with a checksum that fits them.
  auto sealed = [&](auto change) {
    // Works on a copy, so each case has one fault only and *save stays good for the next.
    SaveContents bad = *save;
    change(bad);
    return SaveFile::Write(bad);
  };
  auto setPref = [](SaveContents& s, const std::string& key, PrefValue value) {
    // Replaces the value in place and leaves the order alone, which the index in an expected
    // message relies on: by key, LocalTapMoney comes after one Data_ entry and three other Local
    // entries, hence prefs[4].
    for (PrefEntry& e : s.prefs)
      if (e.key == key) e.value = std::move(value);
  };
  nlohmann::json future = nlohmann::json::parse(good);
  // Only the version number is edited; the checksum stays as it was written. The expected message
  // is about the version, so that is what the player gets to read.
  future["version"] = 2;
  std::string wrongSum = good;
  // Adding 7, the length of "sha256:", lands on the first digit of the sum.
  const size_t sum = wrongSum.find("sha256:") + 7;
  // A 0 becomes 1 and anything else becomes 0, so the digit is sure to change and is still a valid
  // hex digit.
  wrongSum[sum] = wrongSum[sum] == '0' ? '1' : '0';
  std::string huge = good;
  // JSON allows blanks after the value, so size is the only thing wrong. The limit itself is
  // already too much: a file of exactly kMaxBytes is refused.
  huge.resize(SaveFile::kMaxBytes, ' ');

  struct Case {
    std::string name;
    std::string text;
    std::string error;
  };
  // Each expected error is a fragment to be found in the message, not the whole of it.
  const Case cases[] = {
      {"truncated", good.substr(0, good.size() / 2), "the JSON is damaged or cut short"},
      {"wrong checksum", wrongSum, "the checksum does not match the contents"},
      {"value of the wrong type",
       sealed([&](SaveContents& s) { setPref(s, "LocalTapMoney", std::int32_t{5}); }),
       "prefs[4] \"LocalTapMoney\": not an amount (\"5\")"},
      {"amount in the wrong form",
       sealed([&](SaveContents& s) { setPref(s, "LocalTapMoney", std::string("12,5")); }),
       "\"LocalTapMoney\": not an amount (\"12,5\")"},
      {"level string in the wrong form",
       sealed([&](SaveContents& s) {
         // Entries end with "!" and have "?" inside. The first entry, "0?3", passes, so the
         // message quotes just the second one, "1-0".
         setPref(s, "LocalFinantialDataKey", std::string("0?3!1-0!"));
       }),
       "\"LocalFinantialDataKey\": not a level list (\"1-0\")"},
      {"level above the catalogue's top",
       sealed([&](SaveContents& s) { setPref(s, "LocalBusinessDataKey", std::string("0?9!")); }),
       "\"LocalBusinessDataKey\": not a level list (\"0?9\")"},
      {"future version", future.dump(1), "version 2 was written by a newer game"},
      {"10 MiB", huge, "bytes; a save must be under 10485760"},
      {"wallet balance not an amount",
       sealed([](SaveContents& s) { s.reward.balances["PayPal"] = "lots"; }),
       "reward.balances[0]: \"amount\" is not an amount (\"lots\")"},
      {"review of an unknown kind",
       sealed([](SaveContents& s) { s.reward.reviews[0].kind = "gift"; }),
       "reward.reviews[0]: \"kind\" must be item or whole"},
      {"not a save", "{\"format\": \"something-else\"}", "\"format\" is not \"billstack-save\""},
  };
  const std::vector<std::string> before = SaveOf(other);
  // The listing is compared as well as the contents, so a refused import may not leave a backup or
  // any other new file either.
  const std::vector<std::string> files = FilesIn(other);
  for (const Case& c : cases) {
    const fs::path bad = dir / "bad.json";
    WriteText(bad, c.text);
    std::optional<fs::path> backup = SaveTransfer::Import(other, bad, error);
    EXPECT_FALSE(backup) << c.name;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
    EXPECT_EQ(SaveOf(other), before) << c.name;
    EXPECT_EQ(FilesIn(other), files) << c.name;
  }
}

TEST_F(SaveTransferTest, TheLockFileIsTheOwnersAloneAndALinkInItsPlaceIsNotFollowed) {
  // The lock is a file of its own beside the database, named after it.
  const fs::path lock = SqlitePreferenceStore::PathIn(other).string() + ".lock";
  // fs::status follows links, so this reports the mode of a link's target. The checks on the
  // lock's mode are made while it is a plain file.
  auto mode = [](const fs::path& f) { return fs::status(f).permissions() & fs::perms::all; };
  std::string error;
  ASSERT_TRUE(SaveTransfer::Import(other, file, error)) << error;
  EXPECT_EQ(mode(lock), fs::perms::owner_read | fs::perms::owner_write);
  // Into a directory the import makes: the player's alone too.
  const fs::path fresh = dir / "fresh";
  ASSERT_TRUE(SaveTransfer::Import(fresh, file, error)) << error;
  EXPECT_EQ(mode(fresh), fs::perms::owner_all);
  // A lock file an older game made readable by others is made the owner's alone.
  fs::permissions(lock, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                            fs::perms::others_read);
  { SaveTransfer::RunningGameLock running(other); }
  // Taking the lock the way a game does is enough to turn mode 0644 into 0600; no import is
  // needed.
  EXPECT_EQ(mode(lock), fs::perms::owner_read | fs::perms::owner_write);

  // A link planted as the lock file, to a file of someone else's or to one not there yet.
  const fs::path victim = dir / "victim";
  const std::vector<std::string> save = SaveOf(other);
  for (const bool targetExists : {true, false}) {
    SCOPED_TRACE(targetExists ? "to a file" : "to nothing");
    // Removed first in each round, so that in the second round the link points at nothing.
    fs::remove(victim);
    if (targetExists) {
      WriteText(victim, "not the game's");
      fs::permissions(victim, fs::perms::owner_read | fs::perms::owner_write |
                                  fs::perms::group_read | fs::perms::others_read);
    }
    // Removes the lock file or the link itself, never the link's target. create_symlink would fail
    // if the name were still taken.
    fs::remove(lock);
    fs::create_symlink(victim, lock);
    EXPECT_FALSE(SaveTransfer::Import(other, file, error));
    EXPECT_NE(error.find("prefs.db.lock: it is a symbolic link, not followed"), std::string::npos)
        << error;
    { SaveTransfer::RunningGameLock running(other); }
    // Neither the import nor the game's own lock replaces the link with a real file.
    EXPECT_TRUE(fs::is_symlink(lock));
    // In the "to nothing" round this shows that nobody created the target by opening the lock
    // through the link.
    EXPECT_EQ(fs::exists(victim), targetExists);
    if (targetExists) {
      EXPECT_EQ(ReadText(victim), "not the game's");
      // A lock file with this mode was tightened to the owner's alone above, so a victim still
      // readable by others shows that the link was not followed for the mode either.
      EXPECT_EQ(mode(victim), fs::perms::owner_read | fs::perms::owner_write |
                                  fs::perms::group_read | fs::perms::others_read);
    }
    EXPECT_EQ(SaveOf(other), save);
  }
}

TEST_F(SaveTransferTest, ImportsKeepOnlyTheNewestBackups) {
  // Every import keeps the save it replaces; the oldest go once there are more than three.
  std::string error;
  // Kept in the order they were made, so the newest are at the end.
  std::vector<fs::path> made;
  for (int i = 0; i < 5; ++i) {
    std::optional<fs::path> backup = SaveTransfer::Import(other, file, error);
    ASSERT_TRUE(backup) << error;
    made.push_back(*backup);
    EXPECT_TRUE(fs::exists(*backup)) << "the backup just made stays";
  }
  std::vector<std::string> left;
  for (const std::string& name : FilesIn(other))
    if (name.starts_with("prefs.db.backup-")) left.push_back(name);
  std::vector<std::string> newest;
  // Five made and three kept: the loop starts at index 2 and takes the last three.
  for (size_t i = made.size() - SaveTransfer::kBackupsKept; i < made.size(); ++i)
    newest.push_back(made[i].filename());
  // FilesIn sorts names as text, so the expected list must do the same. Text order is not age
  // order: "-10" sorts before "-2".
  std::sort(newest.begin(), newest.end());
  EXPECT_EQ(left, newest);

  // Ordered by the time and number in their names (the tenth of a second after the second, a
  // clock that was ahead); what is not a backup of ours is left alone, links included.
  const fs::path elsewhere = dir / "elsewhere";
  WriteText(elsewhere, "kept");
  // Clears the backups from the first half, so only the planted names compete with the next
  // import's backup.
  for (const std::string& name : left) fs::remove(other / name);
  // The first four names are valid backups, and the import adds a fifth. The newest three stay:
  // the one from 2999, the new one and "-10". The plain name and "-2" go, which needs the number
  // compared as a number. The last two names do not have the form of a backup and stay.
  const std::vector<std::string> planted = {
      "prefs.db.backup-20200101-000000Z",    "prefs.db.backup-20200101-000000Z-2",
      "prefs.db.backup-20200101-000000Z-10", "prefs.db.backup-29991231-235959Z",
      "prefs.db.backup-notes.txt",           "prefs.db.backup-20200101-000000Z-x"};
  for (const std::string& name : planted) WriteText(other / name, "old");
  // By its name this would be the oldest backup and the first to go, but a link is neither counted
  // nor removed.
  fs::create_symlink(elsewhere, other / "prefs.db.backup-19990101-000000Z");
  std::optional<fs::path> backup = SaveTransfer::Import(other, file, error);
  ASSERT_TRUE(backup) << error;
  left.clear();
  for (const std::string& name : FilesIn(other))
    if (name.starts_with("prefs.db.backup-")) left.push_back(name);
  std::vector<std::string> expected = {backup->filename(),
                                       "prefs.db.backup-19990101-000000Z",
                                       "prefs.db.backup-20200101-000000Z-10",
                                       "prefs.db.backup-20200101-000000Z-x",
                                       "prefs.db.backup-29991231-235959Z",
                                       "prefs.db.backup-notes.txt"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(left, expected);
  EXPECT_EQ(ReadText(elsewhere), "kept");
}

TEST(SaveTransferRunTest, TheBinaryExportsImportsAndRefusesAndTheGameReadsAnOlderSample) {
  BinaryRun run(BILLSTACK_BINARY,
                fs::temp_directory_path() / ("billstack-save-run-" + std::to_string(::getpid())));
  // The sample was written by the first version of the save file: a game with a $50 PayPal
  // order and $15 left in the wallet, typed address included.
  const fs::path sample = fs::path(BILLSTACK_SOURCE_DIR) / "tests/app/data/save-version-1.json";
  BinaryRun::Result imported = run.Start("--import-save " + BinaryRun::Quote(sample.string()));
  ASSERT_EQ(imported.exitCode, 0) << imported.err;
  EXPECT_NE(imported.out.find("billstack: imported "), std::string::npos) << imported.out;
  // A new process reads the values, so they must come from the database the import wrote and not
  // from memory.
  BinaryRun::Result game = run.Script(
      "wait 1\n"
      "print pref PayPalData_CashOutEmail\n"
      "print pref PayPalPayPal_50Data_CashOutStageIndex\n"
      "print pref LocalScoreNum\n");
  ASSERT_EQ(game.exitCode, 0) << game.err;
  EXPECT_EQ(game.out,
            "PayPalData_CashOutEmail = string player@example.com\n"
            "PayPalPayPal_50Data_CashOutStageIndex = int 1\n"
            "LocalScoreNum = string 3\n");
  EXPECT_EQ(run.StoredBalance("PayPal"), 15.0);

  // Exported again and imported over itself: accepted, with the save before kept.
  const fs::path out = run.dir() / "out.json";
  BinaryRun::Result exported = run.Start("--export-save " + BinaryRun::Quote(out.string()));
  ASSERT_EQ(exported.exitCode, 0) << exported.err;
  BinaryRun::Result again = run.Start("--import-save " + BinaryRun::Quote(out.string()));
  ASSERT_EQ(again.exitCode, 0) << again.err;
  EXPECT_NE(again.out.find("the save before is kept as "), std::string::npos) << again.out;

  // Not while a game runs on the directory.
  const fs::path pidFile = run.dir() / "game.pid";
  // The shell puts the game in the background and writes its process id to a file, so system
  // returns at once while the game keeps running.
  std::system(("cd " + BinaryRun::Quote(BILLSTACK_SOURCE_DIR) + " && " +
               BinaryRun::Quote(BILLSTACK_BINARY) + " --headless --data-dir " +
               BinaryRun::Quote((run.dir() / "data").string()) +
               " >/dev/null 2>&1 & echo $! >" + BinaryRun::Quote(pidFile.string()))
                  .c_str());
  // The text ends with a newline, which does no harm at the end of the kill commands.
  const std::string pid = ReadText(pidFile);
  // Until the game holds its lock: then this process cannot take it.
  const std::string lockFile = (run.dir() / "data/prefs.db.lock").string();
  bool held = false;
  // Up to 250 tries with 20 ms between them, so about five seconds for the game to start.
  for (int i = 0; i < 250 && !held; ++i) {
    // O_CREAT lets the probe work before the game has made the lock file.
    const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT, 0644);
    // The non-blocking flock fails when another process has the lock, which is the sign waited
    // for. If it succeeds, the close below gives the lock up again so the game can take it.
    held = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    if (fd >= 0) ::close(fd);
    if (!held) ::usleep(20000);
  }
  // Must come before the ASSERT, which leaves the test at once and would leave the process
  // running.
  if (!held) std::system(("kill " + pid).c_str());
  ASSERT_TRUE(held) << "the game did not start";
  BinaryRun::Result busy = run.Start("--import-save " + BinaryRun::Quote(out.string()));
  std::system(("kill " + pid).c_str());
  EXPECT_EQ(busy.exitCode, 4);
  EXPECT_NE(busy.err.find("the save is in use; close the game first"), std::string::npos)
      << busy.err;

  // A refused file: exit code 4 and the first bad entry named.
  std::string text = ReadText(out);
  // Losing the last 40 bytes leaves the JSON unclosed, so the parser refuses it before any
  // checksum is compared.
  text.resize(text.size() - 40);
  const fs::path cut = run.WriteScript(text, "cut.json");
  BinaryRun::Result refused = run.Start("--import-save " + BinaryRun::Quote(cut.string()));
  EXPECT_EQ(refused.exitCode, 4);
  EXPECT_NE(refused.err.find("refused, nothing changed: not a save file: the JSON is damaged"),
            std::string::npos)
      << refused.err;
  EXPECT_EQ(run.StoredBalance("PayPal"), 15.0);
}

}  // namespace
}  // namespace bs

namespace bs {
namespace {

TEST(SaveTransferRunTest, TheSettingsPanelExportsAndItsImportLoadsAtTheNextStart) {
  BinaryRun run(BILLSTACK_BINARY,
                fs::temp_directory_path() / ("billstack-save-panel-" + std::to_string(::getpid())));
  // The panel uses two names in the data directory: it exports to and imports from kPanelFileName,
  // and an accepted import waits under kPendingFileName until the next start.
  const fs::path data = run.dir() / "data";
  const fs::path file = data / SaveFile::kPanelFileName;
  const fs::path pending = data / SaveTransfer::kPendingFileName;
  const std::string kOpen = std::string(BinaryRun::kNoOutletAnnouncement) +
                           "wait 1.5\ntap //SettingsButton\nwait 0.5\n";

  // The amount is set after the panel is open, so finding 250 in the file shows that the export
  // holds the running game's current values.
  BinaryRun::Result exported = run.Script(std::string(kOpen) +
                                          "set pref LocalTapMoney string 250\n"
                                          "tap //ExportSaveButton\n");
  ASSERT_EQ(exported.exitCode, 0) << exported.err;
  std::string error;
  std::optional<SaveContents> save = SaveFile::ReadFile(file, error);
  ASSERT_TRUE(save) << error;
  // Gives "none" for an absent key, so a failed comparison says that the entry is missing.
  auto valueOf = [](const SaveContents& s, const std::string& key) {
    for (const PrefEntry& e : s.prefs)
      if (e.key == key) return PrefValueText(e.value);
    return std::string("none");
  };
  EXPECT_EQ(valueOf(*save, "LocalTapMoney"), "250");

  // The keyboard reaches the button too: the focus ring's eleventh stop, then Enter.
  fs::remove(file);
  std::string tabs;
  for (int i = 0; i < 11; ++i) tabs += "key tab\n";
  BinaryRun::Result byKeyboard = run.Script(std::string(kOpen) + tabs + "key enter\n");
  ASSERT_EQ(byKeyboard.exitCode, 0) << byKeyboard.err;
  // The first export was removed above, so a file that reads here was written by the Enter key.
  ASSERT_TRUE(SaveFile::ReadFile(file, error)) << error;

  // A file that does not pass is not kept for the next start.
  SaveContents bad = *save;
  for (PrefEntry& e : bad.prefs)
    if (e.key == "LocalFinantialDataKey") e.value = std::string("0?x!");
  // SaveFile::Write seals the bad level list with a fitting checksum, so the refusal comes from
  // the value check and not from the sum.
  WriteText(file, SaveFile::Write(bad));
  BinaryRun::Result refused = run.Script(std::string(kOpen) + "tap //ImportSaveButton\n");
  // The run still ends with 0: a refused import is no failure of the tap command. The absent
  // pending file is what shows the refusal.
  ASSERT_EQ(refused.exitCode, 0) << refused.err;
  EXPECT_FALSE(fs::exists(pending));

  // One that passes waits, and is the save at the next start; the one before is kept.
  SaveContents edited = *save;
  for (PrefEntry& e : edited.prefs)
    if (e.key == "LocalTapMoney") e.value = std::string("9000");
  WriteText(file, SaveFile::Write(edited));
  BinaryRun::Result accepted =
      run.Script(std::string(kOpen) + "tap //ImportSaveButton\nprint pref LocalTapMoney\n");
  ASSERT_EQ(accepted.exitCode, 0) << accepted.err;
  EXPECT_EQ(accepted.out, "LocalTapMoney = string 250\n") << "the running game keeps its save";
  EXPECT_TRUE(fs::exists(pending));
  // Nothing is tapped in this run; starting the game is enough to bring in the waiting save.
  BinaryRun::Result next = run.Script("print pref LocalTapMoney\n");
  ASSERT_EQ(next.exitCode, 0) << next.err;
  EXPECT_EQ(next.out, "LocalTapMoney = string 9000\n");
  // The pending file must go once it is used, or each later start would import it again over newer
  // progress.
  EXPECT_FALSE(fs::exists(pending));
  // No import was carried out in this directory before, so one backup name of any time is proof
  // enough.
  bool backup = false;
  for (const auto& entry : fs::directory_iterator(data))
    backup = backup || entry.path().filename().string().starts_with("prefs.db.backup-");
  EXPECT_TRUE(backup);
}

}  // namespace
}  // namespace bs
