/*
 * Fills and runs the reward popup for the three currencies listed in kLooks. UI_OnEnable reads the
 * arguments, applies the currency's artwork, and fetches the decision and the balance for the
 * texts; OnEnable then starts the show through BeginShow. A press on a take or ad button ends in
 * GetReward, which picks the wallet position and coin and starts the flight that collects the
 * reward on landing. Every step depends on currencyName, so the arguments have to be read before
 * anything else.
 */
#include "cashout/screens/ReceiveView.h"

#include "cashout/core/CashOutManager.h"
#include "cashout/core/DataManager.h"
#include "cashout/screens/ScreenSupport.h"
#include "framework/LanguageKey.h"
#include "platform/engine/Button.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Ease.h"
#include "platform/engine/Image.h"
#include "platform/engine/NodeTweens.h"
#include "platform/engine/Text.h"

namespace bs {

BS_REGISTER_COMPONENT(ReceiveView)

using cashout::DataManager;

namespace {

// The star marks where the formatted target amount goes. The text doubles as the translation key,
// so changing a word here also changes the lookup.
constexpr std::string_view kTargetTemplate = "Collect another * to exchange for gift cards!";

// Artwork, take-button colour and the logo's word of one currency.
struct CurrencyLook {
  std::string_view currency;
  const char* folder;
  const char* labelColour;
  const char* word;
};
// The folder is an artwork name, not the currency's number: P5Name uses the folder P3, here and
// for its coin in GetReward. A new currency needs a row here and a branch there.
constexpr CurrencyLook kLooks[] = {
    {DataManager::P1Name, "P1", "<color=#1869D0>", TextKey("CASH")},
    {DataManager::P2Name, "P2", "<color=#0B0B0B>", TextKey("GIFT")},
    {DataManager::P5Name, "P3", "<color=#F18F10>", TextKey("COIN")},
};

// The result points into the constant table, so it stays valid for the whole run. It is null for a
// currency without a row.
const CurrencyLook* LookOf(std::string_view currency) {
  for (const CurrencyLook& look : kLooks)
    if (look.currency == currency) return &look;
  return nullptr;
}

void SetSprite(Image* image, const std::string& key, bool nativeSize = false) {
  if (!image) return;
  // A missing sprite leaves the current picture in place instead of blanking the image.
  if (SpritePtr sprite = ScreenSupport::Img(key)) {
    image->sprite = sprite;
    if (nativeSize) image->SetNativeSize();
  }
}

}  // namespace

void ReceiveView::Configure(Properties& p) {
  ConfigureOffer(p);
  p.Get("bg", bgRef_);
  p.Get("logo", logoRef_);
  p.Get("logoText", logoTextRef_);
  p.Get("video1", video1Ref_);
  p.Get("video2", video2Ref_);
  p.Get("doubleImage", doubleRef_);
  p.Get("cashAmountText", cashRef_);
  p.Get("collectAmountText", collectRef_);
  p.Get("targetText", targetRef_);
  p.Get("targetProgressBarText", targetBarTextRef_);
  p.Get("targetProgressBar", targetBarRef_);
  p.Get("closeButton", closeRef_);
  ScreenSupport::NodeList(p, "getTexts", getTextRefs_);
}

void ReceiveView::Awake() {
  BindOffer();
  bg = ScreenSupport::ComponentOf<Image>(bgRef_);
  logo = ScreenSupport::ComponentOf<Image>(logoRef_);
  logoText = ScreenSupport::ComponentOf<Text>(logoTextRef_);
  video1 = ScreenSupport::ComponentOf<Image>(video1Ref_);
  video2 = ScreenSupport::ComponentOf<Image>(video2Ref_);
  doubleImage = ScreenSupport::ComponentOf<Image>(doubleRef_);
  cashAmountText = ScreenSupport::ComponentOf<Text>(cashRef_);
  collectAmountText = ScreenSupport::ComponentOf<Text>(collectRef_);
  targetText = ScreenSupport::ComponentOf<Text>(targetRef_);
  targetProgressBarText = ScreenSupport::ComponentOf<Text>(targetBarTextRef_);
  targetProgressBar = ScreenSupport::ComponentOf<Image>(targetBarRef_);
  closeButton = ScreenSupport::ComponentOf<Button>(closeRef_);
  // Labels without a Text component are dropped, so UpdateLanguage can write to every entry
  // without a null check.
  getTexts.clear();
  for (const NodeRef& ref : getTextRefs_)
    if (Text* text = ScreenSupport::ComponentOf<Text>(ref)) getTexts.push_back(text);

  if (getButton) getButton->onClick.AddListener([this] { OnGet(); }, Life());
  if (getAdButton) getAdButton->onClick.AddListener([this] { OnAd("getAdButton", 1); }, Life());
  if (getDoubleButton)
    getDoubleButton->onClick.AddListener([this] { OnAd("getDoubleButton", 2); }, Life());
  if (closeButton) closeButton->onClick.AddListener([this] { OnClose(); }, Life());
}

void ReceiveView::UI_OnEnable(const WindowArgs& obj) {
  UIBaseView::UI_OnEnable(obj);
  ReadArguments(obj);
  // Needs currencyName from ReadArguments. UpdateTexts comes last because it uses both the
  // decision's value and cashAmount.
  UpdateLanguage();
  DataManager* data = DataManager::Instance();
  canShowResult = data->GetCanShowResultOfCollect(currencyName, eventName);
  cashAmount = data->GetCashByCurrencyName(currencyName);
  UpdateTexts();
}

double ReceiveView::TargetAmount(std::string_view currency) {
  const std::vector<CashOutItemInfo>& orders =
      DataManager::Instance()->GetCashOutItemInfosByCurrencyName(currency);
  // Only the first stage Zero order counts. With amounts 10 (stage 2), 20 (stage 0) and 50 (stage
  // 0) the target is 20; if that 20 were 0, the loop would stop there and the last order's 50
  // would be used. No orders give 0.
  for (const CashOutItemInfo& order : orders)
    if (order.currentStage == 0) {
      if (order.amount > 0) return order.amount;
      break;
    }
  return orders.empty() ? 0 : orders.back().amount;
}

void ReceiveView::UpdateTexts() {
  const double target = TargetAmount(currencyName);
  // A balance of 5 against a target of 20 fills a quarter of the bar. A target of 0 shows an empty
  // bar rather than dividing by zero.
  if (targetProgressBar)
    targetProgressBar->SetFillAmount(target > 0 ? static_cast<float>(cashAmount / target) : 0.0f);
  const double value = canShowResult.value;
  std::string cash, collect, targetLine, progress;
  // This currency is shown with eight decimals, except for the target in the progress text, which
  // is written in its shortest form: 0.125 of 0.5 reads "0.12500000/0.5". The others go through
  // Cash for all four texts.
  if (currencyName == DataManager::P5Name) {
    cash = ScreenSupport::Fixed(cashAmount, 8);
    collect = "+ " + ScreenSupport::Fixed(value, 8);
    targetLine = ScreenSupport::Localised(kTargetTemplate, ScreenSupport::Fixed(target, 8));
    progress = cash + "/" + ScreenSupport::Plain(target);
  } else {
    cash = ScreenSupport::Cash(cashAmount);
    collect = "+ " + ScreenSupport::Cash(value);
    const std::string targetCash = ScreenSupport::Cash(target);
    targetLine = ScreenSupport::Localised(kTargetTemplate, targetCash);
    progress = cash + "/" + targetCash;
  }
  if (cashAmountText) cashAmountText->text = cash;
  if (collectAmountText) collectAmountText->text = collect;
  if (targetText) targetText->text = targetLine;
  if (targetProgressBarText) targetProgressBarText->text = progress;
}

void ReceiveView::UpdateLanguage() {
  const CurrencyLook* look = LookOf(currencyName);
  // A currency without a look keeps the artwork and labels the popup already has.
  if (!look) return;
  const std::string folder = look->folder;
  SetSprite(bg, folder + "/Bg");
  SetSprite(logo, folder + "/paypal_icon_001", true);
  if (logoText)
    logoText->text = look->labelColour + ScreenSupport::Localised(look->word) + "</color>";
  SetSprite(video1, folder + "/Video");
  SetSprite(video2, folder + "/Video");
  SetSprite(doubleImage, folder + "/Double");
  const std::string get = ScreenSupport::Localised("GET");
  // Two ways to colour the word. P5Name wraps the translated word directly; the others look up the
  // colour tag plus a star as a key of its own and pass the word as its value, so the key must
  // keep exactly this form. Without a language manager both give the same kind of text, such as
  // "<color=#1869D0>GET</color>".
  const std::string label =
      currencyName == DataManager::P5Name
          ? look->labelColour + get + "</color>"
          : ScreenSupport::Localised(std::string(look->labelColour) + "*", get) + "</color>";
  for (Text* text : getTexts) text->text = label;
}

void ReceiveView::OnEnable() {
  // The first enable only sets the flag, so no offer is started and nothing is reported by it.
  if (!isCreate) {
    isCreate = true;
    return;
  }
  // False means the show is already settled, either refused or taken without a popup, so no
  // buttons or animation may follow.
  if (!BeginShow()) return;
  ScreenSupport::ShowOffer(*this, canShowResult.pickCondition);
  if (bg) {
    // The background pops from half to full size; the start scale is set on each show because the
    // last tween left it at 1.
    bg->node()->SetLocalScale(0.5f);
    DoScale(bg->node(), 1.0f, kPopSeconds)->SetEase(Ease::InOutBack);
  }
}

void ReceiveView::OnGet() {
  Hide();
  GetReward(1);
  ScreenSupport::PlayEffect("DL_Btn");
}

void ReceiveView::OnClose() {
  Hide();
  callback.Invoke(false);
}

void ReceiveView::GetReward(int count) {
  DataManager* data = DataManager::Instance();
  Vec3 target;
  std::string coin;
  // Chooses where the coins land and which coin flies. A currency outside these three starts no
  // flight.
  if (currencyName == DataManager::P1Name) {
    target = data->P1Pos();
    coin = "P1/Coin";
  } else if (currencyName == DataManager::P2Name) {
    target = data->P2Pos();
    coin = "P2/Coin";
  } else if (currencyName == DataManager::P5Name) {
    target = data->P5Pos();
    coin = "P3/Coin";
  } else {
    return;
  }
  CashOutManager* manager = CashOutManager::Instance();
  if (!manager) return;
  // The reward is the decision of this show: a later show asks for a new one.
  manager->OpenFlyRewardView(currencyName, target, ScreenSupport::Img(coin),
                             ScreenSupport::CollectOnLanding(canShowResult, count, callback));
}

}  // namespace bs
