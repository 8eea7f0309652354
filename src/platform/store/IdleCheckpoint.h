#pragma once

#include <cstdint>

namespace bs {

// Folds the preference store's journal back into its file once the game has committed nothing
// for kQuietSeconds: the player is idle, so the disk syncs of the checkpoint stall nobody, the
// file holds everything even for a tool that reads it without the journal, and the next swipe
// writes to a fresh journal without a sync (SqlitePreferenceStore::Save). Commits of every
// connection of the game count, the reward ledger's too: they share the journal.
class IdleCheckpoint {
 public:
  static constexpr double kQuietSeconds = 3.0;

  // Once a frame, with the frame's unscaled time.
  void Tick(double dt);

 private:
  std::uint64_t commits_ = 0;
  double quiet_ = 0;
  bool due_ = false;
};

}  // namespace bs
