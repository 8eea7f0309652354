/*
 * Shows one order as a row whose look follows its stage. Init binds the widgets, gives the record
 * to ShowOrder and then dresses the header for the order's wallet. The Init..._stage overrides
 * each set up one stage: its amount text, its progress fill and the blocks that are on or off. In
 * stages One and Two, Update runs on from there, checking the stage and then rewriting the
 * countdown. The stage code and the header all read the shared cashOutItemInfo, so that record
 * must be in place before any of them runs.
 */
#include "cashout/screens/CurrencyBtn.h"

#include <algorithm>

#include "cashout/core/DataManager.h"
#include "cashout/screens/ScreenSupport.h"
#include "platform/engine/Button.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"

namespace bs {

BS_REGISTER_COMPONENT(CurrencyBtn)

// Collapsed (stage Zero) and expanded (later stages) row heights.
CurrencyBtn::CurrencyBtn() : OrderRow({400, 865}) {
  // Each key is spelled like the field it stands for. The fields are still null at this point, and
  // Init calls Bind before it touches any of them.
  widgets.Add("languageImage1", languageImage1);
  widgets.Add("languageImage2", languageImage2);
  widgets.Add("languageText1", languageText1);
  widgets.Add("zero_stageRdmItemValueText", zero_stageRdmItemValueText);
  widgets.Add("one_stageRdmItemValueText", one_stageRdmItemValueText);
  widgets.Add("oneStagePanel", oneStagePanel);
  widgets.Add("twoStagePanel", twoStagePanel);
  widgets.Add("fourStagePanel", fourStagePanel);
  widgets.Add("oneAndTwoStageTopPanel", oneAndTwoStageTopPanel);
  widgets.Add("threeStagePanel", threeStagePanel);
  widgets.Add("threeStageTopPanel", threeStageTopPanel);
  widgets.Add("threeStageRdmItemValueText", threeStageRdmItemValueText);
}

void CurrencyBtn::Update() {
  // Stages Zero, Three and Four have no countdown, so their rows do no work per frame. CheckStage
  // goes first because it may move the order on; UpdateCountdownText then tests the stage again
  // and writes nothing if the order has left One and Two.
  if (cashOutItemInfo.currentStage != 1 && cashOutItemInfo.currentStage != 2) return;
  CheckStage();
  UpdateCountdownText();
}

void CurrencyBtn::Init(const CashOutItemInfo& data) {
  Bind();
  // Has to come before the header code, which compares cashOutItemInfo and not `data`.
  ShowOrder(data);

  // `set` is the picture folder and `name` the text key of the wallet. Both stay empty unless one
  // of the three names matches. The P5 wallet takes its pictures from "P3/", so the folder can't
  // be derived from the constant's name.
  std::string_view set, name;
  if (cashOutItemInfo.currencyName == cashout::DataManager::P1Name) {
    set = "P1/";
    name = "CASH WALLET";
  }
  if (cashOutItemInfo.currencyName == cashout::DataManager::P2Name) {
    set = "P2/";
    name = "GIFT WALLET";
  }
  if (cashOutItemInfo.currencyName == cashout::DataManager::P5Name) {
    set = "P3/";
    name = "COIN WALLET";
  }
  // An unknown currency keeps the template's header; the order itself has already been shown by
  // ShowOrder.
  if (set.empty()) return;
  if (languageText1) languageText1->text = ScreenSupport::Localised(name);
  // For the P1 wallet this asks for "P1/PaypalTop2". The copy to std::string is needed because a
  // string_view can't be joined with +.
  if (languageImage1) languageImage1->sprite = ScreenSupport::Img(std::string(set) + "PaypalTop2");
  if (languageImage2) languageImage2->sprite = ScreenSupport::Img(std::string(set) + "PaypalTop4");
}

void CurrencyBtn::InitZero_stage() {
  ScreenSupport::SetText(zero_stageRdmItemValueText,
                         AmountText(cashOutItemInfo.currencyName, cashOutItemInfo.amount));
  // The collapsed row uses none of the six panels, so all go off, including those left on by a
  // later stage if the row is used again.
  ShowStagePanels(false, false, false, false, false, false);
  ScreenSupport::Show(zero_stageObject, true);
  ScreenSupport::Show(one_stageObject, false);
  ScreenSupport::Show(three_stageObject, false);
  ScreenSupport::Show(four_stageObject, false);
}

void CurrencyBtn::InitOne_stage() {
  ScreenSupport::SetText(one_stageRdmItemValueText,
                         AmountText(cashOutItemInfo.currencyName, cashOutItemInfo.amount));
  // The bar moves a quarter per stage: 0.25 in One, 0.5 in Two, 0.75 in Three and full in Four.
  ScreenSupport::SetFill(stageProgressBar, 0.25f);
  ShowVideoProgress(cashOutItemInfo.one_stageTarget,
                    "You must watch more * videos to active order");
  ScreenSupport::Show(one_stageCountdownText, true);
  ScreenSupport::Show(videoTipsText, true);
  ScreenSupport::Show(two_stageCountdownText, false);
  ScreenSupport::Show(one_stageObject, true);
  ScreenSupport::Show(zero_stageObject, false);
  ScreenSupport::Show(three_stageObject, false);
  ScreenSupport::Show(four_stageObject, false);
  ShowStagePanels(true, false, false, true, false, false);
  // Writes the time at once, so the row doesn't show old text until the next Update. It picks the
  // text by currentStage, which must already be 1 here.
  UpdateCountdownText();
}

void CurrencyBtn::InitTwo_stage() {
  ScreenSupport::SetText(one_stageRdmItemValueText,
                         AmountText(cashOutItemInfo.currencyName, cashOutItemInfo.amount));
  ScreenSupport::SetFill(stageProgressBar, 0.5f);
  ShowVideoProgress(cashOutItemInfo.two_stageTarget,
                    "Watch * videos to apply directly without waiting");
  ScreenSupport::Show(two_stageCountdownText, true);
  ScreenSupport::Show(videoTipsText, true);
  ScreenSupport::Show(one_stageCountdownText, false);
  // Stage Two has no body of its own: it reuses one_stageObject and its amount text, and differs
  // in the panel, the countdown text and the video target.
  ScreenSupport::Show(one_stageObject, true);
  ScreenSupport::Show(zero_stageObject, false);
  ScreenSupport::Show(three_stageObject, false);
  ScreenSupport::Show(four_stageObject, false);
  ShowStagePanels(false, true, false, true, false, false);
  UpdateCountdownText();
}

void CurrencyBtn::InitThree_stage() {
  ScreenSupport::SetFill(stageProgressBar, 0.75f);
  ScreenSupport::SetText(threeStageRdmItemValueText,
                         AmountText(cashOutItemInfo.currencyName, cashOutItemInfo.amount));
  ScreenSupport::Show(threeStagePanel, true);
  ScreenSupport::Show(threeStageTopPanel, true);
  ScreenSupport::Show(oneStagePanel, false);
  ScreenSupport::Show(twoStagePanel, false);
  ScreenSupport::Show(oneAndTwoStageTopPanel, false);
  ScreenSupport::Show(three_stageObject, false);
  ScreenSupport::Show(four_stageObject, false);
}

void CurrencyBtn::InitFour_stage() {
  ScreenSupport::SetFill(stageProgressBar, 1.0f);
  ScreenSupport::Show(videoTipsText, false);
  ScreenSupport::SetText(one_stageRdmItemValueText,
                         AmountText(cashOutItemInfo.currencyName, cashOutItemInfo.amount));
  ScreenSupport::Show(one_stageCountdownText, false);
  ScreenSupport::Show(two_stageCountdownText, false);
  // Hides the bar's parent and not just the bar, so whatever is grouped with it under that node
  // goes too.
  if (videosProgressBar) ScreenSupport::Show(videosProgressBar->node()->parent(), false);
  ScreenSupport::Show(one_stageObject, true);
  ScreenSupport::Show(four_stageObject, true);
  ScreenSupport::Show(zero_stageObject, false);
  ScreenSupport::Show(three_stageObject, false);
  ShowStagePanels(false, false, false, true, false, false);
}

// Six bools in a row are easy to swap without a compile error. Note the order: `four` is third,
// ahead of `oneAndTwoTop` and `three`.
void CurrencyBtn::ShowStagePanels(bool one, bool two, bool four, bool oneAndTwoTop, bool three,
                                  bool threeTop) {
  ScreenSupport::Show(oneStagePanel, one);
  ScreenSupport::Show(twoStagePanel, two);
  ScreenSupport::Show(fourStagePanel, four);
  ScreenSupport::Show(oneAndTwoStageTopPanel, oneAndTwoTop);
  ScreenSupport::Show(threeStagePanel, three);
  ScreenSupport::Show(threeStageTopPanel, threeTop);
}

void CurrencyBtn::UpdateCountdownText() {
  const std::int64_t now = cashout::DataManager::Instance()->CurrentTimestamp();
  // Time left is entry time plus allowed time minus now. An order that entered at 1000 with 3600
  // seconds allowed has 3000 left at 1600, which FormatTime writes as "00h50m00s". The result goes
  // negative once the time is up.
  if (cashOutItemInfo.currentStage == 1) {
    const std::int64_t remaining =
        cashOutItemInfo.enterStageStamp + cashOutItemInfo.one_stageValidTime - now;
    ScreenSupport::SetText(one_stageCountdownText, ScreenSupport::DeliveryTimeText(remaining));
  } else if (cashOutItemInfo.currentStage == 2) {
    const std::int64_t remaining =
        cashOutItemInfo.enterStageStamp + cashOutItemInfo.two_stageValidTime - now;
    // kTimeColor goes in front of the time and the closing tag after it, so the two have to be
    // changed together.
    ScreenSupport::SetText(two_stageCountdownText,
                           std::string(kTimeColor) + FormatTime(remaining) + "</color>");
  }
}

std::string CurrencyBtn::FormatTime(std::int64_t seconds) {
  return ScreenSupport::HoursMinutesSeconds(seconds, "h", "m", "s");
}

std::string CurrencyBtn::AmountText(std::string_view currencyName, double amount) {
  // Bitcoin divides into 100,000,000 units, hence the 8 decimals: 0.1 reads "0.10000000". Other
  // currencies go through Cash.
  if (currencyName == cashout::DataManager::P5Name) return ScreenSupport::Fixed(amount, 8);
  return ScreenSupport::Cash(amount);
}

}  // namespace bs
