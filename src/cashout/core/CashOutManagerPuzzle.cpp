/*
 * Moves a puzzle item through its stages: a piece paid for by a rewarded video or with diamonds
 * raises the count and restarts the cooldown, the last piece sets stage 1, redeeming sets stage 2
 * and receiving sets stage 3. Both ways of buying meet in TakePuzzlePiece. Each step writes the
 * preferences first and then has the data store update the item.
 */
#include <string>

#include "cashout/core/CashOutManager.h"
#include "cashout/core/CashOutManagerSupport.h"
#include "cashout/core/LayerNames.h"
#include "cashout/core/WindowNames.h"

namespace bs {

using namespace cashout_manager;

namespace {

// Ad placement of the piece buy panel's video button.
constexpr std::string_view kPuzzleAdScenes = "CollectingDebris";
constexpr std::string_view kPuzzleAdPosition = "BuyBtn";

// The item's own keys: its name + suffix.
std::string ItemKey(const CollectingDebrisItemInfo& info, std::string_view suffix) {
  return Key(info.name, suffix);
}

// Call this after the preferences are written, so that the update of this group and index can find
// the new values.
void Rebuild(const CollectingDebrisItemInfo& info) {
  Data().UpdateCollectingDebrisItemInfo(info.whichGroup, info.groupIndex);
}

void StoreStage(const CollectingDebrisItemInfo& info, int stage) {
  Prefs().SetInt(ItemKey(info, DataNames::Data_CollectingDebrisItemStageIndex), stage);
}

}  // namespace

void CashOutManager::OpenCollectingDebrisView() {
  Open(WindowNames::CollectingDebrisView, LayerNames::NormalLayer);
}

// Measures against the data store's timestamp: a piece taken at 1000 with a cooldown of 300 gives
// true from 1300 on.
bool CashOutManager::CheckCollectingDebrisClaimBtn(const CollectingDebrisItemInfo& info) {
  return Data().CurrentTimestamp() - info.puzzleEnterCDStamp >= info.claimPuzzleCD;
}

// The new count is worked out from the record handed in, not read from the store, so the record
// must be up to date.
void CashOutManager::TakePuzzlePiece(const CollectingDebrisItemInfo& info,
                                     const Callback& successCallback) {
  const int count = info.puzzleCount + 1;
  PreferenceStore& prefs = Prefs();
  prefs.SetInt(ItemKey(info, DataNames::Data_CollectingDebrisPuzzleCount), count);
  StoreStamp(ItemKey(info, DataNames::Data_CollectingDebrisPuzzleEnterCDStamp),
               Data().CurrentTimestamp());
  // With a target of 5, the piece that turns 4 into 5 completes the item; this must precede
  // Rebuild so that the stage is included.
  if (count >= info.puzzleTarget) StoreStage(info, 1);
  Rebuild(info);
  if (successCallback) successCallback();
}

void CashOutManager::CollectingDebrisADBuyBtnEvent(const CollectingDebrisItemInfo& info,
                                                   Callback successCallback) {
  // A skipped video, or none, gives no piece.
  ShowRewardAd(kPuzzleAdScenes, kPuzzleAdPosition,
               Guarded([this, info, successCallback = std::move(successCallback)] {
                 // The item and the callback live inside the closure, so the caller's reference
                 // need not outlast the video.
                 TakePuzzlePiece(info, successCallback);
               }),
               {}, {});
}

void CashOutManager::CollectingDebrisDiamondBuyBtnEvent(const CollectingDebrisItemInfo& info,
                                                        Callback successCallback) {
  // Payment comes first: a refused one leaves count and cooldown alone and the callback silent.
  if (!SubCash(kDiamond, info.diamondCost)) return;
  TakePuzzlePiece(info, successCallback);
}

void CashOutManager::CollectingDebrisRedeemBtnEvent(const CollectingDebrisItemInfo& info,
                                                    std::string_view palyerID) {
  // Without an ID the item keeps its stage and no task time starts.
  if (palyerID.empty()) return;
  StoreStage(info, 2);
  StoreStamp(ItemKey(info, DataNames::Data_CollectingDebrisTwo_stageEnterCDStamp),
                 Data().CurrentTimestamp());
  Rebuild(info);
}

void CashOutManager::CollectingDebrisGetBtnEvent(const CollectingDebrisItemInfo& info) {
  StoreStage(info, 3);
  Rebuild(info);
}

}  // namespace bs
