// The prize wheel and the prize bubbles of the prize screen. Neither hands out the devices it
// shows: a device pays prize points of the prize wallet, whatever the service decides.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "cashout/core/CashOutEvent.h"
#include "cashout/core/CashOutManager.h"
#include "cashout/core/CashOutManagerSupport.h"
#include "cashout/core/DayText.h"
#include "game/GameManager.h"
#include "platform/engine/Random.h"

namespace bs {

using namespace cashout_manager;

namespace {

constexpr int kPrizeSpinSegments = 8;
constexpr std::string_view kSpinScenes = "Prize Luck Spin";
constexpr std::string_view kSpinPosition = "SpinBtn";

}  // namespace

int CashOutManager::RandomPrizeLuckSpinAward() {
  return GameManager::Rng().Range(0, kPrizeSpinSegments);
}

void CashOutManager::PrizeLuckSpinBtnEvent(Callback successCallback, Callback failCallback1,
                                           Callback fail2Callback2) {
  DataManager& data = Data();
  if (!data.IsPrizeFreeSpin()) {
    ShowRewardAd(kSpinScenes, kSpinPosition, std::move(successCallback), std::move(failCallback1),
                 std::move(fail2Callback2));
    return;
  }
  Prefs().SetString(DataNames::Data_PrizeLuckSpinDaily, DayText::Format(data.NowDateTime()));
  data.UpdatePrizeFreeSpin();
  if (successCallback) successCallback();
}

void CashOutManager::GetPrizeSpinAward(int index) {
  const std::vector<std::string>& names = Data().PrizeSpinNames();
  const std::string name =
      index >= 0 && index < static_cast<int>(names.size()) ? names[static_cast<size_t>(index)] : "";
  if (name == kPayPal) {
    OpenReceiveView(kPayPal, CashOutEvent::PuzzlePP1);
  } else if (name == kAmazon) {
    OpenReceiveView(kAmazon, CashOutEvent::PuzzleAM1);
  } else {
    OpenReceiveView(kIPhone12, CashOutEvent::PuzzleiP1);
  }
}

int CashOutManager::RandomAwardOfPrizeBubble(const std::vector<int>& indexs) {
  const int kinds = static_cast<int>(Data().PrizesBubbleImgs().size());
  // Drawing again and again until a free kind comes up would never end once every kind shows.
  bool anyFree = false;
  for (int kind = 0; kind < kinds && !anyFree; ++kind)
    anyFree = std::find(indexs.begin(), indexs.end(), kind) == indexs.end();
  if (!anyFree) return -1;
  Random& random = GameManager::Rng();
  for (;;) {
    const int kind = random.Range(0, kinds);
    if (std::find(indexs.begin(), indexs.end(), kind) == indexs.end()) return kind;
  }
}

void CashOutManager::GetAwardOfPrizeBubble(int index) {
  if (index == 1) {
    OpenReceiveView(kAmazon, CashOutEvent::BubbleAM);
    Log::Info("Prize Bubble P2");
  } else if (index == 0) {
    OpenReceiveView(kPayPal, CashOutEvent::BubblePP);
    Log::Info("Prize Bubble P1");
  } else {
    OpenReceiveView(kIPhone12, CashOutEvent::MasterCardiP);
    Log::Info("Prize Bubble P4");
  }
}

}  // namespace bs
