#pragma once

#include "ads/EvenAnalyticBase.h"
#include "framework/SingletonNormal.h"

namespace bs {

// Games finished, ever. Created and loaded at first use.
class GamePassEA : public EvenAnalyticBase, public SingletonNormal<GamePassEA> {
 public:
  GamePassEA();
};

}  // namespace bs
