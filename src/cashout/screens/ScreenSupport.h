#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "cashout/core/UIBaseView.h"
#include "cashout/core/WindowDelegate.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Sprite.h"
#include "platform/reward/RewardRecords.h"

namespace bs {

class Button;
class Image;
class Properties;
class Text;

// What the reward screens share: amount texts, localised pictures and texts, sounds, window
// arguments, the no-thanks button's delay, and the offer, ad and decline steps of the reward
// popups.
struct ScreenSupport {
  ScreenSupport() = delete;

  // Fixed-point text with `decimals` decimals and "." as the point, whatever the locale ("f2").
  static std::string Fixed(double value, int decimals);
  // The shortest text that reads back as the same number (1, 0.5, 2.25).
  static std::string Plain(double value);
  // The data store's display text (2 decimals, type 1) with the language's currency sign.
  static std::string Cash(double value);
  // A wallet's balance as its button shows it: PayPal and Amazon as Cash, BTC with 8 decimals,
  // anything else with 2.
  static std::string WalletAmount(std::string_view walletName, double balance);

  static std::string Localised(std::string_view key);
  // The key's text with its `*` replaced by value.
  static std::string Localised(std::string_view key, std::string_view value);
  // "Imgs/<language>/<key>", else the English picture; nullptr when neither exists.
  static SpritePtr Img(std::string_view key);
  static void PlayEffect(std::string_view clip);

  // Argument `index` as text (std::string, std::string_view or const char*); "" otherwise.
  static std::string ArgText(const WindowArgs& obj, size_t index);
  // Argument `index` if it holds a T; a default T otherwise.
  template <class T>
  static T Arg(const WindowArgs& obj, size_t index) {
    if (index < obj.size())
      if (const T* value = std::any_cast<T>(&obj[index])) return *value;
    return T{};
  }

  // Hides `button` and shows it again `seconds` later (game time), on behalf of `owner`; a
  // restart cancels the pending show of `handle` first.
  static void RestartDelayedShow(Scheduler::Handle& handle, const Component& owner, Node* button,
                                 double seconds);
  static void Cancel(Scheduler::Handle& handle, const Component& owner);

  // Gives the sorting order of the layer that holds `view` to the canvases of `sparkles` and of
  // its direct children, so they draw at the popup's depth.
  static void GiveLayerSorting(const Node* view, Node* sparkles);
  // Shows or hides a node, or the node of a widget; a missing one is left alone.
  static void Show(Node* node, bool visible);
  template <class W>
  static void Show(W* widget, bool visible) {
    if (widget) widget->node()->SetActive(visible);
  }
  static void SetText(Text* text, std::string value);
  static void SetFill(Image* image, float amount);
  // At least two digits: 7 -> "07".
  static std::string TwoDigits(std::int64_t value);
  // Runs the step of `stage` on `row`: steps[0] for stage 0, and so on; a stage without a step
  // (below 0 or past the last) runs nothing.
  template <class Row>
  static void RunStage(Row& row, int stage, std::initializer_list<void (Row::*)()> steps) {
    if (stage < 0 || static_cast<std::size_t>(stage) >= steps.size()) return;
    (row.*steps.begin()[stage])();
  }
  // Hours, minutes and seconds, each followed by its mark ("h", "m", "s" or ":", ":", "") and at
  // least two digits; time below 0 reads as 0.
  static std::string HoursMinutesSeconds(std::int64_t seconds, std::string_view h,
                                         std::string_view m, std::string_view s);
  // The localised "Order Delivery Time:" and, in the delivery colour, "HHhMMmSSs" of `seconds`.
  static std::string DeliveryTimeText(std::int64_t seconds);
  static void Place(Button* button, Vec3 position);
  // Node paths of `key`, resolved from the component's node; a missing node fails the template.
  static void NodeList(Properties& p, std::string_view key, std::vector<NodeRef>& out);
  // The T on the node `ref` points at; nullptr when either is missing.
  template <class T>
  static T* ComponentOf(const NodeRef& ref) {
    Node* n = ref.Get();
    return n ? n->GetComponent<T>() : nullptr;
  }

  // Shows the buttons of a reward popup the way `pick` hands the reward over: the take button
  // alone (direct, which also hides the no-thanks button), the ad button alone (ad), or the ad
  // button above the doubling one (doubleRule), each at the popup's own place for it. The two ad
  // offers bring the no-thanks button up after its delay. nopop shows nothing.
  template <class View>
  static void ShowOffer(View& view, PickCondition pick) {
    switch (pick) {
      case PickCondition::ad:
        Show(view.getButton, false);
        Show(view.getAdButton, true);
        Place(view.getAdButton, View::kAdPosAlone);
        Show(view.getDoubleButton, false);
        view.ShowNoThanksBtn();
        break;
      case PickCondition::direct:
        Show(view.getButton, true);
        Show(view.getAdButton, false);
        Show(view.getDoubleButton, false);
        Show(view.noThanksButton, false);
        break;
      case PickCondition::doubleRule:
        Show(view.getButton, false);
        Show(view.getAdButton, true);
        Place(view.getAdButton, View::kAdPosWithDouble);
        Show(view.getDoubleButton, true);
        Place(view.getDoubleButton, View::kDoublePos);
        view.ShowNoThanksBtn();
        break;
      case PickCondition::nopop:
        break;
    }
  }
  // Plays the button sound and shows the rewarded video of `scenes` for `position`. A watched
  // video hides `popup` and runs `watched`; a skipped one, or none, hides it and reports false.
  static void OfferRewardAd(Node* popup, std::string_view scenes, std::string_view position,
                            const WindowDelegate& outcome, std::function<void()> watched);
  // The no-thanks button: hides `popup`, reports false, plays the button sound, then shows the
  // interstitial of a declined reward for `scenes`.
  static void NoThanks(Node* popup, std::string_view scenes, const WindowDelegate& outcome);
  // What a reward's flight runs once it lands: collects `result` `count` times, then reports true.
  static std::function<void()> CollectOnLanding(const CollectDecision& result, int count,
                                                const WindowDelegate& outcome);
};

}  // namespace bs
