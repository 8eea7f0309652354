#pragma once

#include "game/BoostView.h"

namespace bs {

// The auto boost: a rewarded video buys ten seconds of automatic swiping in the heating look.
// It cannot be opened during a frenzy.
class AutoView : public BoostView {
 public:
  static constexpr int kSeconds = 10;

  AutoView() { _time = kSeconds; }

  // Does nothing while the frenzy runs.
  void ShowView() override;
  // The get button.
  void OpenAuto() { RequestAd(); }
  void StarAuto() { StartStep(); }
  void CloseAuto();

 protected:
  int BoostSeconds() const override { return kSeconds; }
  int DayMission() const override { return 2; }
  // The label runs 10S .. 00S; the boost ends one tick later, once the swiping is over.
  bool CountDownOver() const override { return _time < 0; }
  void TurnOn() override;
  void TurnOff() override { CloseAuto(); }
};

}  // namespace bs
