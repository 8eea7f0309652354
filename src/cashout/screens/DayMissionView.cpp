/*
 * Runs the three-day mission screen. UI_OnEnable takes the currency and event name from the
 * arguments, fetches the reward and the missions, and paints everything for that variant; messages
 * later refresh single rows or close the screen. OnEnable starts two loops that run on the
 * scheduler: one floats made-up withdrawal notices, the other fetches the bitcoin price and
 * retries when the service can't be reached. Both test Showing() at each round and so die out once
 * the screen is hidden, until OnEnable starts them again.
 */
#include "cashout/screens/DayMissionView.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "cashout/core/CashOutManager.h"
#include "cashout/core/DataManager.h"
#include "cashout/core/DataMessageNames.h"
#include "cashout/screens/ScreenSupport.h"
#include "cashout/screens/Slideshow.h"
#include "cashout/screens/TempEmail.h"
#include "framework/MessageCenter.h"
#include "framework/WaitToDoSomething.h"
#include "game/GameManager.h"
#include "platform/engine/Button.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Image.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Text.h"
#include "platform/engine/World.h"
#include "platform/net/AwaitAnswer.h"

namespace bs {

BS_REGISTER_COMPONENT(DayMissionView)

namespace {

constexpr std::string_view kBTC = cashout::DataManager::P5Name;

// A missing picture is reported by the loader and draws as a plain rectangle, as a single
// sprite property does.
void SpriteList(Properties& p, std::string_view key, std::vector<SpritePtr>& out) {
  // An absent key leaves the list as it was. A present one replaces it, and each path adds one
  // entry, so the positions still match the variant index.
  std::vector<std::string> paths;
  if (!p.Get(key, paths)) return;
  out.clear();
  for (const std::string& path : paths) out.push_back(Resources::LoadSprite(path));
}

// Each entry is read as a colour property of its own, so the list takes every colour form.
void ColorList(Properties& p, std::string_view key, std::vector<Color>& out) {
  const nlohmann::json* list = p.Raw(key);
  if (!list) return;
  if (!list->is_array()) return p.Fail(key, "must be a list of colours");
  out.clear();
  for (const nlohmann::json& entry : *list) {
    // Properties reads values by key, so the bare entry is wrapped in an object with a single
    // "colour" key to be read like any other property.
    const nlohmann::json wrapped = {{"colour", entry}};
    Properties one(wrapped, p.node(), "colour");
    Color colour;
    if (!one.Get("colour", colour)) return p.Fail(key, "holds " + entry.dump() + ", not a colour");
    out.push_back(colour);
  }
}

// An index past the end gives null, so callers cover a short list and an empty slot with the same
// null test.
template <class T>
T* At(const std::vector<T*>& list, std::size_t index) {
  return index < list.size() ? list[index] : nullptr;
}

// Callers that pass the widget's present colour as `fallback` leave it unchanged when the list has
// no entry for the variant.
template <class T>
T At(const std::vector<T>& list, std::size_t index, T fallback) {
  return index < list.size() ? list[index] : fallback;
}

// With too few sprites the image keeps the picture it has.
void Paint(Image* image, const std::vector<SpritePtr>& sprites, std::size_t v) {
  if (image && v < sprites.size()) image->sprite = sprites[v];
}

Image* ImageOf(Node* node) { return node ? node->GetComponent<Image>() : nullptr; }
Text* TextOf(Node* node) { return node ? node->GetComponent<Text>() : nullptr; }
// These helpers accept null and pass it on, so lookups can be chained without tests. If a row has
// no tick box, ChildOf(box, 0) is null, ImageOf gives null and Paint does nothing.
Node* ChildOf(Node* node, std::size_t index) {
  return node && index < node->childCount() ? node->child(index) : nullptr;
}

// A mission name of the tuning table is an English text of the language sheet; a "*" in it
// stands for the mission's target ("Swipe * banknotes").
std::string MissionName(const DayMissionItemInfo& info) {
  // "Swipe * banknotes" with a target of 50 passes "50" along to fill the star. The key looked up
  // is the text with its star, not the finished sentence.
  if (info.name.find('*') == std::string::npos) return ScreenSupport::Localised(info.name);
  return ScreenSupport::Localised(info.name, std::to_string(info.target));
}

}  // namespace

void DayMissionView::Configure(Properties& p) {
  // Node paths are only stored as references here; Awake turns them into nodes and components, so
  // Configure has to run first.
  p.Get("bg", bgRef_);
  ScreenSupport::NodeList(p, "missionMenus", menuRefs_);
  ScreenSupport::NodeList(p, "missionItems", itemRefs_);
  p.Get("closeBtn", closeRef_);
  p.Get("withdrawBtn", withdrawRef_);
  p.Get("amountText", amountRef_);
  p.Get("infoText", infoRef_);
  p.Get("tipsUI", tipsUI);
  p.Get("startPos", startPos);
  p.Get("endPos", endPos);
  p.Get("time", time);
  p.Get("usdAmountText", usdRef_);
  p.Get("bgImage", bgImageRef_);
  p.Get("logoImage", logoRef_);
  p.Get("t1_bgImage", t1Ref_);
  p.Get("taskBgImage", taskBgRef_);
  p.Get("closeBtnImage", closeImageRef_);
  p.Get("withdrawImage", withdrawImageRef_);
  p.Get("text1", text1Ref_);
  p.Get("text2", text2Ref_);
  SpriteList(p, "bgSprites", bgSprites);
  SpriteList(p, "logoSprites", logoSprites);
  SpriteList(p, "t1_bgSprites", t1_bgSprites);
  SpriteList(p, "t2_bgSprites", t2_bgSprites);
  SpriteList(p, "t3_bgSprites", t3_bgSprites);
  SpriteList(p, "taskBgSprites", taskBgSprites);
  SpriteList(p, "closeBtnSprites", closeBtnSprites);
  SpriteList(p, "kuangSprites", kuangSprites);
  SpriteList(p, "signSprites", signSprites);
  ColorList(p, "textColors", textColors);
  ColorList(p, "withdrawBgColors", withdrawBgColors);
}

void DayMissionView::Awake() {
  bg = bgRef_.Get();
  // Results are added even when null, which keeps position k in these lists equal to entry k of
  // the template's list.
  for (const NodeRef& ref : menuRefs_) missionMenus.push_back(ref.Get());
  for (const NodeRef& ref : itemRefs_) missionItems.push_back(ref.Get());
  closeBtn = ScreenSupport::ComponentOf<Button>(closeRef_);
  withdrawBtn = ScreenSupport::ComponentOf<Button>(withdrawRef_);
  amountText = ScreenSupport::ComponentOf<Text>(amountRef_);
  infoText = ScreenSupport::ComponentOf<Text>(infoRef_);
  usdAmountText = ScreenSupport::ComponentOf<Text>(usdRef_);
  bgImage = ScreenSupport::ComponentOf<Image>(bgImageRef_);
  logoImage = ScreenSupport::ComponentOf<Image>(logoRef_);
  t1_bgImage = ScreenSupport::ComponentOf<Image>(t1Ref_);
  taskBgImage = ScreenSupport::ComponentOf<Image>(taskBgRef_);
  closeBtnImage = ScreenSupport::ComponentOf<Image>(closeImageRef_);
  withdrawImage = ScreenSupport::ComponentOf<Image>(withdrawImageRef_);
  text1 = ScreenSupport::ComponentOf<Text>(text1Ref_);
  text2 = ScreenSupport::ComponentOf<Text>(text2Ref_);

  // Closing only deactivates the node. The view and its listeners live on, and the next opening
  // comes back through OnEnable.
  if (closeBtn) closeBtn->onClick.AddListener([this] { node()->SetActive(false); }, Life());
  if (withdrawBtn)
    withdrawBtn->onClick.AddListener(
        [this] {
          // Does nothing, silently, while a mission of the three days is unfinished.
          if (CashOutManager* manager = CashOutManager::Instance())
            manager->DayMissionWithdrawBtnEvent(currencyName, eventName);
        },
        Life());
  // Added once in Awake and removed in OnDestroy, not at each show and hide, so messages still
  // arrive while the screen is closed. Removal must name the same object and method pairs.
  MessageCenter::AddMsgListener(DataMessageNames::DataMessage_UpdateDayMissionItemInfo,
                                {this, &DayMissionView::UpdateMissionItemInfo});
  MessageCenter::AddMsgListener(DataMessageNames::DataMessage_DayMissionIsWithdrawSuccess,
                                {this, &DayMissionView::DayMissionIsWithdrawSuccess});
}

void DayMissionView::OnDestroy() {
  MessageCenter::RemoveMsgListener(DataMessageNames::DataMessage_UpdateDayMissionItemInfo,
                                   {this, &DayMissionView::UpdateMissionItemInfo});
  MessageCenter::RemoveMsgListener(DataMessageNames::DataMessage_DayMissionIsWithdrawSuccess,
                                   {this, &DayMissionView::DayMissionIsWithdrawSuccess});
}

void DayMissionView::UI_OnEnable(const WindowArgs& obj) {
  UIBaseView::UI_OnEnable(obj);
  cashout::DataManager* data = cashout::DataManager::Instance();
  // The two names come first: the reward lookup below needs both, and the texts and pictures are
  // chosen by currencyName.
  currencyName = ScreenSupport::ArgText(obj, 0);
  eventName = ScreenSupport::ArgText(obj, 1);
  // Kept in a member because the notices and the dollar line use its value long after this call.
  canShowResult = data->GetCanShowResultOfCollect(currencyName, eventName);
  if (currencyName == kBTC) {
    if (usdAmountText) usdAmountText->node()->SetActive(true);
    if (amountText) amountText->text = std::string(kBtcAmount);
    if (infoText)
      infoText->text =
          ScreenSupport::Localised("Withdraw 0.1BTC directly after completing the 3day mission");
  } else {
    if (usdAmountText) usdAmountText->node()->SetActive(false);
    const std::string amount = ScreenSupport::Cash(canShowResult.value);
    if (amountText) amountText->text = amount;
    if (infoText)
      infoText->text =
          ScreenSupport::Localised("Withdraw * directly after completing the 3day mission", amount);
  }
  // Must precede UpdateMission, which walks this copy and doesn't fetch the list itself.
  dayMissionItemInfos = data->DayMissionItemInfos();
  UpdateMission();
  InitMaterials();
  ScreenSupport::PlayEffect("DL_Btn");
}

void DayMissionView::OnEnable() {
  // The early return also skips the notices and the price request, so these start with the second
  // enable.
  if (!isCreate) {
    isCreate = true;  // the build's own enable: no opening animation
    return;
  }
  // Once the missions are over the screen switches itself off again before it starts an animation
  // or a loop.
  if (!cashout::DataManager::Instance()->IsDayMission()) {
    node()->SetActive(false);
    return;
  }
  if (bg) {
    // A pop still running from a quick close and reopen would go on writing the scale against the
    // new one, so it is stopped before the scale is set back to half size.
    if (pop_) pop_->Kill();
    bg->SetLocalScale(kPopFrom);
    pop_ = DoScale(bg, 1.0f, kPopSeconds);
    pop_->SetEase(Ease::InOutBack);
  }
  Slideshow();
  UsConversion();
}

// Used as the index into all the sprite and colour lists. Any currency other than BTC counts as
// entry 0.
std::size_t DayMissionView::Variant() const { return currencyName == kBTC ? 1 : 0; }

// Takes the parents into account: a screen under a hidden layer counts as not showing even if its
// own node is active.
bool DayMissionView::Showing() const { return node()->activeInHierarchy(); }

void DayMissionView::UpdateMission() {
  const std::size_t v = Variant();
  const int today = cashout::DataManager::Instance()->DayMissionTodayIndex();
  // k serves as both the day tab and the mission row. A mission beyond the last tab finds no tab
  // but still gets its row updated.
  for (std::size_t k = 0; k < dayMissionItemInfos.size(); ++k) {
    if (Node* tab = At(missionMenus, k)) {
      Node* highlight = ChildOf(tab, 0);
      // If `today` matches no tab, every highlight goes off.
      if (highlight) highlight->SetActive(static_cast<int>(k) == today);
      Paint(ImageOf(tab), t2_bgSprites, v);
      Paint(ImageOf(highlight), t3_bgSprites, v);
    }
    UpdateItem(static_cast<int>(k));
  }
}

void DayMissionView::UpdateItem(int i) {
  // Tested while still signed, since -1 cast to size_t would become a huge index.
  if (i < 0) return;
  const auto index = static_cast<std::size_t>(i);
  Node* row = At(missionItems, index);
  if (!row) return;
  // The bounds test has to stay first, as the others read the entry. A mission without a name, or
  // with the literal text "null", hides its row; the row comes back when a later update brings a
  // real name.
  if (index >= dayMissionItemInfos.size() || dayMissionItemInfos[index].name.empty() ||
      dayMissionItemInfos[index].name == "null") {
    row->SetActive(false);
    return;
  }
  const DayMissionItemInfo& info = dayMissionItemInfos[index];
  const std::size_t v = Variant();
  // White stands in when the template lists no text colour for this variant.
  const Color colour = At(textColors, v, Color{1, 1, 1, 1});
  row->SetActive(true);
  Text* name = TextOf(ChildOf(row, 0));
  Text* progress = TextOf(ChildOf(row, 1));
  Node* box = ChildOf(row, 2);
  Node* frame = ChildOf(box, 0);
  Node* tick = ChildOf(box, 1);
  if (name) {
    name->text = MissionName(info);
    name->color = colour;
  }
  if (progress) {
    progress->text = std::to_string(info.numOfDone) + "/" + std::to_string(info.target);
    progress->color = colour;
  }
  // The tick follows the mission's own isDone flag and isn't worked out from the two numbers shown
  // beside it.
  if (tick) tick->SetActive(info.isDone);
  Paint(ImageOf(frame), kuangSprites, v);
  Paint(ImageOf(tick), signSprites, v);
}

void DayMissionView::InitMaterials() {
  const std::size_t v = Variant();
  Paint(bgImage, bgSprites, v);
  Paint(logoImage, logoSprites, v);
  Paint(t1_bgImage, t1_bgSprites, v);
  Paint(taskBgImage, taskBgSprites, v);
  Paint(closeBtnImage, closeBtnSprites, v);
  if (withdrawImage) withdrawImage->color = At(withdrawBgColors, v, withdrawImage->color);
  if (text1) text1->color = At(textColors, v, text1->color);
  if (text2) text2->color = At(textColors, v, text2->color);
}

void DayMissionView::UpdateMissionItemInfo(const MessageEntity* msgEntity) {
  // A message without an int argument is ignored, as there is no row to refresh.
  const int* i = msgEntity ? msgEntity->Arg<int>(0) : nullptr;
  if (!i) return;
  // The view holds a copy of the missions, so it has to be fetched again or the row would be
  // redrawn with the old progress.
  dayMissionItemInfos = cashout::DataManager::Instance()->DayMissionItemInfos();
  UpdateItem(*i);
}

void DayMissionView::DayMissionIsWithdrawSuccess(const MessageEntity*) { node()->SetActive(false); }

void DayMissionView::Slideshow() {
  // Returning here schedules nothing further, which is how the chain of notices ends.
  if (!Showing()) return;
  Random& random = GameManager::Rng();
  const TempEmail address(random);
  const std::string when = bs::Slideshow::WithdrawalTime(random);
  // Name and time are both drawn from the random generator and the amount is this player's own
  // reward: the notice reports no real withdrawal.
  std::string tips = address.UserID;
  if (currencyName == kBTC) {
    // The sheet keeps no key with a trailing blank: the blank comes after the text.
    tips += ScreenSupport::Localised("Withdrew 0.1BTC in") + " " + when;
  } else {
    tips += bs::Slideshow::Withdrew(ScreenSupport::Cash(canShowResult.value)) + " " + when;
  }
  CreateTips(tips);
  Scheduler& scheduler = world()->scheduler();
  // OnEnable can call this while a notice from before the screen was hidden is still pending.
  // Without the cancel two chains would run side by side, and each reopening could add another.
  if (nextSlide_.Valid()) scheduler.Cancel(nextSlide_);
  nextSlide_ = scheduler.Invoke(Life(), bs::Slideshow::NextDelay(random), [this] { Slideshow(); });
}

void DayMissionView::CreateTips(std::string_view tips) {
  Node* notice = Resources::Instantiate(tipsUI, node());
  // A template that can't be built costs just this notice; Slideshow still schedules the next.
  if (!notice) return;
  auto* background = notice->GetComponent<Image>();
  auto* label = notice->GetComponentInChildren<Text>(true);
  notice->SetActive(true);
  notice->SetLocalPosition(startPos);
  if (label) label->text = std::string(tips);
  // With `time` at 1, the notice fades in from 0 to 1 s, holds until 1.5 s and fades out until 2
  // s, while the move runs the full 2 s. All parts scale with `time`, so fade-out and move end
  // together. The background stops at half opacity, the label at full.
  if (background) DoFade(background, 0.5f, time);
  if (label) DoFade(label, 1.0f, time);
  DoLocalMove(notice, endPos, 2.0 * time)->SetEase(Ease::OutQuad);
  const double fade = 0.5 * time;
  world()->scheduler().StartRoutine(
      notice->Life(), WaitToDoSomething::WaitForTime(1.5 * time, [this, background, label, fade,
                                                                  ref = NodeRef(notice)] {
        if (background) DoFade(background, 0.0f, fade);
        if (label) DoFade(label, 0.0f, fade);
        // Waits exactly as long as the fade-out just started, so the notice is removed when it has
        // become invisible.
        world()->scheduler().StartRoutine(
            ref.Get()->Life(), WaitToDoSomething::WaitForTime(fade, [background, label, ref] {
              // The notice is looked up again through its reference and may be gone by now, so it
              // is tested before use.
              Node* gone = ref.Get();
              if (!gone) return;
              TweenManager& tweens = gone->world()->tweens();
              // Move and fades end at about the moment this runs, so some may still be active.
              // They are stopped before Destroy to keep them from writing to a dead node; the
              // node, image and label each have their own Life, hence three calls.
              tweens.Kill(gone->Life());
              if (background) tweens.Kill(background->Life());
              if (label) tweens.Kill(label->Life());
              gone->Destroy();
            }));
      }));
}

void DayMissionView::UsConversion() {
  // Retries come through here too, so a hidden screen stops asking for the price.
  if (!Showing()) return;
  world()->scheduler().StartRoutine(
      Life(), InternalHttpGet([this](const PriceAnswer& answer) { ShowPrice(answer); }));
}

// `callBack` is taken by value so that the coroutine owns it across the wait. A reference would
// point to the caller's temporary, which is gone by the time the answer arrives.
Routine DayMissionView::InternalHttpGet(std::function<void(const PriceAnswer&)> callBack) {
  PriceAnswer answer;
  if (PriceService* prices = GetPriceService()) {
    // `answer` lives in the coroutine's frame, so it remains valid to be filled in while the
    // routine is suspended.
    co_await AwaitBitcoinUsd(*prices, answer);
  } else {
    answer.error = "no price service";
  }
  // Called with or without a service, so ShowPrice is the one place that decides what a failure
  // looks like.
  callBack(answer);
}

void DayMissionView::ShowPrice(const PriceAnswer& answer) {
  switch (answer.outcome) {
    case PriceAnswer::Outcome::Price:
      // The reward is held in bitcoin here: a value of 0.1 at a price of 60000 gives 6000 to be
      // formatted. The price isn't stored, so each opening asks again.
      if (usdAmountText)
        usdAmountText->text =
            "≈" +
            cashout::DataManager::Instance()->ShowCashText(canShowResult.value * answer.usd, 2, 1) +
            "USD";
      break;
    case PriceAnswer::Outcome::Missing:
      // The service answered without a usable price: asking again would give the same.
      break;
    case PriceAnswer::Outcome::Unreachable:
      // Replaces any figure from an earlier answer, so an old price doesn't stay on screen while
      // the service is out of reach.
      if (usdAmountText) usdAmountText->text = std::string(kNoPrice);
      // One retry pending at a time, however often the screen was opened meanwhile.
      if (priceRetry_.Valid()) world()->scheduler().Cancel(priceRetry_);
      // Calls UsConversion and not the request itself, so each retry repeats the visibility test.
      // While the screen stays open and the service unreachable, this goes on with a 4 s pause
      // after each failure.
      priceRetry_ =
          world()->scheduler().Invoke(Life(), kPriceRetrySeconds, [this] { UsConversion(); });
      break;
  }
}

}  // namespace bs
