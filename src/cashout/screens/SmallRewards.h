#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Node.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Sprite.h"

namespace bs {

class Properties;

// One burst of coins: thrown up from a point by the physics world, then flown one after another
// into a wallet. The last coin's arrival runs the callback (which credits the reward) and removes
// the burst. Positions are local to the burst's parent.
class SmallRewards : public Component {
 public:
  static constexpr float kForce = 200;
  static constexpr double kShootSeconds = 2.5;
  static constexpr double kFlySeconds = 0.4;
  static constexpr double kFirstFlyDelay = 0.35;
  static constexpr double kFlyDelayStep = 0.05;

  // The coins, each a node with an Image; never empty.
  std::vector<NodeRef> rigs;
  SpritePtr sprite;
  Vec3 startPos;
  Vec3 targetPos;
  std::function<void()> callback;

  void ShootSmallRewards(Vec3 sPos, Vec3 ePos, SpritePtr s, std::function<void()> cb);
  // Throws every coin from startPos; Fly 2.5 s later.
  void Shoot();
  // Stops the coins and flies them to targetPos; the last one ends the burst.
  void Fly();

  // A direction inside the unit circle, drawn again until it points up in a narrow cone
  // (y above 0.3, |x| below 0.5).
  static Vec2 ShootDirection();

  // Template property: "rigs" (node paths from this node).
  void Configure(Properties& p);

 protected:
  void OnDestroy() override;

 private:
  void Arrived();

  std::vector<Physics::Body> bodies_;
};

}  // namespace bs
