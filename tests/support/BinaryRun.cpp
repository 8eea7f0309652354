/*
 * Runs an executable through the shell in a scratch directory and turns what it leaves there into
 * values a test can check. Start builds the command line, sends both output streams to files and
 * reads them back; Script writes its text to a file first and goes through Start. The data folder
 * stays between runs, so StoredBalance can open the same store afterwards in the test's own
 * process.
 */
#include "support/BinaryRun.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/reward/LocalCashRewardService.h"
#include "platform/store/SqlitePreferenceStore.h"

namespace bs {
namespace {

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

BinaryRun::BinaryRun(std::filesystem::path binary, std::filesystem::path dir)
    : binary_(std::move(binary)), dir_(std::move(dir)) {
  std::filesystem::remove_all(dir_);
  std::filesystem::create_directories(dir_);
}

BinaryRun::~BinaryRun() {
  std::error_code ec;
  // The error_code overload reports a failed removal without throwing, since an exception leaving
  // a destructor would end the test program.
  std::filesystem::remove_all(dir_, ec);
}

std::string BinaryRun::Quote(const std::string& s) {
  std::string q = "'";
  // Nothing can be escaped inside single quotes, so each quote closes the string, adds an escaped
  // quote and reopens it: it's becomes 'it'\''s'.
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

std::filesystem::path BinaryRun::WriteScript(const std::string& text, const std::string& name) {
  std::filesystem::path file = dir_ / name;
  // The unnamed stream closes at the end of this statement, so the text is on disk before the path
  // is handed out.
  std::ofstream(file) << text;
  return file;
}

BinaryRun::Result BinaryRun::Start(const std::string& args, const std::string& env) const {
  const std::filesystem::path out = dir_ / "stdout.txt", err = dir_ / "stderr.txt";
  // env and args go in unquoted so that the shell splits them into words; a caller quotes any
  // value with spaces itself, as Script does.
  std::string command = "cd " + Quote(BILLSTACK_SOURCE_DIR) + " && " + env + " " +
                        Quote(binary_.string()) + " --data-dir " + Quote((dir_ / "data").string()) +
                        " " + args + " >" + Quote(out.string()) + " 2>" + Quote(err.string());
  int status = std::system(command.c_str());
  Result run;
  // system returns a wait status, not the exit code; -1 stands for a shell that could not be
  // started or did not exit normally.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = ReadFile(out);
  run.err = ReadFile(err);
  return run;
}

BinaryRun::Result BinaryRun::Script(const std::string& text) {
  return Start("--headless --script " + Quote(WriteScript(text).string()));
}

std::vector<std::string> BinaryRun::Lines(const std::string& out) {
  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::filesystem::path BinaryRun::ExactRewards(
    const std::map<std::string, std::string>& amounts) const {
  std::ifstream in(std::filesystem::path(BILLSTACK_SOURCE_DIR) /
                   "assets/config/CashRewardService.json");
  nlohmann::json data = nlohmann::json::parse(in);
  for (const auto& [event, amount] : amounts) {
    // Indexing with [] creates a missing entry, so an event name the shipped data lacks is added
    // instead of failing.
    nlohmann::json& rule = data["events"][event];
    rule.erase("min");
    rule.erase("max");
    rule["amount"] = amount;
    rule["shrink"] = false;
  }
  const std::filesystem::path file = dir_ / "rewards.json";
  std::ofstream(file) << data.dump();
  return file;
}

double BinaryRun::StoredBalance(std::string_view currency,
                                const std::filesystem::path& rewards) const {
  LocalCashRewardService::Options options;
  options.database = SqlitePreferenceStore::PathIn(dir_ / "data");
  options.dataFile = rewards;
  options.setting = RewardServiceSetting::Open;
  LocalCashRewardService stored(std::move(options));
  stored.Open(
      RewardInitConfig{}, [](const RewardConfig&) {}, [](const std::string&) {});
  stored.Pump();
  return stored.GetBalance(currency);
}

}  // namespace bs
