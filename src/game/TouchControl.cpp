/*
 * Handles a swipe in two halves: SelfOnClick takes a banknote and stores the start point,
 * SelfCancel credits the tap, launches the note and draws the look of the next one. A release, a
 * long enough drag seen by FrameStep or the automatic routine completes it, and isSelect lets one
 * press count once. Rewards run a swipe behind: SelfCancel hands out what swipeType or fixType
 * already holds, then the next is chosen. FrameStep also ends a streak once _lastTouchTime passes
 * its limit. Init must run before presses are accepted.
 */
#include "game/TouchControl.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "framework/GameContext.h"
#include "framework/MusicUtil.h"
#include "game/AssetsConfig.h"
#include "game/BigNumAddition.h"
#include "game/CashOutExternalManager.h"
#include "game/ComboControl.h"
#include "game/DataManager.h"
#include "game/FixControl.h"
#include "game/GameManager.h"
#include "game/ScoreControl.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Image.h"
#include "platform/engine/Input.h"
#include "platform/engine/NodeTweens.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/World.h"
#include "platform/store/PreferenceStore.h"

namespace bs {

BS_REGISTER_COMPONENT(TouchControl)

namespace {

constexpr std::string_view kLocalFreePP = "LocalFreePP";
constexpr std::string_view kLocalFreeAM = "LocalFreeAM";
constexpr double kStreakSeconds = 1.0;
constexpr double kAutoSeconds = 10.0;

bs::ScoreControl* Score() {
  return GameManager::instance ? GameManager::instance->ScoreControl() : nullptr;
}

// Gives null while CashOutBool is off, so callers need a single null check to skip the whole
// reward layer.
CashOutExternalManager* CashOut() {
  return DataManager::Instance().CashOutBool ? CashOutExternalManager::instance : nullptr;
}

// A rate written with exactly two decimals, whatever the locale ("4.00").
std::string TwoDecimals(double value) {
  char buffer[64];
  auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
  return error == std::errc() ? std::string(buffer, end) : std::string("0.00");
}

Image* ImageOf(Node* node) { return node ? node->GetComponentInChildren<Image>(true) : nullptr; }

}  // namespace

void TouchControl::Configure(Properties& p) {
  p.Get("_moneyParent", _moneyParent);
  p.Get("_moneyPoolParent", _moneyPoolParent);
  p.Get("DownEffectParent", DownEffectParent);
}

void TouchControl::Awake() {
  world()->scheduler().OnUpdate(Life(), [this](double dt) { FrameStep(dt); });
}

int TouchControl::SpriteIndexFor(int draw) { return draw <= 4 ? 0 : draw <= 7 ? 1 : 2; }

SpritePtr TouchControl::MoneySprite() const {
  bs::AssetsConfig* assets =
      GameManager::instance ? GameManager::instance->AssetsConfig() : nullptr;
  if (!assets) return nullptr;
  // A draw of 6 gives index 1. The size check below covers a sprite list shorter than three.
  const size_t index = static_cast<size_t>(SpriteIndexFor(probability));
  return index < assets->_moneySpeite.size() ? assets->_moneySpeite[index] : nullptr;
}

void TouchControl::Init() {
  _moneyBg = node()->Find("Frame/Image");
  Node* icon = node()->Find("Frame/Image/CashoutIcon");
  _cahoutIcon = icon ? icon->GetComponent<Image>() : nullptr;
  if (icon) icon->SetActive(false);
  world()->scheduler().Invoke(Life(), 0.1, [this] {
    resolutionX = static_cast<int>(std::lround(GameContext::mapping().canvasSize.x));
  });
  swipeType = SwipeType::None;
  fixType = FixType::None;
  RefreshNoviceReward();
  inited = true;
}

// Both keys must be stored, so one collected novice reward is not enough to start the periodic
// ones in AddCurrentClicks.
void TouchControl::RefreshNoviceReward() {
  isGetNovicesReward = Prefs().HasKey(kLocalFreePP) && Prefs().HasKey(kLocalFreeAM);
}

float TouchControl::GetMovePonit() const {
  Input* input = Input::Of(world());
  if (!input) return 0;
  return std::max(0.0f, input->pointerPosition().y - onClickPoint.y);
}

void TouchControl::SelfOnClick(const PointerEventData* data) {
  // A second press before the first completes is dropped, which keeps the banknote and start point
  // of the first.
  if (!inited || isSelect) return;
  isSelect = true;
  if (data) {
    onClickPoint = data->position;
  } else if (Input* input = Input::Of(world())) {
    onClickPoint = input->pointerPosition();
  }
  // With no banknote to take, the press still counts: SelfCancel credits it and just skips the
  // flight.
  if (Node* money = TakeMoney()) {
    if (Image* image = ImageOf(money->childCount() > 0 ? money->child(0) : money))
      image->sprite = MoneySprite();
    if (Node* parent = _moneyParent.Get()) {
      money->SetParent(parent);
      money->SetAsFirstSibling();  // drawn beneath the banknotes already flying
    }
    _selcetCard = money;
  }
  if (bs::ScoreControl* score = Score()) score->RestartStandByTime();
}

void TouchControl::FrameStep(double dt) {
  if (isTemporaryAdd) {
    // The limit is tested before the frame's time is added, so a streak closes on the first frame
    // that finds more than 1 s since the last swipe. Closing clears the combo count and the
    // temporary income.
    if (_lastTouchTime > kStreakSeconds) {
      isTemporaryAdd = false;
      // The next swipe starts a new streak, with the first-swipe pulse and rate.
      _lastTouchTime = 0;
      FreeRewardCheck();
      _comboNum = 0;
      if (bs::ScoreControl* score = Score()) score->AddTemporaryIncreasePerSecond("0");
    } else {
      _lastTouchTime += static_cast<float>(dt);
    }
  }
  Input* input = Input::Of(world());
  if (isSelect && input && input->GetPointer()) {
    const float d = GetMovePonit();
    // Below 50 units the note follows the finger upwards and keeps its x. At 50 the swipe
    // completes at once with no release data.
    if (d < kSwipeDistance) {
      if (Node* card = _selcetCard.Get())
        card->SetLocalPosition(Vec3{card->localPosition().x, d, 0});
    } else {
      SelfCancel(nullptr);
    }
  }
}

void TouchControl::SelfCancel(const PointerEventData* data) {
  // When a drag has already completed the swipe, the later release arrives with isSelect false and
  // ends here, so nothing is credited twice.
  if (!isSelect) return;
  bs::ScoreControl* score = Score();

  isTemporaryAdd = true;
  if (score) {
    // The rate is swipes per second from the gap since the last swipe. A gap of 0.25 s gives 4, so
    // the colour value is 0.4 and the temporary income is "4.00" times the tap value. A zero gap
    // marks the first swipe of a streak, which avoids the division and uses the plain tap value.
    if (_lastTouchTime != 0) {
      const double rate = 1.0 / _lastTouchTime;
      score->SetBGColor(static_cast<float>(rate / 10.0));
      score->AddTemporaryIncreasePerSecond(
          BigNumAddition::ProductString(TwoDecimals(rate), score->TapMoney()));
    } else {
      score->SetBGColor(0.1f);
      score->AddTemporaryIncreasePerSecond(score->TapMoney());
    }
  }

  // Reset after the rate has been read from it; FrameStep then measures the gap to the next swipe.
  _lastTouchTime = 0;
  if (score) score->AddScoreTap();
  isSelect = false;
  onClickPoint = Vec2{-1, -1};

  Random& random = GameManager::Rng();
  if (Node* money = _selcetCard.Get()) {
    float targetX;
    if (data) {
      // Canvas x is measured from the centre: the right half of the screen is x >= 0.
      targetX = static_cast<float>(random.Range(200, 300));
      if (data->position.x < 0) targetX = -targetX;
    } else {
      // Without a release point there is no side to aim for, so the note goes to a random x within
      // 500 units either way.
      targetX = static_cast<float>(random.Range(-100, 100) * 5);
    }
    Image* image = ImageOf(money->childCount() > 0 ? money->child(0) : money);
    if (image) DoFade(image, 0.5f, 0.45)->SetEase(Ease::Linear);
    DoLocalMoveX(money, targetX, 0.5)->SetEase(Ease::InQuad);
    DoScale(money, 0.8f, 0.45)->SetEase(Ease::Linear);
    // The flight outlives this call, so its end checks that this component is alive before using
    // it, and reaches the note through a reference that can come back empty.
    NodeRef ref(money);
    DoLocalMoveY(money, kFlightHeight, 0.5)
        ->SetEase(Ease::Linear)
        .OnComplete([this, self = Life(), ref] {
          if (!self.Alive()) return;
          CreateDownEffect();
          if (Node* flown = ref.Get()) ReturnMoney(flown);
        });
  }
  // Lets go of the flying note, so the next press cannot drag it.
  _selcetCard = NodeRef();

  if (MusicUtil* music = MusicUtil::Instance()) music->PlayEffectMusic("slide", false);

  // Drawn after the launched note got its sprite. The stack shows the new draw now and the next
  // press uses the same one, so the note taken matches the stack.
  probability = random.Range(0, 10);
  ++_comboNum;
  // The count is 1 on the first swipe of a streak, so a combo shows from the second on.
  if (_comboNum > 1 && GameManager::instance && GameManager::instance->ComboControl())
    GameManager::instance->ComboControl()->CreatCombo(_comboNum);

  if (Image* stack = _moneyBg ? _moneyBg->GetComponent<Image>() : nullptr)
    stack->sprite = MoneySprite();

  // Automatic swipes never fill the frenzy bar.
  if (!isAuto && GameManager::instance && GameManager::instance->FixControl())
    GameManager::instance->FixControl()->AddSchedule();

  if (CashOutExternalManager* cashOut = CashOut()) {
    cashOut->AddDayMissionProgress(0);
    // Uses the reward chosen by an earlier swipe, so this must stay ahead of AddCurrentClicks,
    // which overwrites swipeType.
    if (swipeType == SwipeType::PP) {
      cashOut->OpenReceiveView(
          "PayPal", "SwipePP", [] {}, nullptr);
    } else if (swipeType == SwipeType::AM) {
      cashOut->OpenReceiveView(
          "Amazon", "SwipeAM", [] {}, nullptr);
    }
  }

  AddCurrentClicks();

  if (isCraze) {
    if (CashOutExternalManager* cashOut = CashOut()) {
      const Vec3 from = _cahoutIcon ? _cahoutIcon->node()->WorldPosition() : Vec3{};
      // Pays the coin shown since the previous frenzy swipe. On the first one fixType is still
      // None, so nothing is paid and the swipe just picks the coin for the next.
      if (fixType == FixType::PP) {
        cashOut->OpenSmallRewards("PayPal", "FixPP", from);
      } else if (fixType == FixType::AM) {
        cashOut->OpenSmallRewards("Amazon", "FixAM", from);
      }
    }
    ++rewardConst;
    // The picks repeat in threes: counts 1, 4 and 7 give PP, while 2, 3, 5 and 6 give AM.
    if (rewardConst % 3 == 1) {
      fixType = FixType::PP;
      ShowCoinIcon("P1/Coin");
    } else {
      fixType = FixType::AM;
      ShowCoinIcon("P2/Coin");
    }
  }
}

void TouchControl::AddCurrentClicks() {
  ++currentClicknNum;
  if (currentClicknNum % 20 == 0) onAskForReview.Invoke();
  if (!DataManager::Instance().CashOutBool || !isGetNovicesReward || isCraze) return;
  // Swipe 9 may set a reward, swipe 10 hands it out in SelfCancel, and the same swipe 10 then
  // falls through to the reset below.
  if (currentClicknNum % 9 == 0) {
    if (_cahoutIcon) _cahoutIcon->node()->SetActive(true);
    const double r = GameManager::Rng().NextDouble();
    if (isAuto) return;  // the icon shows, but no reward waits on an automatic swipe
    // The draw splits into 75% PP, 15% AM and 10% nothing. A draw of 0.95 passes both tests, so
    // the reset below hides the icon again.
    if (r < 0.75) {
      swipeType = SwipeType::PP;
      ShowCoinIcon("P1/Coin");
      return;
    }
    if (r < 0.9) {
      swipeType = SwipeType::AM;
      ShowCoinIcon("P2/Coin");
      return;
    }
  }
  swipeType = SwipeType::None;
  if (_cahoutIcon) _cahoutIcon->node()->SetActive(false);
}

// Offers one reward per streak end: PP until its key is stored, then AM. An offer that is not
// collected leaves its key unset and comes back at the next streak end.
void TouchControl::FreeRewardCheck() {
  CashOutExternalManager* cashOut = CashOut();
  if (!cashOut) return;
  // The key views point at string constants, so they stay valid however late the callback runs.
  // The preference is stored even when this component is gone; just the refresh needs it alive.
  auto collected = [this, self = Life()](std::string_view key) {
    return [this, self, key] {
      Prefs().SetString(key, "Get");
      if (self.Alive()) RefreshNoviceReward();
    };
  };
  if (!Prefs().HasKey(kLocalFreePP)) {
    cashOut->OpenReceiveView("PayPal", "FreePP", collected(kLocalFreePP), nullptr);
  } else if (!Prefs().HasKey(kLocalFreeAM)) {
    cashOut->OpenReceiveView("Amazon", "FreeAM", collected(kLocalFreeAM), nullptr);
  } else {
    RefreshNoviceReward();
  }
}

void TouchControl::ShowCoinIcon(std::string_view key) {
  if (!_cahoutIcon) return;
  // The English pictures are the fallback of every language.
  if (SpritePtr sprite = Resources::LoadSprite("Imgs/En/" + std::string(key)))
    _cahoutIcon->sprite = sprite;
}

void TouchControl::ShowCraze() {
  isCraze = true;
  if (_cahoutIcon) _cahoutIcon->node()->SetActive(true);
}

void TouchControl::CloseCraze() {
  if (_cahoutIcon) _cahoutIcon->node()->SetActive(false);
  // Clearing the coin means the first swipe of the next frenzy pays nothing. rewardConst is kept,
  // so the pattern of three carries on across frenzies.
  fixType = FixType::None;
  isCraze = false;
}

void TouchControl::OpenAutoAddCard() {
  world()->scheduler().StartRoutine(Life(), AutoAddCard(kAutoSeconds));
}

Routine TouchControl::AutoAddCard(double duration) {
  isAuto = true;
  // Five swipes in the first second, speeding up, then one every 0.05 s.
  const long n = std::lround((duration - 1) / 0.05) + 5;
  for (long i = 0; i < n; ++i) {
    // If a finger already holds a note, this press is ignored and the next call completes the held
    // one instead.
    SelfOnClick(nullptr);
    SelfCancel(nullptr);
    co_await Wait(i < 5 ? static_cast<double>(5 - i) / 15.0 : 0.05);
  }
  isAuto = false;
}

// Reuses the note that has been in the pool longest, dropping entries whose node is gone, and
// instantiates a new one when none is left. A reused note still sits under the pool parent until
// SelfOnClick moves it.
Node* TouchControl::TakeMoney() {
  while (!_moneyPoolList.empty()) {
    Node* money = _moneyPoolList.front().Get();
    _moneyPoolList.erase(_moneyPoolList.begin());
    if (!money) continue;
    money->SetActive(true);
    return money;
  }
  bs::AssetsConfig* assets =
      GameManager::instance ? GameManager::instance->AssetsConfig() : nullptr;
  Node* parent = _moneyParent.Get();
  if (!assets || !parent) return nullptr;
  return Resources::Instantiate(assets->_money, parent);
}

void TouchControl::ReturnMoney(Node* money) {
  // Tweens left on the note would keep changing it in the pool. The image is handled separately
  // below, because its fade belongs to the image's own lifetime.
  world()->tweens().Kill(money->Life());
  if (Image* image = ImageOf(money->childCount() > 0 ? money->child(0) : money)) {
    world()->tweens().Kill(image->Life());
    // Undoes the fade to 0.5, as the scale below undoes the shrink to 0.8; otherwise a reused note
    // would start out pale and small.
    image->color = Color{1, 1, 1, 1};
  }
  if (Node* pool = _moneyPoolParent.Get()) money->SetParent(pool);
  money->SetLocalScale(1.0f);
  money->SetActive(false);
  money->SetLocalPosition(Vec3{});
  _moneyPoolList.emplace_back(money);
}

void TouchControl::CreateDownEffect() {
  Node* effect = nullptr;
  while (!effect && !DownEffectList.empty()) {
    effect = DownEffectList.front().Get();
    DownEffectList.erase(DownEffectList.begin());
    if (effect) effect->SetActive(true);
  }
  if (!effect) {
    bs::AssetsConfig* assets =
        GameManager::instance ? GameManager::instance->AssetsConfig() : nullptr;
    Node* parent = DownEffectParent.Get();
    if (!assets || !parent) return;
    effect = Resources::Instantiate(assets->_downEffect, parent);
    if (!effect) return;
  }
  // Takes the draw current at this moment, so the falling note can look different from the one
  // that has just flown off.
  if (Image* image = ImageOf(effect)) image->sprite = MoneySprite();
  Random& random = GameManager::Rng();
  // Gives a scale between about 0.05 and 0.15.
  effect->SetLocalScale(0.1f * random.Range(0.5f, 1.5f));
  effect->SetLocalPosition(Vec3{static_cast<float>(random.Range(-540, 540)), 1900, 0});
  const double seconds = random.Range(2, 4);
  NodeRef ref(effect);
  // Falls from y 1900 to 1900 - 2500 = -600, then goes back to the list for reuse.
  DoLocalMoveY(effect, effect->localPosition().y - 2500, seconds)
      ->SetEase(Ease::Linear)
      .OnComplete([this, self = Life(), ref] {
        if (!self.Alive()) return;
        if (Node* fallen = ref.Get()) ReturnDownEffect(fallen);
      });
  const Vec3 angles{static_cast<float>(random.Range(0, 180)),
                    static_cast<float>(random.Range(0, 180)),
                    static_cast<float>(random.Range(0, 180))};
  world()->tweens().To<Vec3>(
      effect->Life(),
      [ref] {
        Node* n = ref.Get();
        // The zero vector stands in when the node is gone; the setter then does nothing either.
        return n ? n->localEulerAngles() : Vec3{};
      },
      [ref](Vec3 e) {
        if (Node* n = ref.Get()) n->SetLocalEulerAngles(e);
      },
      angles, 5.0);
}

void TouchControl::ReturnDownEffect(Node* effect) {
  // Its turn lasts longer than its fall: stop it, or it would fight the next fall's turn.
  world()->tweens().Kill(effect->Life());
  effect->SetActive(false);
  effect->SetLocalPosition(Vec3{});
  effect->SetLocalEulerAngles(Vec3{});
  DownEffectList.emplace_back(effect);
}

}  // namespace bs
