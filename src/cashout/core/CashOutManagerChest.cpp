// The countdown chest: its two timers and its reward. The button only shows what these decide.
#include <string>
#include <vector>

#include "cashout/core/CashOutManager.h"
#include "cashout/core/CashOutManagerSupport.h"
#include "cashout/core/CountdownChestTarget.h"

namespace bs {

using namespace cashout_manager;

namespace {

constexpr std::string_view kChestScenes = "CountdownChest";
constexpr std::string_view kChestPosition = "CountdownChest";

}  // namespace

CountdownChestTarget* CashOutManager::CountdownChest() const {
  Node* node = countdownChestBtn.Get();
  return node ? node->GetComponent<CountdownChestTarget>() : nullptr;
}

void CashOutManager::SetCountdownChest(Node* obj) {
  CountdownChestTarget* chest = obj ? obj->GetComponent<CountdownChestTarget>() : nullptr;
  if (!chest) return;
  countdownChestBtn = obj;
  chest->Close();
}

void CashOutManager::ResetCountdownChestTimes() {
  DataManager& data = Data();
  data.CountdownChestValidRemainingTime(static_cast<float>(data.CountdownChestValidTime()));
  data.CountdownChestCDRemainingTime(static_cast<float>(data.CountdownChestCDTime()));
}

void CashOutManager::UpdateCountdownChest(double deltaTime) {
  CountdownChestTarget* chest = CountdownChest();
  DataManager& data = Data();
  if (!chest || !data.IsInitCountdownChestData()) return;
  const float dt = static_cast<float>(deltaTime);
  if (chest->IsShowing() && !isPauseCountdownChest) {
    data.CountdownChestValidRemainingTime(data.CountdownChestValidRemainingTime() - dt);
    if (data.CountdownChestValidRemainingTime() <= 0) {
      // The offer is lost; the award stays the same for the next one.
      ResetCountdownChestTimes();
      chest->Close();
    }
  }
  if (!chest->IsShowing() && data.CashOutBool) {
    data.CountdownChestCDRemainingTime(data.CountdownChestCDRemainingTime() - dt);
    if (data.CountdownChestCDRemainingTime() <= 0) {
      ResetCountdownChestTimes();
      chest->Open();
    }
  }
}

void CashOutManager::CountdownChestTaken(int index) {
  isPauseCountdownChest = false;
  DataManager& data = Data();
  data.CountdownChestValidRemainingTime(static_cast<float>(data.CountdownChestValidTime()));
  if (CountdownChestTarget* chest = CountdownChest()) chest->Close();
  Prefs().SetInt(DataNames::Data_CountdownChestIndex, index + 1);
  data.UpdateCountdownChestIndex();
}

void CashOutManager::GetCountdownChestAward() {
  isPauseCountdownChest = true;
  DataManager& data = Data();
  const std::vector<std::string> awards = data.CountdownChestAwards();
  const std::vector<std::string> events = data.CountdownChestAwardsEvent();
  const int k = data.CountdownChestIndex();
  // A popup the service refuses, or one dropped because another reward is showing, answers as
  // declined: the chest stays offered and its countdown goes on.
  Callback resume = Guarded([this] { isPauseCountdownChest = false; });

  if (data.IsFreeCountdownChest()) {
    OpenReceiveView(data.CountdownChestFreeAward(), data.CountdownChestFreeAwardEvent(),
                    Guarded([this, k] {
                      Prefs().SetInt(DataNames::Data_IsFreeCountdownChest, 1);
                      CountdownChestTaken(k);
                    }),
                    resume);
    return;
  }
  const size_t at = static_cast<size_t>(k);
  if (at >= awards.size() || at >= events.size()) {
    // A table whose two rows differ in length would otherwise leave the chest paused for good.
    Log::Warning(
        FormatIndexed("CashOutManager: chest {0} has no award or no event in the tuning table",
                      {std::to_string(k)}));
    isPauseCountdownChest = false;
    return;
  }
  Callback regular = Guarded([this, award = awards[at], event = events[at], k, resume] {
    OpenReceiveView(award, event, Guarded([this, k] { CountdownChestTaken(k); }), resume);
  });
  if (data.CountdownChestIsAdBeforeReceive()) {
    ShowRewardAd(kChestScenes, kChestPosition, regular, resume, resume);
  } else {
    regular();
  }
}

}  // namespace bs
