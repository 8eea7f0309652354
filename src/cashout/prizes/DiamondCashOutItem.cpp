/*
 * Fills one diamond order row from its own copy of a record and shows the block of the order's
 * stage. Init binds the widgets if Awake has not done so yet, writes the pictures and amounts, and
 * has RunStage choose among the three stage methods. In stage 1 Update renews the countdown and
 * asks CashOutManager to check the order, while the redeem button passes the record and the typed
 * text to the same manager. The row never advances the stage itself; it shows a new one when Init
 * is called again.
 */
#include "cashout/prizes/DiamondCashOutItem.h"

#include <algorithm>

#include "cashout/core/CashOutManager.h"
#include "cashout/core/DataManager.h"
#include "cashout/screens/ScreenSupport.h"
#include "platform/engine/Button.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Image.h"
#include "platform/engine/InputField.h"
#include "platform/engine/Text.h"

namespace bs {

BS_REGISTER_COMPONENT(DiamondCashOutItem)

namespace {

void Paint(Text* t, const Color& color) {
  if (t) t->color = color;
}

// Group 2 with "RewardBg" gives "G2/RewardBg".
std::string GroupPicture(int group, std::string_view name) {
  return "G" + std::to_string(group) + "/" + std::string(name);
}

}  // namespace

// Each name is the template property that holds the widget's node path, so a name changed here
// must change in the template too.
DiamondCashOutItem::DiamondCashOutItem() {
  widgets_.Add("rewardBg", rewardBg);
  widgets_.Add("diamondText", diamondText);
  widgets_.Add("cashOutImage", cashOutImage);
  widgets_.Add("cashOutText", cashOutText);
  widgets_.Add("redeemBtnImage", redeemBtnImage);
  widgets_.Add("zero_stageObject", zero_stageObject);
  widgets_.Add("inputField", inputField);
  widgets_.Add("enterText1", enterText1);
  widgets_.Add("enterText2", enterText2);
  widgets_.Add("redeemBtn", redeemBtn);
  widgets_.Add("one_stageObject", one_stageObject);
  widgets_.Add("progressbar", progressbar);
  widgets_.Add("videoTipsText", videoTipsText);
  widgets_.Add("videoCountText", videoCountText);
  widgets_.Add("countdownText", countdownText);
  widgets_.Add("two_stageObject", two_stageObject);
}

void DiamondCashOutItem::Awake() { Bind(); }

void DiamondCashOutItem::Bind() {
  if (bound_) return;
  bound_ = true;
  widgets_.Bind();
  // Hooked here, once: a refreshed row still makes one request per press.
  if (redeemBtn) redeemBtn->onClick.AddListener([this] { Redeem(); }, Life());
}

void DiamondCashOutItem::Init(const DiamondItemInfo& info, std::string_view textColor) {
  Bind();
  diamondItemInfo = info;
  const int group = diamondItemInfo.whichGroup;
  if (rewardBg)
    if (SpritePtr picture = ScreenSupport::Img(GroupPicture(group, "RewardBg")))
      rewardBg->sprite = picture;
  // When no picture is found, the image keeps the one it has.
  if (cashOutImage)
    if (SpritePtr picture = ScreenSupport::Img(GroupPicture(group, "DiaReward"))) {
      cashOutImage->sprite = picture;
      // Takes the size from the sprite, so it has to follow the assignment above.
      cashOutImage->SetNativeSize();
    }
  ScreenSupport::SetText(diamondText, DoubleToStringAddComma(diamondItemInfo.amount));
  // An awardAmount of 1500 comes back as "1,500.00", is cut to "1,500" and shows as "+1,500". The
  // cut relies on the text always ending in a point and two digits.
  std::string delivered = DoubleToStringAddComma(diamondItemInfo.awardAmount);
  delivered.resize(delivered.size() - 3);  // the point and the two decimals
  ScreenSupport::SetText(cashOutText, "+" + delivered);

  ScreenSupport::RunStage<DiamondCashOutItem>(
      *this, diamondItemInfo.currentStage,
      {&DiamondCashOutItem::InitZero_stage, &DiamondCashOutItem::InitOne_stage,
       &DiamondCashOutItem::InitTwo_stage});

  const Color color = textColor == kBlack ? Color{0, 0, 0, 1} : Color{1, 1, 1, 1};
  Paint(enterText1, color);
  Paint(enterText2, color);
  // The label is found by position, as child 0 of the button's picture; Paint ignores a child that
  // has no Text.
  if (redeemBtnImage && redeemBtnImage->node()->childCount() > 0)
    Paint(redeemBtnImage->node()->child(0)->GetComponent<Text>(), color);
  Paint(diamondText, color);
  Paint(cashOutText, color);
}

// Hides every stage block other than the given one. A null block matches none, so the blocks that
// exist are all hidden.
void DiamondCashOutItem::ShowOnly(const Node* block) {
  for (Node* stage : {zero_stageObject, one_stageObject, two_stageObject})
    if (stage) stage->SetActive(stage == block);
}

void DiamondCashOutItem::InitZero_stage() {
  ShowOnly(zero_stageObject);
  if (redeemBtnImage)
    if (SpritePtr picture =
            ScreenSupport::Img(GroupPicture(diamondItemInfo.whichGroup, "BtnSprite")))
      redeemBtnImage->sprite = picture;
}

void DiamondCashOutItem::InitOne_stage() {
  ShowOnly(one_stageObject);
  const int count = diamondItemInfo.taskStageVideosCount;
  // With 3 of 5 ads watched the bar fills to 0.6 and the text reads "3/5". The casts keep the
  // division from being done in whole numbers.
  const int target = diamondItemInfo.one_stageTarget;
  // An order that needs no ads is full from the start (it moves on at its first check).
  if (progressbar)
    progressbar->SetFillAmount(target > 0 ? static_cast<float>(count) / static_cast<float>(target)
                                          : 1.0f);
  ScreenSupport::SetText(videoCountText, std::to_string(count) + "/" + std::to_string(target));
  ScreenSupport::SetText(
      videoTipsText,
      ScreenSupport::Localised("Activating the order need to watch ads for * times.",
                               std::string(kAdsColor) + std::to_string(target) + "</color>"));
  // Writes the time at once, so the row does not show an old text until the next Update.
  UpdateCountdownText();
}

void DiamondCashOutItem::InitTwo_stage() { ShowOnly(two_stageObject); }

void DiamondCashOutItem::Update() {
  // The other stages have neither a countdown nor a check to run.
  if (diamondItemInfo.currentStage != 1) return;
  UpdateCountdownText();
  // The check rebuilds the record when the order moves; the screen hands the new record back to
  // this row (Init).
  if (CashOutManager* manager = CashOutManager::Instance())
    manager->CheckDiamondCashOutItemStage(diamondItemInfo);
}

void DiamondCashOutItem::UpdateCountdownText() {
  const cashout::DataManager* data = cashout::DataManager::Instance();
  // An order that entered its stage at 1000 with 600 to run has 400 left when the clock stands at
  // 1200.
  const std::int64_t left = diamondItemInfo.one_stageValidTime + diamondItemInfo.enterStageStamp -
                            (data ? data->CurrentTimestamp() : 0);
  ScreenSupport::SetText(countdownText, ScreenSupport::DeliveryTimeText(left));
}

// The text is passed on as typed, and a row without an input field passes an empty one; nothing is
// checked here.
void DiamondCashOutItem::Redeem() {
  if (CashOutManager* manager = CashOutManager::Instance())
    manager->DiamondCashOutItemRedeemBtnEvent(diamondItemInfo,
                                              inputField ? inputField->text() : std::string());
}

std::string DiamondCashOutItem::DoubleToStringAddComma(double num) {
  std::string text = ScreenSupport::Fixed(num, 2);
  const size_t start = text.starts_with('-') ? 1 : 0;
  // Works leftwards from the point, so an inserted comma does not shift the places still to come.
  // For "1234567.50" the point is at 7: commas go in at 4 and then at 1, giving "1,234,567.50".
  // The strict comparison stops "100.00" from getting a leading comma, and start keeps one from
  // following a minus sign directly, so "-100.00" stays as it is.
  for (size_t at = text.find('.'); at > start + 3; at -= 3) text.insert(at - 3, ",");
  return text;
}

}  // namespace bs
