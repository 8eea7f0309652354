#pragma once

#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Node.h"

namespace bs {

class Properties;

// The test screen's stand-in advert: a background with "reward" and "fail" buttons for a
// rewarded video, or a close button for an interstitial. Its buttons answer the caller directly;
// no analytics, counters or next-ad time follow.
class TestAdView : public Component {
 public:
  static inline TestAdView* Instance = nullptr;  // set when the screen starts

  std::function<void()> _succeCall;
  std::function<void()> _skipCall;
  std::function<void()> _noAdCall;
  std::function<void()> _closeCall;

  NodeRef bg;
  NodeRef rewardSuccess;
  NodeRef rewardFail;
  NodeRef interClose;

  void ShowReward(std::function<void()> success, std::function<void()> skip,
                  std::function<void()> noAd);
  void ShowInter(std::function<void()> close);
  void RewardAdSuccess();
  void RewardAdFail();
  void InterClose();
  void End();

  // Template properties, node paths from this node: "bg", "rewardSuccess", "rewardFail",
  // "interClose".
  void Configure(Properties& p);

 protected:
  void Start() override;
  void OnDestroy() override;
};

}  // namespace bs
