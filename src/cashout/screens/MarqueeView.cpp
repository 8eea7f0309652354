/*
 * Runs an endless loop of made-up withdrawal announcements while the reward layer is open.
 * OnEnable schedules the first one, Slideshow builds the line and scrolls it, and the end of each
 * scroll schedules the next. OnDisable breaks the loop by cancelling the timer and killing the
 * tweens, so each activation starts one fresh chain. Names, amounts and times draw on random_
 * alone.
 */
#include "cashout/screens/MarqueeView.h"

#include <vector>

#include "cashout/core/DataManager.h"
#include "cashout/core/DataMessageNames.h"
#include "cashout/screens/ScreenSupport.h"
#include "cashout/screens/Slideshow.h"
#include "cashout/screens/TempEmail.h"
#include "framework/GameContext.h"
#include "framework/LanguageManager.h"
#include "framework/MessageCenter.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/Clock.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/NodeTweens.h"
#include "platform/engine/Text.h"
#include "platform/engine/TweenManager.h"
#include "platform/engine/World.h"
#include "platform/reward/CashRewardService.h"

namespace bs {

BS_REGISTER_COMPONENT(MarqueeView)

namespace {

// A missing DataManager counts as closed.
bool LayerOpen() {
  const cashout::DataManager* data = cashout::DataManager::Instance();
  return data && data->CashOutBool;
}

}  // namespace

void MarqueeView::Configure(Properties& p) {
  p.Get("slideText", textRef_);
  p.Get("slideImg", imgRef_);
}

void MarqueeView::Awake() {
  slideText = ScreenSupport::ComponentOf<Text>(textRef_);
  slideImg = imgRef_.Get();
  // Without a clock random_ keeps the state it was constructed with.
  if (const Clock* clock = GameContext::clock())
    random_.Seed(static_cast<uint64_t>(clock->UnixSeconds()) ^ 0x6D61727175656521ull);
  // Kept until OnDestroy, so a hidden marquee still hears that the layer has opened.
  AddListener();
}

void MarqueeView::OnDestroy() { RemoveListener(); }

void MarqueeView::AddListener() {
  MessageCenter::AddMsgListener(DataMessageNames::DataMessage_IsCahsOutBool,
                                {this, &MarqueeView::IsCashOutBool});
}

void MarqueeView::RemoveListener() {
  MessageCenter::RemoveMsgListener(DataMessageNames::DataMessage_IsCahsOutBool,
                                   {this, &MarqueeView::IsCashOutBool});
}

void MarqueeView::IsCashOutBool(const MessageEntity*) { node()->SetActive(LayerOpen()); }

void MarqueeView::OnEnable() {
  // Whoever activates the node, it switches itself off again while the layer is closed.
  if (!LayerOpen()) {
    node()->SetActive(false);
    return;
  }
  currencyName = cashout::DataManager::P1Name;
  // Starts transparent so that the first announcement fades in from nothing.
  if (CanvasGroup* group = StripGroup()) group->alpha = 0;
  ScreenSupport::Show(slideImg, false);
  ScheduleSlideshow();
}

void MarqueeView::OnDisable() {
  ScreenSupport::Cancel(next_, *this);
  // The fade belongs to the strip's group and the scroll to the text's node, so both lifetimes are
  // killed. A surviving scroll would schedule another announcement on completion, even while
  // hidden.
  TweenManager& tweens = world()->tweens();
  if (CanvasGroup* group = StripGroup()) tweens.Kill(group->Life());
  if (slideText) tweens.Kill(slideText->node()->Life());
}

void MarqueeView::ScheduleSlideshow() {
  // Dropping the pending timer first keeps at most one announcement waiting.
  ScreenSupport::Cancel(next_, *this);
  next_ =
      world()->scheduler().Invoke(Life(), Slideshow::NextDelay(random_), [this] { Slideshow(); });
}

CanvasGroup* MarqueeView::StripGroup() const {
  return slideImg ? slideImg->GetComponent<CanvasGroup>() : nullptr;
}

void MarqueeView::Slideshow() {
  if (LayerOpen()) ScreenSupport::Show(slideImg, true);
  const TempEmail address(random_);
  cashout::DataManager* data = cashout::DataManager::Instance();
  // Uniform over the currency's withdrawable items, as DataManager's own pick, but from the
  // ticker's numbers.
  double value = 0;
  if (const CashRewardService* service = GetCashRewardService()) {
    const std::vector<RewardItem> items = service->GetItemList(currencyName);
    if (!items.empty())
      value =
          items[static_cast<std::size_t>(random_.Range(0, static_cast<int>(items.size())))].value;
  }
  // The language's "$" text holds the amount, before or after it ("R$ *", "* €").
  const std::string digits = data->ShowCashText(value, 0, 1);
  LanguageManager* language = LanguageManager::Instance();
  // With no LanguageManager the sign simply goes in front: "25" becomes "$25".
  const std::string amount = language ? language->GetCashText(digits) : "$" + digits;
  const std::string line = ScreenSupport::Localised("Congratulations!") + address.UserID +
                           bs::Slideshow::Withdrew(amount) + " " +
                           bs::Slideshow::WithdrawalTime(random_);
  // With no text there is no scroll, and as only a finished scroll schedules the next
  // announcement, the loop ends here.
  if (!slideText) return;
  slideText->text = line;
  Node* moving = slideText->node();
  Vec3 start = moving->localPosition();
  // From 2000 to -2000 in 25 s is a steady 160 units per second under linear easing; y and z stay
  // as laid out.
  start.x = kTextStartX;
  moving->SetLocalPosition(start);
  CanvasGroup* group = StripGroup();
  auto scroll = [this, moving, group] {
    DoLocalMoveX(moving, kTextEndX, kScrollSeconds)
        ->SetEase(Ease::Linear)
        .OnComplete([this, group] {
          // The next delay starts as the text leaves, alongside the 0.5 s fade-out. It has to stay
          // longer than that fade, or the fade's completion could hide the strip under the next
          // announcement.
          ScheduleSlideshow();
          if (!group) {
            ScreenSupport::Show(slideImg, false);
            return;
          }
          DoFade(group, 0.0f, kFadeSeconds)->OnComplete([this] {
            ScreenSupport::Show(slideImg, false);
          });
        });
  };
  // Without a CanvasGroup the scroll starts at once and the strip is switched on and off with no
  // fade.
  if (group)
    DoFade(group, 1.0f, kFadeSeconds)->OnComplete(scroll);
  else
    scroll();
}

}  // namespace bs
