#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace bs {

// Runs the game binary as a player's machine would: from the repository root, with its own data
// directory (so prefs.db is a real file that outlives each run), capturing what it prints.
class BinaryRun {
 public:
  struct Result {
    int exitCode = -1;
    std::string out;
    std::string err;
  };

  // `dir` is emptied and made; the data directory is dir/data.
  BinaryRun(std::filesystem::path binary, std::filesystem::path dir);
  ~BinaryRun();
  BinaryRun(const BinaryRun&) = delete;
  BinaryRun& operator=(const BinaryRun&) = delete;

  // Writes a script file in the run's directory and returns its path.
  std::filesystem::path WriteScript(const std::string& text,
                                    const std::string& name = "run.script");
  // `billstack --data-dir DIR ARGS`, with `env` (e.g. "SDL_VIDEODRIVER=offscreen") before it.
  Result Start(const std::string& args, const std::string& env = "") const;
  // `--headless --script FILE` with the text as the script.
  Result Script(const std::string& text);

  const std::filesystem::path& dir() const { return dir_; }

  // A script's first line for runs about something else than the Amazon outlet: from the second
  // start on, the outlet's sale announcement covers the game screen until it is answered; with
  // the announcement state back at "none yet" every start, none shows.
  static constexpr const char* kNoOutletAnnouncement = "set pref IsAmazonPrimeDayPanel int 0\n";

  // Single-quoted for the shell.
  static std::string Quote(const std::string& s);
  // What a run printed, a line each.
  static std::vector<std::string> Lines(const std::string& out);

  // Writes the shipped reward data with the events' amounts made exact (no range, no shrinking),
  // in the run's directory, and returns its path for --reward-data.
  std::filesystem::path ExactRewards(const std::map<std::string, std::string>& amounts) const;
  // A wallet's balance as the next start finds it in the run's store, read with the reward data
  // the run used (the shipped data when `rewards` is empty).
  double StoredBalance(std::string_view currency, const std::filesystem::path& rewards = {}) const;

 private:
  std::filesystem::path binary_;
  std::filesystem::path dir_;
};

}  // namespace bs
