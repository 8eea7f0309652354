#include "cashout/screens/CurrencyBtn.h"

#include <algorithm>

#include "cashout/core/CashOutManager.h"
#include "cashout/core/DataManager.h"
#include "cashout/screens/ScreenSupport.h"
#include "platform/engine/Button.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"

namespace bs {

BS_REGISTER_COMPONENT(CurrencyBtn)

namespace {

void Show(Node* n, bool visible) {
  if (n) n->SetActive(visible);
}

template <class W>
void Show(W* widget, bool visible) {
  if (widget) widget->node()->SetActive(visible);
}

void SetText(Text* t, std::string value) {
  if (t) t->text = std::move(value);
}

void SetFill(Image* image, float amount) {
  if (image) image->SetFillAmount(amount);
}

std::string TwoDigits(int value) {
  std::string s = std::to_string(value);
  return s.size() < 2 ? "0" + s : s;
}

}  // namespace

void CurrencyBtn::Configure(Properties& p) {
  p.Get("languageImage1", languageImage1Ref_);
  p.Get("languageImage2", languageImage2Ref_);
  p.Get("languageText1", languageText1Ref_);
  p.Get("zero_stageObject", zero_stageObjectRef_);
  p.Get("zero_stageBtn", zero_stageBtnRef_);
  p.Get("zero_stageRdmItemValueText", zero_stageRdmItemValueTextRef_);
  p.Get("one_stageObject", one_stageObjectRef_);
  p.Get("one_stageRdmItemValueText", one_stageRdmItemValueTextRef_);
  p.Get("videoTipsText", videoTipsTextRef_);
  p.Get("stageProgressBar", stageProgressBarRef_);
  p.Get("videosProgressBar", videosProgressBarRef_);
  p.Get("videosProgressBarText", videosProgressBarTextRef_);
  p.Get("one_stageCountdownText", one_stageCountdownTextRef_);
  p.Get("two_stageCountdownText", two_stageCountdownTextRef_);
  p.Get("watchVideosTipsText", watchVideosTipsTextRef_);
  p.Get("oneStagePanel", oneStagePanelRef_);
  p.Get("twoStagePanel", twoStagePanelRef_);
  p.Get("fourStagePanel", fourStagePanelRef_);
  p.Get("oneAndTwoStageTopPanel", oneAndTwoStageTopPanelRef_);
  p.Get("threeStagePanel", threeStagePanelRef_);
  p.Get("threeStageTopPanel", threeStageTopPanelRef_);
  p.Get("threeStageRdmItemValueText", threeStageRdmItemValueTextRef_);
  p.Get("three_stageObject", three_stageObjectRef_);
  p.Get("three_stageCountdownText", three_stageCountdownTextRef_);
  p.Get("three_stageButton_1", three_stageButton_1Ref_);
  p.Get("three_stageButton_2", three_stageButton_2Ref_);
  p.Get("three_stageButton_2_VideoText", three_stageButton_2_VideoTextRef_);
  p.Get("three_stageButton_1_CDText", three_stageButton_1_CDTextRef_);
  p.Get("three_stageButton_2_CDText", three_stageButton_2_CDTextRef_);
  p.Get("four_stageObject", four_stageObjectRef_);
}

void CurrencyBtn::Awake() { Bind(); }

void CurrencyBtn::Bind() {
  if (bound_) return;
  bound_ = true;
  rectTransform = node();
  languageImage1 = ScreenSupport::ComponentOf<Image>(languageImage1Ref_);
  languageImage2 = ScreenSupport::ComponentOf<Image>(languageImage2Ref_);
  languageText1 = ScreenSupport::ComponentOf<Text>(languageText1Ref_);
  zero_stageObject = zero_stageObjectRef_.Get();
  zero_stageBtn = ScreenSupport::ComponentOf<Button>(zero_stageBtnRef_);
  zero_stageRdmItemValueText = ScreenSupport::ComponentOf<Text>(zero_stageRdmItemValueTextRef_);
  one_stageObject = one_stageObjectRef_.Get();
  one_stageRdmItemValueText = ScreenSupport::ComponentOf<Text>(one_stageRdmItemValueTextRef_);
  videoTipsText = ScreenSupport::ComponentOf<Text>(videoTipsTextRef_);
  stageProgressBar = ScreenSupport::ComponentOf<Image>(stageProgressBarRef_);
  videosProgressBar = ScreenSupport::ComponentOf<Image>(videosProgressBarRef_);
  videosProgressBarText = ScreenSupport::ComponentOf<Text>(videosProgressBarTextRef_);
  one_stageCountdownText = ScreenSupport::ComponentOf<Text>(one_stageCountdownTextRef_);
  two_stageCountdownText = ScreenSupport::ComponentOf<Text>(two_stageCountdownTextRef_);
  watchVideosTipsText = ScreenSupport::ComponentOf<Text>(watchVideosTipsTextRef_);
  oneStagePanel = oneStagePanelRef_.Get();
  twoStagePanel = twoStagePanelRef_.Get();
  fourStagePanel = fourStagePanelRef_.Get();
  oneAndTwoStageTopPanel = oneAndTwoStageTopPanelRef_.Get();
  threeStagePanel = threeStagePanelRef_.Get();
  threeStageTopPanel = threeStageTopPanelRef_.Get();
  threeStageRdmItemValueText = ScreenSupport::ComponentOf<Text>(threeStageRdmItemValueTextRef_);
  three_stageObject = three_stageObjectRef_.Get();
  three_stageCountdownText = ScreenSupport::ComponentOf<Text>(three_stageCountdownTextRef_);
  three_stageButton_1 = ScreenSupport::ComponentOf<Button>(three_stageButton_1Ref_);
  three_stageButton_2 = ScreenSupport::ComponentOf<Button>(three_stageButton_2Ref_);
  three_stageButton_2_VideoText =
      ScreenSupport::ComponentOf<Text>(three_stageButton_2_VideoTextRef_);
  three_stageButton_1_CDText = ScreenSupport::ComponentOf<Text>(three_stageButton_1_CDTextRef_);
  three_stageButton_2_CDText = ScreenSupport::ComponentOf<Text>(three_stageButton_2_CDTextRef_);
  four_stageObject = four_stageObjectRef_.Get();

  if (zero_stageBtn) zero_stageBtn->onClick.AddListener([this] { Zero_stageBtnEvent(); }, Life());
  const auto speedUp = [this](int button) {
    if (CashOutManager* manager = CashOutManager::Instance())
      manager->CashOutItemThree_stageButtonEvent(button, cashOutItemInfo);
  };
  if (three_stageButton_1)
    three_stageButton_1->onClick.AddListener([speedUp] { speedUp(1); }, Life());
  if (three_stageButton_2)
    three_stageButton_2->onClick.AddListener([speedUp] { speedUp(2); }, Life());
}

void CurrencyBtn::Update() {
  if (cashOutItemInfo.currentStage != 1 && cashOutItemInfo.currentStage != 2) return;
  // The check rebuilds the record when the order moves; the list hands the new record back to
  // this row (Init) before the countdown is written.
  if (CashOutManager* manager = CashOutManager::Instance())
    manager->CheckCashOutItemStage(cashOutItemInfo);
  UpdateCountdownText();
}

void CurrencyBtn::Init(const CashOutItemInfo& data) {
  Bind();
  cashOutItemInfo = data;
  if (rectTransform) {
    const float height =
        cashOutItemInfo.currentStage == 0 ? cashOutItemHeight[0] : cashOutItemHeight[1];
    rectTransform->SetSize({rectTransform->size().x, height});
  }
  switch (cashOutItemInfo.currentStage) {
    case 0:
      InitZero_stage();
      break;
    case 1:
      InitOne_stage();
      break;
    case 2:
      InitTwo_stage();
      break;
    case 3:
      InitThree_stage();
      break;
    case 4:
      InitFour_stage();
      break;
    default:
      break;
  }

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
  if (set.empty()) return;
  if (languageText1) languageText1->text = ScreenSupport::Localised(name);
  if (languageImage1) languageImage1->sprite = ScreenSupport::Img(std::string(set) + "PaypalTop2");
  if (languageImage2) languageImage2->sprite = ScreenSupport::Img(std::string(set) + "PaypalTop4");
}

void CurrencyBtn::InitZero_stage() {
  SetText(zero_stageRdmItemValueText,
          AmountText(cashOutItemInfo.currencyName, cashOutItemInfo.amount));
  ShowStagePanels(false, false, false, false, false, false);
  Show(zero_stageObject, true);
  Show(one_stageObject, false);
  Show(three_stageObject, false);
  Show(four_stageObject, false);
}

void CurrencyBtn::ShowVideoProgress(int target, std::string_view tipsKey) {
  const int ads = cashOutItemInfo.taskStageVideosCount;
  SetFill(videosProgressBar, target > 0 ? std::min(1.0f, static_cast<float>(ads) / target) : 1.0f);
  SetText(videosProgressBarText, std::to_string(ads) + "/" + std::to_string(target));
  SetText(videoTipsText,
          ScreenSupport::Localised(
              tipsKey, std::string(kTargetColor) + std::to_string(target) + "</color>"));
}

void CurrencyBtn::InitOne_stage() {
  SetText(one_stageRdmItemValueText,
          AmountText(cashOutItemInfo.currencyName, cashOutItemInfo.amount));
  SetFill(stageProgressBar, 0.25f);
  ShowVideoProgress(cashOutItemInfo.one_stageTarget,
                    "You must watch more * videos to active order");
  Show(one_stageCountdownText, true);
  Show(videoTipsText, true);
  Show(two_stageCountdownText, false);
  Show(one_stageObject, true);
  Show(zero_stageObject, false);
  Show(three_stageObject, false);
  Show(four_stageObject, false);
  ShowStagePanels(true, false, false, true, false, false);
  UpdateCountdownText();
}

void CurrencyBtn::InitTwo_stage() {
  SetText(one_stageRdmItemValueText,
          AmountText(cashOutItemInfo.currencyName, cashOutItemInfo.amount));
  SetFill(stageProgressBar, 0.5f);
  ShowVideoProgress(cashOutItemInfo.two_stageTarget,
                    "Watch * videos to apply directly without waiting");
  Show(two_stageCountdownText, true);
  Show(videoTipsText, true);
  Show(one_stageCountdownText, false);
  Show(one_stageObject, true);
  Show(zero_stageObject, false);
  Show(three_stageObject, false);
  Show(four_stageObject, false);
  ShowStagePanels(false, true, false, true, false, false);
  UpdateCountdownText();
}

void CurrencyBtn::InitThree_stage() {
  SetFill(stageProgressBar, 0.75f);
  SetText(threeStageRdmItemValueText,
          AmountText(cashOutItemInfo.currencyName, cashOutItemInfo.amount));
  Show(threeStagePanel, true);
  Show(threeStageTopPanel, true);
  Show(oneStagePanel, false);
  Show(twoStagePanel, false);
  Show(oneAndTwoStageTopPanel, false);
  Show(three_stageObject, false);
  Show(four_stageObject, false);
}

void CurrencyBtn::InitFour_stage() {
  SetFill(stageProgressBar, 1.0f);
  Show(videoTipsText, false);
  SetText(one_stageRdmItemValueText,
          AmountText(cashOutItemInfo.currencyName, cashOutItemInfo.amount));
  Show(one_stageCountdownText, false);
  Show(two_stageCountdownText, false);
  if (videosProgressBar) Show(videosProgressBar->node()->parent(), false);
  Show(one_stageObject, true);
  Show(four_stageObject, true);
  Show(zero_stageObject, false);
  Show(three_stageObject, false);
  ShowStagePanels(false, false, false, true, false, false);
}

void CurrencyBtn::ShowStagePanels(bool one, bool two, bool four, bool oneAndTwoTop, bool three,
                                  bool threeTop) {
  Show(oneStagePanel, one);
  Show(twoStagePanel, two);
  Show(fourStagePanel, four);
  Show(oneAndTwoStageTopPanel, oneAndTwoTop);
  Show(threeStagePanel, three);
  Show(threeStageTopPanel, threeTop);
}

void CurrencyBtn::Zero_stageBtnEvent() {
  if (CashOutManager* manager = CashOutManager::Instance())
    manager->CashOutItemEnterOne_stage(cashOutItemInfo.currencyName, cashOutItemInfo.index);
}

void CurrencyBtn::UpdateCountdownText() {
  const int now = cashout::DataManager::Instance()->CurrentTimestamp();
  if (cashOutItemInfo.currentStage == 1) {
    const int remaining =
        cashOutItemInfo.enterStageStamp + cashOutItemInfo.one_stageValidTime - now;
    SetText(one_stageCountdownText, ScreenSupport::Localised("Order Delivery Time:") +
                                        std::string(kTimeColor) + FormatTime(remaining) +
                                        "</color>");
  } else if (cashOutItemInfo.currentStage == 2) {
    const int remaining =
        cashOutItemInfo.enterStageStamp + cashOutItemInfo.two_stageValidTime - now;
    SetText(two_stageCountdownText, std::string(kTimeColor) + FormatTime(remaining) + "</color>");
  }
}

std::string CurrencyBtn::FormatTime(int seconds) {
  seconds = std::max(seconds, 0);
  return TwoDigits(seconds / 3600) + "h" + TwoDigits(seconds % 3600 / 60) + "m" +
         TwoDigits(seconds % 60) + "s";
}

std::string CurrencyBtn::AmountText(std::string_view currencyName, double amount) {
  if (currencyName == cashout::DataManager::P5Name) return ScreenSupport::Fixed(amount, 8);
  return ScreenSupport::Cash(amount);
}

}  // namespace bs
