/*
 * Watches a running game and keeps what the report needs: a timeline of regular samples and a list
 * of events. AfterFrame samples the state and notices videos, LookAtUpgrades finds purchases and
 * unlocks by comparing the catalogues with what it saw last time, and Popup and Event add what the
 * caller tells them. Finish closes the record with a last comparison and, if needed, a last
 * sample. Frame numbers are the only clock, so equal runs give equal times.
 */
#include "sim/SimRecord.h"

#include <cmath>

#include "app/GameHost.h"
#include "game/CashOutExternalManager.h"
#include "game/GameManager.h"
#include "game/PlayerBusinessData.h"
#include "game/PlayerFinantialData.h"
#include "game/PlayerSafeBoxData.h"
#include "game/ReadingData.h"
#include "game/SafeBoxView.h"
#include "game/ScoreControl.h"
#include "game/UpgradePanelSupport.h"
#include "platform/ads/SimulatedAdSdk.h"

namespace bs {
namespace {

// The sampling interval in frames, at 60 a second: an interval of 10 seconds would be 600 frames.
constexpr long kSampleFrames = static_cast<long>(SimRecord::kSampleSeconds * 60);

// Levels and rows of one catalogue, whichever panel holds them.
struct Line {
  const std::map<int, int>* levels = nullptr;
  const std::map<int, UpgradeRow>* rows = nullptr;
};

// Points at the maps inside the game's own objects without copying them, so the result is for
// immediate use. Callers follow the pointers without a test, which holds as long as the catalogue
// is one of the three cases.
Line LineOf(const GameManager& gm, Catalogue c) {
  switch (c) {
    case Catalogue::Business:
      return {&gm.PlayerBusinessData()->BusinessLevelData(),
              &gm.PlayerBusinessData()->BusinessObjDic()};
    case Catalogue::Financial:
      return {&gm.PlayerFinantialData()->FinantialLevelData(),
              &gm.PlayerFinantialData()->FinantialObjDic()};
    case Catalogue::Treasure:
      return {&gm.PlayerSafeBoxData()->SafeBoxLevelData(),
              &gm.PlayerSafeBoxData()->SafeBoxObjDic()};
  }
  return {};
}

// An index without an entry in the game's tables gives an empty name.
std::string NameOf(const GameManager& gm, Catalogue c, int index) {
  const ReadingData& data = *gm.ReadingData();
  switch (c) {
    case Catalogue::Business:
      if (auto it = data.BusinessDataDic.find(index); it != data.BusinessDataDic.end())
        return it->second.name;
      break;
    case Catalogue::Financial:
      if (auto it = data.FinantialDataDic.find(index); it != data.FinantialDataDic.end())
        return it->second.name;
      break;
    case Catalogue::Treasure:
      if (auto it = data.SafeBoxDataDic.find(index); it != data.SafeBoxDataDic.end())
        return it->second.name;
      break;
  }
  return {};
}

// What level `level` (counted from 1) of a row cost.
std::string PriceOf(const GameManager& gm, Catalogue c, int index, int level) {
  switch (c) {
    case Catalogue::Business: {
      const auto& dic = gm.ReadingData()->BusinessDataDic;
      auto it = dic.find(index);
      // Prices are stored from position 0 while levels count from 1, so level 1 is at position 0.
      // A level outside the table gives an empty price instead of a read past its end.
      if (it == dic.end() || level < 1 || level > PlayerBusinessData::kMaxLevel) return {};
      return it->second._price[level - 1];
    }
    case Catalogue::Financial:
      return gm.PlayerFinantialData()->Price(index, level - 1);
    case Catalogue::Treasure:
      return gm.PlayerSafeBoxData()->Price(index, level - 1);
  }
  return {};
}

// A row without a lock node counts as open, and so does one whose lock has been switched off.
bool Locked(const UpgradeRow& row) {
  Node* lock = row.lock.Get();
  return lock && lock->activeSelf();
}

}  // namespace

// The report groups and numbers purchases by these exact words, so a change here has to be made
// there as well.
const char* CatalogueName(Catalogue catalogue) {
  switch (catalogue) {
    case Catalogue::Business:
      return "business";
    case Catalogue::Financial:
      return "financial";
    case Catalogue::Treasure:
      return "treasure";
  }
  return "business";
}

double SimRecord::Seconds(long frame) { return frame * GameHost::kFrameSeconds; }

void SimRecord::AfterFrame(long frame, SimulatedAdSdk& ads) {
  // A video stays on screen for many frames but is counted once, on the first frame its overlay is
  // there. The count is raised before the sample below is taken, so a row of the same frame
  // includes it.
  const bool showing = ads.rewardedOverlay() != nullptr;
  if (showing && !adShowing_) {
    ++ads_;
    Event(frame, "ad", "rewarded video");
  }
  adShowing_ = showing;
  if (frame % kSampleFrames == 0) timeline_.push_back(Sample(frame));
}

void SimRecord::Finish(long frame) {
  // Picks up purchases made since the last look, which would otherwise be missing from the events.
  LookAtUpgrades(frame);
  // The end state gets its own row unless AfterFrame already sampled this frame. With 600 frames
  // between samples, a run ending at frame 1000 gets an extra row and one ending at 1200 does not.
  if (timeline_.empty() || frame % kSampleFrames != 0) timeline_.push_back(Sample(frame));
}

// Works by comparison, so the game needs no hook for purchases. An event carries the frame of the
// look, not of the purchase itself, and its balance is the one at that moment.
void SimRecord::LookAtUpgrades(long frame) {
  const GameManager* gm = GameManager::instance;
  if (!gm) return;
  for (int k = 0; k < kCatalogues; ++k) {
    const Catalogue c = static_cast<Catalogue>(k);
    const Line line = LineOf(*gm, c);
    for (const auto& [index, level] : *line.levels) {
      int& known = levels_[k][index];
      // The first look only stores the levels, so what the player already owned at the start is
      // not recorded as bought.
      if (upgradesSeen_) {
        // One event for each level gained: going from 2 to 4 gives events for levels 3 and 4, each
        // with its own price but the same time and balance.
        for (int l = known + 1; l <= level; ++l) {
          SimEvent e;
          e.seconds = Seconds(frame);
          e.kind = "purchase";
          e.catalogue = CatalogueName(c);
          e.index = index;
          e.name = NameOf(*gm, c, index);
          e.level = l;
          e.price = PriceOf(*gm, c, index, l);
          e.balance = gm->ScoreControl()->ScoreNum();
          events_.push_back(std::move(e));
        }
      }
      known = level;
    }
    for (const auto& [index, row] : *line.rows) {
      const bool locked = Locked(row);
      // try_emplace stores the state of a row seen for the first time and leaves a known one
      // alone. An unlock is recorded only when a known row goes from locked to open, so rows that
      // are open from the start give no event.
      auto [it, fresh] = locked_[k].try_emplace(index, locked);
      if (!fresh && it->second && !locked) {
        SimEvent e;
        e.seconds = Seconds(frame);
        e.kind = "unlock";
        e.catalogue = CatalogueName(c);
        e.index = index;
        e.name = NameOf(*gm, c, index);
        e.balance = gm->ScoreControl()->ScoreNum();
        events_.push_back(std::move(e));
      }
      it->second = locked;
    }
  }
  // Set after all catalogues have been stored, and not reached while there is no game, so the
  // first look with a game is the one that sets the starting point.
  upgradesSeen_ = true;
}

void SimRecord::Popup(long frame, const std::string& what) {
  ++popups_;
  Event(frame, "popup", what);
}

void SimRecord::Event(long frame, std::string kind, std::string name) {
  SimEvent e;
  e.seconds = Seconds(frame);
  e.kind = std::move(kind);
  e.name = std::move(name);
  // Without a game the event is still recorded, just without a balance.
  if (const GameManager* gm = GameManager::instance) e.balance = gm->ScoreControl()->ScoreNum();
  events_.push_back(std::move(e));
}

// Time and counters are filled before the game is looked up, so a row exists even without one; its
// other fields then keep their initial values.
TimelineRow SimRecord::Sample(long frame) const {
  TimelineRow row;
  row.seconds = Seconds(frame);
  row.popups = popups_;
  row.ads = ads_;
  const GameManager* gm = GameManager::instance;
  if (!gm) return row;
  const ScoreControl& score = *gm->ScoreControl();
  row.balance = score.ScoreNum();
  row.tapMoney = score.TapMoney();
  row.income = score.IncreasePerSecond();
  row.safeBox = gm->SafeBoxView()->Current();
  for (int k = 0; k < kCatalogues; ++k) {
    // Adds up the levels of all rows in a catalogue: rows at levels 3 and 2 give 5.
    for (const auto& [index, level] : *LineOf(*gm, static_cast<Catalogue>(k)).levels)
      row.levels[k] += level;
  }
  if (CashOutExternalManager* door = CashOutExternalManager::instance) {
    // The position in kWallets is the position in the row, which the CSV header and the summary
    // rely on.
    for (size_t w = 0; w < kWallets.size(); ++w) row.wallets[w] = door->GetCashAmount(kWallets[w]);
  }
  return row;
}

}  // namespace bs
