#pragma once

#include "ads/EvenAnalyticBase.h"
#include "framework/SingletonNormal.h"

namespace bs {

// Games finished, per day. Created and loaded at first use.
class GamePassDayEA : public EvenAnalyticBase, public SingletonNormal<GamePassDayEA> {
 public:
  GamePassDayEA();
};

}  // namespace bs
