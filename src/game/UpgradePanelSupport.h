#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/LevelList.h"
#include "platform/engine/Node.h"
#include "platform/engine/NodeTweens.h"
#include "platform/engine/Sprite.h"

namespace bs {

class Button;
class Component;
class Image;
class Properties;
class ReadingData;
class ScoreControl;
class Text;
class Toggle;

// One row of an upgrade panel, bound by path to the row template's parts.
struct UpgradeRow {
  NodeRef node;
  Text* name = nullptr;           // "BG/Name"
  Image* icon = nullptr;          // "BG/IconBG/Icon"
  Text* level = nullptr;          // "BG/Level/Text"
  Button* priceButton = nullptr;  // "BG/PriceButton"
  Image* priceImage = nullptr;    // the price button's own picture
  Text* price = nullptr;          // "BG/PriceButton/Price"
  NodeRef gain;                   // "BG/GainBG"
  Text* gainText = nullptr;       // "BG/GainBG/Text"
  NodeRef lock;                   // "lock"
  std::vector<NodeRef> pips;      // "BG/Pips/Pip<k>/On", where the row shows level pips

  // False (with one error line naming the missing part) when the template lacks a part.
  bool Bind(Node* row, std::string_view owner);
  void SetLocked(bool locked) const;
};

// The pieces the upgrade panels share: the stored level text, the sliding view,
// the refusal shake, sounds and labels.
class UpgradePanelSupport {
 public:
  UpgradePanelSupport() = delete;

  // Where the view rests and where it slides in from and out to.
  static constexpr float kHiddenY = -1500.0f;
  static constexpr double kSlideSeconds = 0.5;
  static constexpr double kTipsHalfSeconds = 0.25;
  // How often an open panel redraws its rows, so a price turns affordable while it is watched.
  static constexpr double kPriceLookSeconds = 0.25;

  // The stored levels: "index?level!" for every index in ascending order.
  static std::string LevelString(const std::map<int, int>& levels);

  using ParsedLevels = bs::ParsedLevels;
  // ParseLevelList (game/LevelList.h).
  static ParsedLevels ParseLevels(std::string_view text, int maxLevel) {
    return ParseLevelList(text, maxLevel);
  }

  // The level of every catalogue index from the preference key: all 0 (stored at once) when the
  // key is absent; all 0 with one warning, the stored text left for inspection, when it holds
  // anything but index?level pieces. An index the text lacks has level 0.
  static std::map<int, int> ReadLevels(std::string_view owner, std::string_view key,
                                       const std::vector<int>& indexes, int maxLevel);
  // The same with a bound of its own for every catalogue index (index -> highest level).
  static std::map<int, int> ReadLevels(std::string_view owner, std::string_view key,
                                       const std::map<int, int>& maxLevels);
  // The highest level whose price, base x growth^level, still has at most
  // BigNumAddition::kMaxDigits integer digits: a level past it could never be paid for.
  static int LevelCap(std::string_view base, std::string_view growth);
  static void SaveLevels(std::string_view key, const std::map<int, int>& levels);
  // The level of `index`; 0 when it has none.
  static int LevelOf(const std::map<int, int>& levels, int index);
  // The indexes of a catalogue table in ascending order; none without a table.
  template <class Table>
  static std::vector<int> Indexes(const Table* table) {
    std::vector<int> indexes;
    if (table)
      for (const auto& entry : *table) indexes.push_back(entry.first);
    return indexes;
  }

  // "$" + the short form of the amount in the player's number format + unit.
  static std::string MoneyLabel(std::string_view amount, std::string_view unit = {});
  // A catalogue name or a unit ("/tap") in the current language, as one unbroken label: the key
  // itself without a running game or a row for it.
  static std::string Localised(std::string_view key);

  // Opening: active, from kHiddenY up to 0; closing: from 0 down to kHiddenY, then inactive. A
  // slide still running is stopped first, so a quick reopen is not hidden by the old close.
  static void SlideIn(Node* view, Vec3Tween& slide);
  static void SlideOut(Node* view, Vec3Tween& slide);

  // The price flashes red and swells, then returns to white and its size.
  static void ShowDeficiencyTips(Text* text);

  static void PlayEffect(std::string_view clip);

  // The reward popup of an unlock, offered only while the reward layer is open.
  static void OfferUnlockReward();

  static ScoreControl* Score();
  static ReadingData* Catalogue();

  // Puts `holder` directly below `below` in sibling order, so a panel that opens covers the
  // other panels but never the entrance toggles above it.
  static void PlaceBelow(Node* holder, Node* below);

  // Reads a sprite list property; a path that does not load fails the template.
  static void LoadSprites(Properties& p, const char* key, std::vector<SpritePtr>& out);

  // The price button's look: affordable, not affordable, or the maxed row.
  struct PriceLooks {
    SpritePtr on, off, max;
    void Configure(Properties& p);
  };
  static void ShowPrice(const UpgradeRow& row, const PriceLooks& looks, std::string_view price);
  static void ShowMax(const UpgradeRow& row, const PriceLooks& looks);

  // Makes the row of catalogue entry `index` from the row template under `parent`, named `name`,
  // with the icon the index picks from `icons` (in turn; none when the list is empty). False when
  // the template does not load or lacks a part (the row is destroyed); the error is reported.
  static bool MakeRow(std::string_view rowTemplate, Node* parent, int index,
                      const std::string& name, std::string_view owner,
                      const std::vector<SpritePtr>& icons, UpgradeRow& row);
};

// The parts every upgrade panel keeps around its rows: where its close button, entrance and the
// sibling it stays below are, the slide of its view and the price button looks.
struct UpgradePanelFrame {
  NodeRef closeNode;
  std::string entrancePath, placeBelowPath;
  NodeRef placeBelow;
  Vec3Tween slide;
  UpgradePanelSupport::PriceLooks priceLooks;

  // Reads "_close", "_view", "_entrance", "_placeBelow", "indexIcon" and the price looks.
  void Configure(Properties& p, NodeRef& view, std::vector<SpritePtr>& indexIcon);
  // The close node's button, once the template's nodes exist.
  Button* CloseButton() const;
  // Once the holder is in the scene: the entrance is found (left as it was when the path finds
  // nothing) and the holder moves below its sibling. (The template's own language tool makes its
  // labels named "<label>-<key>", the title, follow the language.)
  void Attach(Node* holder, Toggle*& entrance);
  // The entrance toggle runs `onEntrance`, the close button switches the entrance off, and
  // `refresh` runs every kPriceLookSeconds, all for as long as `panel` lives.
  void Wire(Component& panel, Toggle*& entrance, Button* close, std::function<void()> onEntrance,
            std::function<void()> refresh);
  // Opening covers the other panels again, then slides the view in; closing slides it out.
  void SlideIn(Node* holder, Node* view);
  void SlideOut(Node* view);
};

}  // namespace bs
