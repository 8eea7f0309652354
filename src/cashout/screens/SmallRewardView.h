#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "cashout/core/UIBaseView.h"
#include "platform/engine/Math.h"
#include "platform/engine/Sprite.h"

namespace bs {

class Properties;

// The window that holds the frenzy's coin bursts ("SmallRewardView" on "TipLayer", opened once
// when the reward layer starts and kept open). Shown with no arguments.
class SmallRewardView : public UIBaseView {
 public:
  static constexpr std::string_view kDefaultBurst = "Prefabs/SmallRewards";

  // Template of one burst (a SmallRewards).
  std::string smallRewardsPrefab{kDefaultBurst};

  // Starts a burst from startPos to endPos (local positions of this view) showing `sprite`; cb
  // runs once when its last coin lands. Several bursts may fly at once; each removes itself.
  void ShowSmallRewards(Vec3 startPos, Vec3 endPos, SpritePtr sprite, std::function<void()> cb);

  // The open view, or nullptr before the reward layer has opened it.
  static SmallRewardView* Current();

  // Template property: "smallRewardsPrefab" (a template path).
  void Configure(Properties& p);

 protected:
  // Installs the controller's burst route while this view exists.
  void Awake() override;
  void OnDestroy() override;
  void OnEnable() override;
};

}  // namespace bs
