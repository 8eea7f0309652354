#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cashout/core/UIBaseView.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Sprite.h"

namespace bs {

class Button;
class Properties;

// What the reward screens share: amount texts, localised pictures and texts, sounds, window
// arguments, and the no-thanks button's delay.
struct ScreenSupport {
  ScreenSupport() = delete;

  // Fixed-point text with `decimals` decimals and "." as the point, whatever the locale ("f2").
  static std::string Fixed(double value, int decimals);
  // The shortest text that reads back as the same number (1, 0.5, 2.25).
  static std::string Plain(double value);
  // The localised "$" followed by the data store's display text (2 decimals, type 1).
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
  static void Show(Button* button, bool visible);
  static void Place(Button* button, Vec3 position);
  // Node paths of `key`, resolved from the component's node; a missing node fails the template.
  static void NodeList(Properties& p, std::string_view key, std::vector<NodeRef>& out);
};

}  // namespace bs
