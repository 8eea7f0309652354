#pragma once

namespace bs {

// Whether this run is a developer's: only then does the game screen show the entrance to the
// test panel, and only then does the panel open, since its buttons hand out rewards and shift
// the game's date. Off unless the composition root turns it on (--developer).
class DeveloperMode {
 public:
  DeveloperMode() = delete;
  static bool On();
  static void Set(bool on);
};

}  // namespace bs
