/*
 * Helpers the cash-out screens share: number and time formatting, translation with a fallback,
 * reading window arguments, null-tolerant widget setters, the delayed button, and the ad and
 * collect callbacks. They keep no state of their own; singletons are fetched on each call, and a
 * timer handle belongs to the caller. Ad and reward results come back later through callbacks that
 * carry copies of the outcome delegate.
 */
#include "cashout/screens/ScreenSupport.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "cashout/core/CashOutManager.h"
#include "cashout/core/DataManager.h"
#include "framework/LanguageManager.h"
#include "framework/MusicUtil.h"
#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Image.h"
#include "platform/engine/Node.h"
#include "platform/engine/Text.h"
#include "platform/engine/World.h"

namespace bs {

std::string ScreenSupport::Fixed(double value, int decimals) {
  // Infinity and NaN would otherwise be printed as words in an amount.
  if (!std::isfinite(value)) value = 0;
  // The largest double has 309 digits before the point, so sign, point and the eight decimals used
  // for coin amounts fit easily.
  char buffer[400];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  return std::string(buffer, result.ptr);
}

std::string ScreenSupport::Plain(double value) {
  if (!std::isfinite(value)) value = 0;
  char buffer[400];
  // Without a format, to_chars writes the shortest text that reads back as the same number: 0.5
  // gives "0.5" and 20 gives "20", with no padding zeros.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string ScreenSupport::Cash(double value) {
  const std::string amount = cashout::DataManager::Instance()->ShowCashText(value, 2, 1);
  LanguageManager* language = LanguageManager::Instance();
  // Without a language manager the amount gets a plain dollar sign.
  return language ? language->GetCashText(amount) : "$" + amount;
}

std::string ScreenSupport::WalletAmount(std::string_view walletName, double balance) {
  if (walletName == cashout::DataManager::P1Name || walletName == cashout::DataManager::P2Name)
    return Cash(balance);
  // Eight decimals here match the reward popup's texts for the same currency; names not handled
  // above get two.
  if (walletName == cashout::DataManager::P5Name) return Fixed(balance, 8);
  return Fixed(balance, 2);
}

std::string ScreenSupport::Localised(std::string_view key) {
  LanguageManager* language = LanguageManager::Instance();
  return language ? language->GetTextByKey(key, false) : std::string(key);
}

std::string ScreenSupport::Localised(std::string_view key, std::string_view value) {
  if (LanguageManager* language = LanguageManager::Instance())
    return language->GetTextByKey(key, value, false);
  std::string text(key);
  // The fallback fills only the first star; a key without one is returned unchanged and the value
  // is dropped.
  if (const size_t star = text.find('*'); star != std::string::npos) text.replace(star, 1, value);
  return text;
}

SpritePtr ScreenSupport::Img(std::string_view key) {
  LanguageManager* language = LanguageManager::Instance();
  return language ? language->GetImgByKey(key) : nullptr;
}

void ScreenSupport::PlayEffect(std::string_view clip) {
  if (MusicUtil* music = MusicUtil::Instance()) music->PlayEffectMusic(clip, false);
}

std::string ScreenSupport::ArgText(const WindowArgs& obj, size_t index) {
  if (index >= obj.size()) return {};
  const std::any& value = obj[index];
  // any_cast matches the exact stored type, so an opener passing a literal stores a const char*
  // and not a std::string. Each text type is therefore tried in turn; anything else, or a null
  // pointer, gives an empty string.
  if (const auto* s = std::any_cast<std::string>(&value)) return *s;
  if (const auto* s = std::any_cast<std::string_view>(&value)) return std::string(*s);
  if (const auto* s = std::any_cast<const char*>(&value)) return *s ? std::string(*s) : "";
  return {};
}

void ScreenSupport::RestartDelayedShow(Scheduler::Handle& handle, const Component& owner,
                                       Node* button, double seconds) {
  // Cancelling first keeps at most one timer per handle, so a restart counts the full delay again.
  Cancel(handle, owner);
  if (!button || !owner.world()) return;
  button->SetActive(false);
  // The timer holds a NodeRef and checks it when it fires, rather than relying on the raw pointer
  // passed in.
  handle = owner.world()->scheduler().Invoke(owner.Life(), seconds, [target = NodeRef(button)] {
    if (Node* b = target.Get()) b->SetActive(true);
  });
}

void ScreenSupport::Cancel(Scheduler::Handle& handle, const Component& owner) {
  if (handle.Valid())
    if (World* world = owner.world()) world->scheduler().Cancel(handle);
  // The handle is emptied even when there is no world to cancel in, so it can be reused.
  handle = {};
}

void ScreenSupport::GiveLayerSorting(const Node* view, Node* sparkles) {
  if (!view || !sparkles) return;
  const Canvas* layer = nullptr;
  // The search starts at the parent, so a Canvas on the view itself is not considered; the nearest
  // one above it wins.
  for (Node* n = view->parent(); n && !layer; n = n->parent()) layer = n->GetComponent<Canvas>();
  if (!layer) return;
  const int order = layer->EffectiveSortingOrder();
  auto give = [order](Node* n) {
    if (Canvas* canvas = n->GetComponent<Canvas>()) {
      canvas->overrideSorting = true;
      canvas->sortingOrder = order;
    }
  };
  give(sparkles);
  // Only the sparkles node and its direct children are changed, and only those that carry a
  // Canvas; deeper nodes are not visited.
  for (const auto& child : sparkles->children()) give(child.get());
}

void ScreenSupport::Show(Node* node, bool visible) {
  if (node) node->SetActive(visible);
}

void ScreenSupport::SetText(Text* text, std::string value) {
  if (text) text->text = std::move(value);
}

void ScreenSupport::SetFill(Image* image, float amount) {
  if (image) image->SetFillAmount(amount);
}

std::string ScreenSupport::TwoDigits(std::int64_t value) {
  std::string s = std::to_string(value);
  // Pads 5 to "05" and leaves 123 as it is, so hours may grow past two digits.
  return s.size() < 2 ? "0" + s : s;
}

std::string ScreenSupport::HoursMinutesSeconds(std::int64_t seconds, std::string_view h,
                                               std::string_view m, std::string_view s) {
  // An elapsed countdown shows zeros instead of negative parts.
  seconds = std::max<std::int64_t>(seconds, 0);
  // 3725 seconds give 3725 / 3600 = 1, then 125 / 60 = 2, then 5, so with h, m and s the text is
  // "01h02m05s". Hours do not wrap into days: 90000 seconds start with 25.
  return TwoDigits(seconds / 3600) + std::string(h) + TwoDigits(seconds % 3600 / 60) +
         std::string(m) + TwoDigits(seconds % 60) + std::string(s);
}

std::string ScreenSupport::DeliveryTimeText(std::int64_t seconds) {
  return Localised("Order Delivery Time:") + "<color=#B2842F>" +
         HoursMinutesSeconds(seconds, "h", "m", "s") + "</color>";
}

void ScreenSupport::Place(Button* button, Vec3 position) {
  if (button) button->node()->SetLocalPosition(position);
}

void ScreenSupport::NodeList(Properties& p, std::string_view key, std::vector<NodeRef>& out) {
  std::vector<std::string> paths;
  // An absent property leaves the caller's list untouched; it is cleared only once new paths have
  // been read.
  if (!p.Get(key, paths)) return;
  out.clear();
  for (const std::string& path : paths) {
    Node* found = ResolveNodePath(p.node(), path);
    if (!found) {
      // The first path that does not resolve is reported with its name and ends the reading.
      p.Fail(key, "has no node \"" + path + "\"");
      return;
    }
    out.emplace_back(found);
  }
}

void ScreenSupport::OfferRewardAd(Node* popup, std::string_view scenes, std::string_view position,
                                  const WindowDelegate& outcome, std::function<void()> watched) {
  PlayEffect("DL_Btn");
  CashOutManager* manager = CashOutManager::Instance();
  if (!manager) return;
  // The delegate is captured by copy because the ad answers after this function has returned.
  auto declined = [popup, outcome] {
    popup->SetActive(false);
    outcome.Invoke(false);
  };
  // Both unsuccessful endings share one handler, so they hide the popup and report false alike. A
  // watched ad hides the popup before the reward starts.
  manager->ShowRewardAd(
      scenes, position,
      [popup, watched = std::move(watched)] {
        popup->SetActive(false);
        watched();
      },
      declined, declined);
}

void ScreenSupport::NoThanks(Node* popup, std::string_view scenes, const WindowDelegate& outcome) {
  popup->SetActive(false);
  outcome.Invoke(false);
  PlayEffect("DL_Btn");
  if (CashOutManager* manager = CashOutManager::Instance())
    manager->NoThanksBtnEvent(scenes, "noThanksButton", {});
}

std::function<void()> ScreenSupport::CollectOnLanding(const CollectDecision& result, int count,
                                                      const WindowDelegate& outcome) {
  // The decision is copied into the callback, so a new show that replaces the popup's
  // canShowResult during the flight does not change what this landing collects. A count of 2 calls
  // CollectCash twice but reports true once, after both.
  return [result, count, outcome] {
    CashOutManager* manager = CashOutManager::Instance();
    if (!manager) return;
    for (int i = 0; i < count; ++i) manager->CollectCash(result);
    outcome.Invoke(true);
  };
}

}  // namespace bs
