#include "platform/store/IdleCheckpoint.h"

#include "platform/store/PreferenceStore.h"
#include "platform/store/StoreVfs.h"

namespace bs {

void IdleCheckpoint::Tick(double dt) {
  const std::uint64_t commits = StoreVfs::Stats().commits;
  if (commits != commits_) {
    commits_ = commits;
    quiet_ = 0;
    due_ = true;
    return;
  }
  quiet_ += dt;
  if (due_ && quiet_ >= kQuietSeconds) {
    due_ = false;
    Prefs().Save();
    // What the checkpoint wrote itself is not the game being busy again.
    commits_ = StoreVfs::Stats().commits;
  }
}

}  // namespace bs
