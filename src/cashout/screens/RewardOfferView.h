#pragma once

#include <string>
#include <string_view>

#include "cashout/core/UIBaseView.h"
#include "cashout/core/WindowDelegate.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scheduler.h"
#include "platform/reward/RewardRecords.h"

namespace bs {

class Button;
class Properties;

// What the reward popups of the wallets (ReceiveView) and of the prize wallet (PrizeReceiveView)
// have alike: the arguments and the service's decision of a show, the take, ad, doubling-ad and
// no-thanks buttons, and the start of a show, where a refused offer never shows and a nopop
// offer is taken without showing.
class RewardOfferView : public UIBaseView {
 public:
  static constexpr double kNoThanksDelay = 3.0;

  std::string currencyName;
  std::string eventName;
  WindowDelegate callback;
  CollectDecision canShowResult;
  // Celebration sparkles, drawn at the popup's depth.
  NodeRef particle;
  Button* getButton = nullptr;
  Button* getAdButton = nullptr;
  Button* getDoubleButton = nullptr;
  Button* noThanksButton = nullptr;

  // Flies the reward to its wallet, then collects the decision `count` times and reports true.
  virtual void GetReward(int count) = 0;
  // Hides the no-thanks button and shows it again 3 s (game time) later.
  void ShowNoThanksBtn();

 protected:
  // `adScenes` names the popup to the ad service.
  explicit RewardOfferView(std::string_view adScenes) : adScenes_(adScenes) {}

  // Reads "particle" and the four buttons by their field names (node paths from this node).
  void ConfigureOffer(Properties& p);
  // Finds the sparkles and the buttons, wires the no-thanks button and gives the sparkles the
  // popup's depth.
  void BindOffer();
  // Arguments, in order: std::string currencyName, std::string eventName, WindowDelegate
  // callback.
  void ReadArguments(const WindowArgs& obj);
  // The start of a show: a refused offer hides the popup and reports false, a nopop offer is
  // taken at once and hides it. True when the popup goes on to show its offer.
  bool BeginShow();
  void Hide();
  // The rewarded video for the button at `position`; a watched one takes the reward `count`
  // times.
  void OnAd(std::string_view position, int count);
  void OnNoThanks();

 private:
  std::string_view adScenes_;
  Scheduler::Handle noThanksShow_;
  NodeRef particleRef_, getRef_, adRef_, doubleBtnRef_, noThanksRef_;
};

}  // namespace bs
