#pragma once

#include "game/BoostView.h"

namespace bs {

// The double boost: a rewarded video doubles every swipe for 60 seconds.
class FlashTwiceView : public BoostView {
 public:
  static constexpr int kSeconds = 60;

  FlashTwiceView() { _time = kSeconds; }

  // The get button.
  void OpenFlashTwice() { RequestAd(); }
  void StarFlashTwice() { StartStep(); }
  void CloseFlashTwice();

 protected:
  int BoostSeconds() const override { return kSeconds; }
  int DayMission() const override { return 1; }
  // The label runs 60S .. 01S; the boost ends at the tick that finds nothing left.
  bool CountDownOver() const override { return _time <= 0; }
  void TurnOn() override;
  void TurnOff() override { CloseFlashTwice(); }
};

}  // namespace bs
