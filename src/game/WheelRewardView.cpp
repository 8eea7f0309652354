/*
 * Shows a character with a speech and two buttons, and settles what it gives or takes. ShowView
 * fixes _rewardNum at a tenth of the balance and sets needDeductPP for a threatening character;
 * the button handlers end in CloseView, which turns a set mark into one wallet charge through
 * DeductPP. Awake finds the components, then Init groups the pictures and wires the two fixed
 * buttons, and both must have run before ShowView. The ad button is wired anew for each character.
 */
#include "game/WheelRewardView.h"

#include <utility>

#include "framework/LanguageManager.h"
#include "framework/TipsView.h"
#include "game/BigNumAddition.h"
#include "game/CashOutExternalManager.h"
#include "game/DataManager.h"
#include "game/GameManager.h"
#include "game/RewardAdHook.h"
#include "game/ScoreControl.h"
#include "game/UpgradePanelSupport.h"
#include "platform/engine/Button.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Image.h"
#include "platform/engine/Log.h"
#include "platform/engine/Text.h"

namespace bs {

BS_REGISTER_COMPONENT(WheelRewardView)

namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kWhite{1, 1, 1, 1};

ScoreControl* Score() {
  return GameManager::instance ? GameManager::instance->ScoreControl() : nullptr;
}

void Toast(std::string_view text) {
  if (TipsView* tips = TipsView::Instance()) tips->OpenTipsView(text);
}

// A reward-layer amount with the language's currency sign.
std::string CashText(const std::string& amount) {
  LanguageManager* language = LanguageManager::Instance();
  return language ? language->GetCashText(amount) : "$" + amount;
}

// "Sprites/wheel/npc/robber_2" belongs to "robber".
std::string CharacterOf(const Sprite& sprite) {
  std::string_view name = sprite.name;
  if (size_t slash = name.rfind('/'); slash != std::string_view::npos)
    name.remove_prefix(slash + 1);
  // Without an underscore, find gives npos and the whole name is the key.
  return std::string(name.substr(0, name.find('_')));
}

}  // namespace

void WheelRewardView::Configure(Properties& p) {
  p.Get("_view", viewNode);
  p.Get("Npc", npcNode);
  p.Get("_dialogue", dialogueNode);
  p.Get("_get", getNode);
  p.Get("_deduct", deductNode);
  p.Get("_ad", adNode);
  p.Get("_anDeductBtmText", deductTextNode);
  UpgradePanelSupport::LoadSprites(p, "NPCIconList", NPCIconList);
}

void WheelRewardView::Awake() {
  if (Node* n = npcNode.Get()) npc = n->GetComponent<Image>();
  if (Node* n = dialogueNode.Get()) _dialogue = n->GetComponent<Text>();
  if (Node* n = getNode.Get()) _get = n->GetComponent<Button>();
  if (Node* n = deductNode.Get()) _deduct = n->GetComponent<Button>();
  if (Node* n = adNode.Get()) _ad = n->GetComponent<Button>();
  if (Node* n = deductTextNode.Get()) _anDeductBtmText = n->GetComponent<Text>();
}

// Any other name counts as a threat in ShowView, an unknown one too.
bool WheelRewardView::IsRewarding(std::string_view name) {
  return name == "secretary" || name == "grandfather";
}

bool WheelRewardView::IsShown() const {
  Node* view = viewNode.Get();
  return view && view->activeSelf();
}

// Returns a reference, so the empty fallback has to be static to outlive the call.
const std::string& WheelRewardView::Dialogue() const {
  static const std::string none;
  return _dialogue ? _dialogue->text : none;
}

void WheelRewardView::SetLabel(Button* button, const std::string& text) {
  if (!button) return;
  if (Node* label = button->node()->Find("Text"))
    if (Text* t = label->GetComponent<Text>()) t->text = text;
}

// Meant to run once: the pictures are regrouped from scratch, but a second call would add the
// click handlers again. The ad button gets none here, because its action depends on the character.
void WheelRewardView::Init() {
  _npcIconDic.clear();
  for (const SpritePtr& sprite : NPCIconList)
    if (sprite) _npcIconDic[CharacterOf(*sprite)].push_back(sprite);
  if (_anDeductBtmText) _anDeductBtmText->node()->SetActive(false);
  if (!_get || !_deduct || !_ad || !viewNode.Get()) {
    Log::Error("WheelRewardView: the template lacks the view or one of its three buttons");
    return;
  }
  _get->onClick.AddListener(
      [this] {
        UpgradePanelSupport::PlayEffect("click");
        // The amount is read at the click, so this one handler serves each later ShowView. 1 adds
        // it to the score, -1 in the handler below takes it away.
        if (ScoreControl* score = Score()) score->SetScoreNum(_rewardNum, 1);
        CloseView();
      },
      Life());
  _deduct->onClick.AddListener(
      [this] {
        UpgradePanelSupport::PlayEffect("click");
        // A tenth of the balance never exceeds it.
        if (ScoreControl* score = Score()) score->SetScoreNum(_rewardNum, -1);
        // needDeductPP is set when ShowView brings up this button, so closing goes on to the
        // wallet charge on top of the tenth just taken.
        CloseView();
      },
      Life());
}

void WheelRewardView::ShowView(std::string_view name) {
  Node* view = viewNode.Get();
  ScoreControl* score = Score();
  if (!view || !_get || !_deduct || !_ad || !score) return;

  // Fixed once per showing, so the label and the amount booked agree: a balance of 5000 gives 500
  // even if the score moves while the view is open.
  _rewardNum = BigNumAddition::ProductString(score->ScoreNum(), "0.1");
  // The view is reused, and a handler left from the last character would run alongside the new
  // one.
  _ad->onClick.RemoveAllListeners();
  auto speech = _TextDic.find(name);
  if (_dialogue)
    _dialogue->text =
        speech == _TextDic.end() ? std::string() : UpgradePanelSupport::Localised(speech->second);
  // The mark follows the character on show: only a threatening one charges the wallet on close.
  needDeductPP = false;

  if (IsRewarding(name)) {
    SetLabel(_ad, UpgradePanelSupport::Localised("DOUBLE REWARD"));
    SetLabel(_get, "+" + UpgradePanelSupport::MoneyLabel(_rewardNum));
    _get->node()->SetActive(true);
    _deduct->node()->SetActive(false);
    _ad->onClick.AddListener(
        [this] {
          UpgradePanelSupport::PlayEffect("click");
          // Books twice the tenth in place of the plain reward, not on top of it: 1000 instead of
          // 500.
          if (ScoreControl* s = Score())
            s->SetScoreNum(BigNumAddition::ProductString(_rewardNum, "2"), 1);
          CloseView();
        },
        Life());
    if (DataManager::Instance().CashOutBool && CashOutExternalManager::instance)
      CashOutExternalManager::instance->OpenReceiveView(
          "Amazon", "WheelAM", [] {}, [] {});
  } else {
    needDeductPP = true;
    if (name == "robber") UpgradePanelSupport::PlayEffect("bandit");
    if (name == "judge") UpgradePanelSupport::PlayEffect("judge");
    SetLabel(_ad, UpgradePanelSupport::Localised("WATCH VIDEORT"));
    SetLabel(_deduct, "-" + UpgradePanelSupport::MoneyLabel(_rewardNum));
    _get->node()->SetActive(false);
    _deduct->node()->SetActive(true);
    _ad->onClick.AddListener(
        [this] {
          // The ad may end after this component is gone, so the callback carries its own life ref
          // and checks it before touching `this`.
          LifetimeRef life = Life();
          RewardAdHook::ShowRewardAd(
              "", "",
              [this, life] {
                if (!life.Alive()) return;
                UpgradePanelSupport::PlayEffect("click");
                // Watching the ad spares the score, but needDeductPP is still set, so closing goes
                // on to the wallet charge here too. The other two callbacks leave the view open.
                CloseView();
              },
              [] { Toast("Skip ads, lose rewards."); },
              [] { Toast("Ad is not ready, please try again later."); });
        },
        Life());
  }

  view->SetActive(true);
  if (npc) {
    auto pictures = _npcIconDic.find(name);
    // A character without pictures keeps the sprite shown last.
    if (pictures != _npcIconDic.end() && !pictures->second.empty()) {
      const auto& list = pictures->second;
      npc->sprite =
          list[static_cast<size_t>(GameManager::Rng().Range(0, static_cast<int>(list.size())))];
    }
  }
}

void WheelRewardView::CloseView() {
  if (Node* view = viewNode.Get()) view->SetActive(false);
  // Each threat charges once: the mark goes with its charge, so a later rewarding character, whose
  // own buttons carry no charge, costs nothing.
  if (!needDeductPP) return;
  needDeductPP = false;
  DeductPP();
}

void WheelRewardView::DeductPP() {
  // The wallets live in the reward layer; while it is closed there is nothing to charge, so the
  // threat costs nothing and shows nothing.
  CashOutExternalManager* layer = CashOutExternalManager::instance;
  if (!DataManager::Instance().CashOutBool || !layer) return;
  double taken = kWalletCharge;
  // With 30 in the wallet and a charge of 100, the first SubCash fails and the second is asked for
  // 30, which is also the amount shown.
  if (!layer->SubCash("PayPal", kWalletCharge)) {
    // Less than the charge: the whole wallet goes, an empty one gives 0.
    taken = layer->GetCashAmount("PayPal");
    layer->SubCash("PayPal", taken);
  }
  // Runs after the subtraction, because the animation reads the wallet's new balance for its
  // label.
  DeductPPAnima(taken);
  // "PayPal: $100 deducted": the wallet, then the sentence around the amount in the player's
  // language, whatever its word order.
  const std::string amount = CashText(layer->ShowCashText(taken, 0, 1));
  LanguageManager* language = LanguageManager::Instance();
  Toast(language ? language->GetTextByKey("PayPal", true) + ": " +
                       language->GetTextByKey("Deduct", amount, false)
                 : "PayPal: -" + amount);
}

void WheelRewardView::DeductPPAnima(double CashAmount) {
  if (!_anDeductBtmText) return;
  Node* text = _anDeductBtmText->node();
  CashOutExternalManager* layer = CashOutExternalManager::instance;
  Node* wallet = text->parent();
  if (wallet) wallet->SetActive(true);

  // Both tweens of an earlier charge are stopped, or its end would hide the text in the middle of
  // this one.
  if (deductMove) deductMove->Kill();
  if (deductFade) deductFade->Kill();
  text->SetActive(true);
  // A finished fade leaves the alpha at 0 and a finished move leaves the text at kDeductRise, so
  // colour and position are both reset.
  _anDeductBtmText->color = kRed;
  _anDeductBtmText->text = "-" + CashText(layer ? layer->ShowCashText(CashAmount, 0, 1) : "0");
  text->SetLocalPosition({0, 0, 0});
  NodeRef textRef(text);
  deductMove = DoLocalMove(text, {0, kDeductRise, 0}, kDeductSeconds);
  // The wallet chip shows only while the charge plays.
  deductMove->SetEase(Ease::Linear).OnComplete([textRef] {
    if (Node* t = textRef.Get()) {
      t->SetActive(false);
      if (Node* chip = t->parent()) chip->SetActive(false);
    }
  });
  deductFade = DoFade(_anDeductBtmText, 0.0f, kDeductSeconds);
  deductFade->SetEase(Ease::Linear);

  // The wallet amount flashes red and swells, then returns.
  if (!wallet || wallet->childCount() == 0) return;
  // The template has to keep the amount label as the wallet's first child. The pulse below ends at
  // white and scale 1.
  Node* amount = wallet->child(0);
  if (layer)
    if (Text* label = amount->GetComponent<Text>())
      label->text = CashText(layer->ShowCashText(layer->GetCashAmount("PayPal"), 2, 1));
  if (Text* label = amount->GetComponent<Text>()) {
    DoColor(label, kRed, kWalletPulseSeconds)->SetEase(Ease::Linear).OnComplete([label] {
      DoColor(label, kWhite, kWalletPulseSeconds)->SetEase(Ease::Linear);
    });
  }
  NodeRef amountRef(amount);
  DoScale(amount, 1.5f, kWalletPulseSeconds)->SetEase(Ease::Linear).OnComplete([amountRef] {
    DoScale(amountRef.Get(), 1.0f, kWalletPulseSeconds)->SetEase(Ease::Linear);
  });
}

}  // namespace bs
