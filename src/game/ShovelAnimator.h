#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace bs {

class Properties;
class Sequence;

// The safe box's shovel: while the boolean parameter "isPlay" is set it keeps scooping (dig in,
// lift, toss, back); cleared, it returns to its rest pose. The scoop of coins on the blade, the
// child "Scoop", shows only while it lifts.
class ShovelAnimator : public Component {
 public:
  static constexpr std::string_view kIsPlay = "isPlay";

  // The animator's parameter; "isPlay" is the only one it knows.
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;

  void Configure(Properties& p);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Play();
  void Rest();

  bool isPlay = false;
  Vec3 restPosition{};
  float restAngle = 0;
  // Where the blade digs in, relative to the rest position.
  Vec3 digOffset{-60, -70, 0};
  std::shared_ptr<Sequence> loop;
};

}  // namespace bs
