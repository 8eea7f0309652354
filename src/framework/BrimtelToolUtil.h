#pragma once

#include "platform/engine/Component.h"

namespace bs {

// Keep-alive guard of the framework's root object. The first root survives scene changes; a copy
// brought by a later scene destroys its own object in the frame it appears.
class BrimtelToolUtil : public Component {
 public:
  // Set while the first root is alive. It clears when that root is torn down with the rest of
  // the game, so a fresh game gets a root of its own.
  static bool IsBrimtelToolUtil;

 protected:
  void Awake() override;
};

}  // namespace bs
