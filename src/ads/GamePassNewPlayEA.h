#pragma once

#include "ads/EvenAnalyticBase.h"
#include "framework/SingletonNormal.h"

namespace bs {

// Games finished in the player's first 24 hours. Created and loaded at first use.
class GamePassNewPlayEA : public EvenAnalyticBase, public SingletonNormal<GamePassNewPlayEA> {
 public:
  GamePassNewPlayEA();
};

}  // namespace bs
