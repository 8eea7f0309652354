/*
 * Gives upgrade panels their shared workings: binding the parts of a row, keeping levels as text
 * in the preferences, showing prices and sliding the view. Levels go from the stored text through
 * ParseLevels into an index-to-level map and back through LevelString, while LevelCap works out
 * how high a level may go. The support functions hold no state; the frame keeps the slide handle,
 * the price looks and the sibling to stay under. Its calls build on each other: Configure reads
 * the paths, Attach resolves them, Wire adds listeners to what was found.
 */
#include "game/UpgradePanelSupport.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <variant>

#include "framework/LanguageManager.h"
#include "framework/LanguageMgr.h"
#include "framework/MusicUtil.h"
#include "game/BigNumAddition.h"
#include "game/CashOutExternalManager.h"
#include "game/DataManager.h"
#include "game/GameManager.h"
#include "game/ReadingData.h"
#include "game/ScoreControl.h"
#include "platform/engine/Button.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Image.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Text.h"
#include "platform/engine/Toggle.h"
#include "platform/engine/World.h"
#include "platform/store/PrefValueDiagnostic.h"
#include "platform/store/PreferenceStore.h"

namespace bs {

namespace {

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kRed{1, 0, 0, 1};

// Clears `ok` on a miss but never sets it, so one flag gathers the result of several lookups. A
// missing node and a node without the component give the same error.
template <class T>
T* Part(Node* row, std::string_view path, std::string_view owner, bool& ok) {
  Node* node = row->Find(path);
  T* found = node ? node->GetComponent<T>() : nullptr;
  if (!found) {
    Log::Error(FormatIndexed("{0}: the row template has no {1}", {owner, path}));
    ok = false;
  }
  return found;
}

}  // namespace

// Looks up every part even after a miss, so a template lacking several logs them all in one go.
// `row` itself must not be null.
bool UpgradeRow::Bind(Node* row, std::string_view owner) {
  bool ok = true;
  node = row;
  name = Part<Text>(row, "BG/Name", owner, ok);
  icon = Part<Image>(row, "BG/IconBG/Icon", owner, ok);
  level = Part<Text>(row, "BG/Level/Text", owner, ok);
  priceButton = Part<Button>(row, "BG/PriceButton", owner, ok);
  priceImage = Part<Image>(row, "BG/PriceButton", owner, ok);
  price = Part<Text>(row, "BG/PriceButton/Price", owner, ok);
  gain = row->Find("BG/GainBG");
  gainText = Part<Text>(row, "BG/GainBG/Text", owner, ok);
  lock = row->Find("lock");
  if (!gain || !lock) {
    Log::Error(FormatIndexed("{0}: the row template has no BG/GainBG or lock", {owner}));
    ok = false;
  }
  // Pips are optional and do not affect the result. Clearing first keeps a second Bind from adding
  // to the old refs.
  pips.clear();
  if (Node* group = row->Find("BG/Pips"))
    for (auto& pip : group->children())
      if (Node* on = pip->Find("On")) pips.emplace_back(on);
  return ok;
}

void UpgradeRow::SetLocked(bool locked) const {
  if (Node* cover = lock.Get()) cover->SetActive(locked);
}

// The map's order makes the text ascending by index: {0: 3, 1: 0} becomes "0?3!1?0!".
std::string UpgradePanelSupport::LevelString(const std::map<int, int>& levels) {
  std::string text;
  for (const auto& [index, level] : levels) {
    text += std::to_string(index);
    text += '?';
    text += std::to_string(level);
    text += '!';
  }
  return text;
}

std::map<int, int> UpgradePanelSupport::ReadLevels(std::string_view owner, std::string_view key,
                                                   const std::vector<int>& indexes, int maxLevel) {
  std::map<int, int> levels;
  for (int index : indexes) levels[index] = 0;
  const auto stored = Prefs().Get(key);
  if (!stored) {
    SaveLevels(key, levels);
    return levels;
  }
  const std::string* text = std::get_if<std::string>(&*stored);
  ParsedLevels parsed;
  if (text) parsed = ParseLevels(*text, maxLevel);
  if (!text || !parsed.problem.empty()) {
    Log::Warning(FormatIndexed(
        "{0}: stored {1} is not a level list (\"{2}\" in \"{3}\"); every level starts at 0",
        {owner, key, text ? PrefValueDiagnostic(PrefValue(parsed.problem)) : "not a text",
         PrefValueDiagnostic(*stored)}));
    return levels;
  }
  // Walks the catalogue's indexes, not the stored ones: a stored level for any other index is
  // dropped here and is gone from the preference once this map is saved.
  for (auto& [index, level] : levels)
    if (auto it = parsed.levels.find(index); it != parsed.levels.end()) level = it->second;
  return levels;
}

std::map<int, int> UpgradePanelSupport::ReadLevels(std::string_view owner, std::string_view key,
                                                   const std::map<int, int>& maxLevels) {
  std::vector<int> indexes;
  for (const auto& [index, cap] : maxLevels) indexes.push_back(index);
  std::map<int, int> levels = ReadLevels(owner, key, indexes, -1);
  for (const auto& [index, cap] : maxLevels) {
    if (levels[index] <= cap) continue;
    // Checked before any price is worked out: the power of a level past the cap is huge.
    Log::Warning(FormatIndexed(
        "{0}: stored {1} holds level {2} for row {3}, beyond the highest a price can reach ({4}); "
        "every level starts at 0",
        {owner, key, std::to_string(levels[index]), std::to_string(index), std::to_string(cap)}));
    // One level past its cap resets every row, but only in the returned map; the stored text stays
    // until the caller saves.
    for (auto& [i, level] : levels) level = 0;
    return levels;
  }
  return levels;
}

// Works in logarithms, since the powers themselves can be too large to compute. With a limit of 10
// digits, base 100 and growth 10, the room is 10 - 2 = 8 and the cap ceil(8 / 1) - 1 = 7: 100 x
// 10^7 has 10 digits, one level more has 11.
int UpgradePanelSupport::LevelCap(std::string_view base, std::string_view growth) {
  // No catalogue level gets near a million; a row whose price does not grow stops there.
  constexpr int kLevelLimit = 1'000'000;
  if (!BigNumAddition::IsMoneyString(base) || !BigNumAddition::IsMoneyString(growth)) return 0;
  // log10 of a money string from its leading digits and its length.
  auto log10Of = [](std::string_view money) {
    const size_t point = std::min(money.find('.'), money.size());
    size_t first = 0;
    while (first < point && money[first] == '0') ++first;
    // A value below 1 is read from its fraction and has a negative logarithm. Zero gives minus
    // infinity: as a growth it counts as not growing, as a base it makes the room infinite and the
    // clamp settles on kLevelLimit.
    if (first == point) return std::log10(std::stod("0" + std::string(money.substr(point, 17))));
    // At most 15 integer digits, and the fraction when they are all there is of the integer part.
    const size_t leadDigits = std::min<size_t>(point - first, 15);
    // Digits left out count as powers of ten: 17 integer digits starting with 123 are read as 15
    // digits with logarithm 14.09, plus 2, so 16.09.
    std::string lead(money.substr(first, leadDigits));
    // The fraction matters for small growths: "1.07" cut to "1" would have logarithm 0 and look
    // like a price that never grows.
    if (leadDigits == point - first) lead += money.substr(point, 17);
    return std::log10(std::stod(lead)) + static_cast<double>(point - first - leadDigits);
  };
  const double lg = log10Of(growth);
  if (!(lg > 0)) return kLevelLimit;
  // Integer digits of base x growth^L = floor(log10(base) + L log10(growth)) + 1.
  const double room = static_cast<double>(BigNumAddition::kMaxDigits) - log10Of(base);
  if (!(room > 0)) return 0;
  // The largest whole level strictly below room / lg. Plain rounding down would allow one level
  // too many when the division comes out even.
  const double cap = std::ceil(room / lg) - 1;
  // Clamped while still a double, because converting an infinite or out-of-range value to int is
  // undefined.
  return static_cast<int>(std::clamp(cap, 0.0, static_cast<double>(kLevelLimit)));
}

void UpgradePanelSupport::SaveLevels(std::string_view key, const std::map<int, int>& levels) {
  Prefs().SetString(key, LevelString(levels));
}

int UpgradePanelSupport::LevelOf(const std::map<int, int>& levels, int index) {
  auto it = levels.find(index);
  return it == levels.end() ? 0 : it->second;
}

std::string UpgradePanelSupport::MoneyLabel(std::string_view amount, std::string_view unit) {
  std::string label = BigNumAddition::CurrencyType();
  label.append(BigNumAddition::NumFormat(amount, DisplaySettings::CurrentNumberFormat()));
  label.append(unit);
  return label;
}

std::string UpgradePanelSupport::Localised(std::string_view key) {
  LanguageManager* language = LanguageManager::Instance();
  return language ? language->GetTextByKey(key, false) : std::string(key);
}

// Starts from kHiddenY whatever the view's current height, so a reopen in the middle of a closing
// slide still travels the whole way. x and z are kept.
void UpgradePanelSupport::SlideIn(Node* view, Vec3Tween& slide) {
  if (!view) return;
  if (slide) slide->Kill();
  view->SetActive(true);
  const Vec3 at = view->localPosition();
  view->SetLocalPosition({at.x, kHiddenY, at.z});
  slide = DoLocalMove(view, {at.x, 0, at.z}, kSlideSeconds);
  slide->SetEase(Ease::Linear);
}

void UpgradePanelSupport::SlideOut(Node* view, Vec3Tween& slide) {
  if (!view) return;
  if (slide) slide->Kill();
  const Vec3 at = view->localPosition();
  view->SetLocalPosition({at.x, 0, at.z});
  NodeRef ref(view);
  slide = DoLocalMove(view, {at.x, kHiddenY, at.z}, kSlideSeconds);
  slide->SetEase(Ease::Linear).OnComplete([ref] {
    if (Node* v = ref.Get()) v->SetActive(false);
  });
}

// Colour and size run side by side, each out and back, half a second altogether. The label ends
// white at scale 1 whatever it had before.
void UpgradePanelSupport::ShowDeficiencyTips(Text* text) {
  if (!text) return;
  Node* node = text->node();
  DoColor(text, kRed, kTipsHalfSeconds)->SetEase(Ease::Linear).OnComplete([text] {
    DoColor(text, kWhite, kTipsHalfSeconds)->SetEase(Ease::Linear);
  });
  NodeRef ref(node);
  DoScale(node, 1.2f, kTipsHalfSeconds)->SetEase(Ease::Linear).OnComplete([ref] {
    DoScale(ref.Get(), 1.0f, kTipsHalfSeconds)->SetEase(Ease::Linear);
  });
}

void UpgradePanelSupport::PlayEffect(std::string_view clip) {
  if (MusicUtil* music = MusicUtil::Instance()) music->PlayEffectMusic(clip, false);
}

void UpgradePanelSupport::OfferUnlockReward() {
  if (!DataManager::Instance().CashOutBool || !CashOutExternalManager::instance) return;
  CashOutExternalManager::instance->OpenReceiveView(
      "Amazon", "FinAM", [] {}, [] {});
}

ScoreControl* UpgradePanelSupport::Score() {
  return GameManager::instance ? GameManager::instance->ScoreControl() : nullptr;
}

ReadingData* UpgradePanelSupport::Catalogue() {
  return GameManager::instance ? GameManager::instance->ReadingData() : nullptr;
}

// A holder coming from before the sibling leaves a gap that shifts it: from 1, with the sibling at
// 4, the holder goes to 3 and the sibling stays at 4. Coming from 6 it takes 4 and pushes the
// sibling to 5. Indexes under different parents cannot be compared, so such nodes are left alone.
void UpgradePanelSupport::PlaceBelow(Node* holder, Node* below) {
  if (!holder || !below || holder->parent() != below->parent()) return;
  const int target = below->GetSiblingIndex();
  holder->SetSiblingIndex(holder->GetSiblingIndex() < target ? target - 1 : target);
}

// An absent key leaves `out` untouched; a failing path leaves it with the sprites loaded before
// that path. List order is kept, since MakeRow picks icons by position.
void UpgradePanelSupport::LoadSprites(Properties& p, const char* key, std::vector<SpritePtr>& out) {
  std::vector<std::string> paths;
  if (!p.Get(key, paths)) return;
  out.clear();
  for (const std::string& path : paths) {
    SpritePtr sprite = Resources::LoadSprite(path);
    if (!sprite) {
      p.Fail(key, "has a sprite that does not load: " + path);
      return;
    }
    out.push_back(std::move(sprite));
  }
}

void UpgradePanelSupport::PriceLooks::Configure(Properties& p) {
  p.Get("_priceOn", on);
  p.Get("_priceOff", off);
  p.Get("_priceMax", max);
}

// The label gets the short form, but the comparison takes the full price text. Without a score
// control the row counts as not affordable. The picture changes only when both looks are set, so
// it cannot get stuck on one of them.
void UpgradePanelSupport::ShowPrice(const UpgradeRow& row, const PriceLooks& looks,
                                    std::string_view price) {
  if (row.price) row.price->text = MoneyLabel(price);
  ScoreControl* score = Score();
  const bool affordable = score && BigNumAddition::IsOrReduceStrings(score->ScoreNum(), price);
  if (row.priceImage && looks.on && looks.off)
    row.priceImage->sprite = affordable ? looks.on : looks.off;
}

void UpgradePanelSupport::ShowMax(const UpgradeRow& row, const PriceLooks& looks) {
  if (row.price) {
    LanguageMgr* language = LanguageMgr::Instance();
    row.price->text = language ? language->GetValueToKey("Max") : "Max";
  }
  if (row.priceImage && looks.max) row.priceImage->sprite = looks.max;
}

bool UpgradePanelSupport::MakeRow(std::string_view rowTemplate, Node* parent, int index,
                                  const std::string& name, std::string_view owner,
                                  const std::vector<SpritePtr>& icons, UpgradeRow& row) {
  Node* rowNode = Resources::Instantiate(rowTemplate, parent);
  if (!rowNode) return false;  // the template's error is already reported
  rowNode->SetName(name);
  if (!row.Bind(rowNode, owner)) {
    rowNode->Destroy();
    return false;
  }
  if (!icons.empty()) {
    // Bind has succeeded, so the icon is set. Index 7 with 3 icons picks number 1, counting from
    // 0.
    row.icon->sprite = icons[static_cast<size_t>(index) % icons.size()];
    row.icon->SetNativeSize();
  }
  return true;
}

void UpgradePanelFrame::Configure(Properties& p, NodeRef& view, std::vector<SpritePtr>& indexIcon) {
  p.Get("_close", closeNode);
  p.Get("_view", view);
  p.Get("_entrance", entrancePath);
  p.Get("_placeBelow", placeBelowPath);
  UpgradePanelSupport::LoadSprites(p, "indexIcon", indexIcon);
  priceLooks.Configure(p);
}

Button* UpgradePanelFrame::CloseButton() const {
  Node* close = closeNode.Get();
  return close ? close->GetComponent<Button>() : nullptr;
}

// Has to run before Wire, which adds the entrance listener only if the toggle is already known.
// The sibling found is kept for later calls of SlideIn.
void UpgradePanelFrame::Attach(Node* holder, Toggle*& entrance) {
  if (Node* e = ResolveNodePath(holder, entrancePath)) entrance = e->GetComponent<Toggle>();
  placeBelow = ResolveNodePath(holder, placeBelowPath);
  UpgradePanelSupport::PlaceBelow(holder, placeBelow.Get());
}

// onEntrance runs on a change in either direction without being told which, so it has to find out
// the toggle's state itself. The close button does not touch the view; it only switches the toggle
// off. `entrance` is captured by reference, so it must be a variable that lives as long as the
// panel.
void UpgradePanelFrame::Wire(Component& panel, Toggle*& entrance, Button* close,
                             std::function<void()> onEntrance, std::function<void()> refresh) {
  if (entrance)
    entrance->onValueChanged.AddListener(
        [onEntrance = std::move(onEntrance)](bool) { onEntrance(); }, panel.Life());
  // The entrance is read at the click: the listener lives no longer than the panel holding it.
  if (close)
    close->onClick.AddListener(
        [&entrance] {
          if (entrance) entrance->SetIsOn(false);
        },
        panel.Life());
  // Tied to the panel's life and not to the view, so nothing here pauses the refresh while the
  // view is hidden.
  panel.world()->scheduler().InvokeRepeating(panel.Life(), UpgradePanelSupport::kPriceLookSeconds,
                                             UpgradePanelSupport::kPriceLookSeconds,
                                             std::move(refresh));
}

// The last panel placed holds the slot right under the sibling, so each opening has to claim it
// anew.
void UpgradePanelFrame::SlideIn(Node* holder, Node* view) {
  UpgradePanelSupport::PlaceBelow(holder, placeBelow.Get());
  UpgradePanelSupport::SlideIn(view, slide);
}

void UpgradePanelFrame::SlideOut(Node* view) { UpgradePanelSupport::SlideOut(view, slide); }

}  // namespace bs
