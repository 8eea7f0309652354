#include "game/ScoreControl.h"

#include <algorithm>
#include <string>
#include <utility>

#include "framework/DisplaySettings.h"
#include "framework/LanguageManager.h"
#include "game/BigNumAddition.h"
#include "game/GameManager.h"
#include "game/Money_TextTargetAnim.h"
#include "game/PlayerInfo.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Image.h"
#include "platform/engine/Input.h"
#include "platform/engine/NodeTweens.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Text.h"
#include "platform/engine/World.h"

namespace bs {

BS_REGISTER_COMPONENT(ScoreControl)

namespace {

constexpr Color kRed{1, 0, 0, 0};

template <class T>
T* ComponentAt(const NodeRef& ref) {
  Node* node = ref.Get();
  return node ? node->GetComponent<T>() : nullptr;
}

// Whether `balance` is at least `price`, fraction included (99.5 does not pay 99.9).
bool Covers(std::string_view balance, std::string_view price) {
  const size_t bp = balance.find('.'), pp = price.find('.');
  const std::string_view bInt = balance.substr(0, bp), pInt = price.substr(0, pp);
  const bool bAtLeast = BigNumAddition::IsOrReduceStrings(bInt, pInt);
  const bool pAtLeast = BigNumAddition::IsOrReduceStrings(pInt, bInt);
  if (bAtLeast != pAtLeast) return bAtLeast;
  std::string bFrac(bp == std::string_view::npos ? "" : balance.substr(bp + 1));
  std::string pFrac(pp == std::string_view::npos ? "" : price.substr(pp + 1));
  const size_t width = std::max(bFrac.size(), pFrac.size());
  bFrac.resize(width, '0');
  pFrac.resize(width, '0');
  return bFrac >= pFrac;
}

// "$" + the short form of an amount in the player's number format + a unit ("/sec"), built by
// appending: GCC 12 reports a false overlap for the same expression written with operator+.
std::string MoneyLabel(std::string_view amount, std::string_view unit = {}) {
  std::string label = BigNumAddition::CurrencyType();
  label.append(BigNumAddition::NumFormat(amount, DisplaySettings::CurrentNumberFormat()));
  label.append(unit);
  return label;
}

PlayerInfo* Info() { return GameManager::instance ? GameManager::instance->PlayerInfo() : nullptr; }

// The income label's unit in the player's language.
std::string PerSecond() {
  LanguageManager* language = LanguageManager::Instance();
  return language ? language->GetTextByKey("/sec", false) : std::string("/sec");
}

}  // namespace

void ScoreControl::Configure(Properties& p) {
  p.Get("_tapMoneyText", tapMoneyTextNode);
  p.Get("_increasePerSecondText", increasePerSecondTextNode);
  p.Get("_bgMask", bgMaskNode);
  p.Get("_textAnimsParent", textAnimsParentNode);
  p.Get("_streakBadge", streakBadgeNode);
}

void ScoreControl::Awake() {
  _tapMoneyText = ComponentAt<Text>(tapMoneyTextNode);
  _increasePerSecondText = ComponentAt<Text>(increasePerSecondTextNode);
  _bgMask = ComponentAt<Image>(bgMaskNode);
  _textAnimsParent = textAnimsParentNode.Get();
  _streakBadge = streakBadgeNode.Get();
  if (_streakBadge) _streakBadge->SetActive(false);
  // The countdown runs from the first frame; it is disarmed until the first banknote press.
  world()->scheduler().OnUpdate(Life(), [this](double dt) { StandByStep(dt); });
}

void ScoreControl::Init() {
  if (PlayerInfo* info = Info()) {
    ScoreNum(info->LocalScoreNum());
    TapMoney(info->LocalTapMoney());
    IncreasePerSecond(info->LocalIncreasePerSecond());
  }
  _textAnims.clear();
  if (_textAnimsParent) {
    for (auto& child : _textAnimsParent->children())
      if (auto* cell = child->GetComponent<Money_TextTargetAnim>()) {
        _textAnims.push_back(cell);
        cell->SetRanImg();
      }
  }
  SetTextAnim(scoreNum);
  // A new number format or reduced motion shows at once, not at the next change of an amount.
  DisplaySettings::Instance()->onChanged.AddListener([this] { ShowSettings(); }, Life());
  AddMoneySecond();
  world()->scheduler().InvokeRepeating(Life(), 1.0, 1.0, [this] { AddMoneySecond(); });
}

void ScoreControl::ScoreNum(std::string value) {
  // The balance holds at most kMaxDigits integer digits: past them it stays at the largest.
  if (std::min(value.find('.'), value.size()) > BigNumAddition::kMaxDigits)
    value = BigNumAddition::LargestAmount();
  scoreNum = std::move(value);
  if (PlayerInfo* info = Info()) info->LocalScoreNum(scoreNum);
}

void ScoreControl::TapMoney(std::string value) {
  tapMoney = std::move(value);
  if (PlayerInfo* info = Info()) info->LocalTapMoney(tapMoney);
  ShowTapMoney(isFlashTwice ? BigNumAddition::AdditionString(tapMoney, tapMoney, 1) : tapMoney);
}

void ScoreControl::IncreasePerSecond(std::string value) {
  increasePerSecond = std::move(value);
  if (PlayerInfo* info = Info()) info->LocalIncreasePerSecond(increasePerSecond);
  if (_increasePerSecondText)
    _increasePerSecondText->text = MoneyLabel(increasePerSecond, PerSecond());
}

void ScoreControl::ShowSettings() {
  ShowTapMoney(isFlashTwice ? BigNumAddition::AdditionString(tapMoney, tapMoney, 1) : tapMoney);
  if (_increasePerSecondText)
    _increasePerSecondText->text =
        MoneyLabel(BigNumAddition::AdditionString(temporaryAdd, increasePerSecond, 1), PerSecond());
  if (DisplaySettings::ReducedMotion()) {
    // A pulse under way stops where it is: gone, not fading.
    if (!isFlashTwice && _bgMask) {
      if (_colorAnima) _colorAnima->Kill();
      _bgMask->color = kRed;
    }
  } else if (_streakBadge) {
    _streakBadge->SetActive(false);
  }
  SetTextAnim(scoreNum);
}

void ScoreControl::ShowTapMoney(std::string_view amount) {
  if (_tapMoneyText) _tapMoneyText->text = MoneyLabel(amount);
}

void ScoreControl::AddMoneySecond() { SetScoreNum(increasePerSecond, 1); }

void ScoreControl::AddScoreTap() {
  std::string amount =
      isFlashTwice ? BigNumAddition::AdditionString(tapMoney, tapMoney, 1) : tapMoney;
  SetScoreNum(amount, 1);
}

void ScoreControl::SetScoreNum(std::string_view num, int type) {
  ScoreNum(BigNumAddition::AdditionString(scoreNum, num, type));
  SetTextAnim(scoreNum);
}

bool ScoreControl::DeductMoney(std::string_view _money, bool cleanAll) {
  if (Covers(scoreNum, _money)) {
    ScoreNum(BigNumAddition::AdditionString(scoreNum, _money, -1));
    SetTextAnim(scoreNum);
    return true;
  }
  if (cleanAll) {
    ScoreNum("0");
    SetTextAnim(scoreNum);
  }
  return false;
}

void ScoreControl::AddTemporaryIncreasePerSecond(std::string_view _num) {
  temporaryAdd = _num;
  if (_increasePerSecondText)
    _increasePerSecondText->text =
        MoneyLabel(BigNumAddition::AdditionString(temporaryAdd, increasePerSecond, 1), PerSecond());
}

void ScoreControl::FadeMaskOut() {
  if (!_bgMask) return;
  _colorAnima = DoFade(_bgMask, 0.0f, kPulseSeconds);
  _colorAnima->SetEase(Ease::InExpo);
}

void ScoreControl::SetBGColor(float _fade) {
  if (isFlashTwice || !_bgMask) return;
  if (DisplaySettings::ReducedMotion()) {
    ShowStreakBadge(_fade);
    return;
  }
  _bgMask->color = Color{kRed.r, kRed.g, kRed.b, _fade};
  // The old fade is over for good: killing it (rather than leaving it paused) keeps the tween
  // list from growing with every swipe.
  if (_colorAnima) _colorAnima->Kill();
  FadeMaskOut();
}

void ScoreControl::ShowStreakBadge(float _fade) {
  if (!_streakBadge) return;
  world()->scheduler().Cancel(streakBadgeHide);
  if (_fade < kFastStreakFade) {
    _streakBadge->SetActive(false);
    return;
  }
  // The badge stays as long as the pulse would have shown, and goes without fading.
  _streakBadge->SetActive(true);
  streakBadgeHide = world()->scheduler().Invoke(Life(), kPulseSeconds, [this] {
    if (_streakBadge) _streakBadge->SetActive(false);
  });
}

void ScoreControl::OpenFlashTwice() {
  isFlashTwice = true;
  ShowTapMoney(BigNumAddition::AdditionString(tapMoney, tapMoney, 1));
  if (_colorAnima) _colorAnima->Kill();
  if (_bgMask) _bgMask->color = Color{kRed.r, kRed.g, kRed.b, 0.8f};
}

void ScoreControl::CloseFlashTwice() {
  isFlashTwice = false;
  ShowTapMoney(tapMoney);
  if (_colorAnima) _colorAnima->Kill();
  FadeMaskOut();
}

void ScoreControl::RestartStandByTime() {
  _standByTime = kStandByTime;
  isStandByTime = true;
}

void ScoreControl::StandByStep(double dt) {
  if (isStandByTime) {
    if (_standByTime > 0) {
      _standByTime -= static_cast<float>(dt);
    }
    if (_standByTime <= 0) {
      isStandByTime = false;
      onStandByTimeUp.Invoke();
    }
  }
  Input* input = Input::Of(world());
  if (input && input->GetPointerDown()) _standByTime = kStandByTime;
}

void ScoreControl::SetTextAnim(std::string_view num) {
  if (!node() || !node()->activeInHierarchy() || !_textAnimsParent) return;
  const std::string_view integer = num.substr(0, num.find('.'));
  // In scientific form the board shows what the labels show ("1.23e16"); the letters form keeps
  // the board's plain digits.
  std::string scientific;
  if (DisplaySettings::CurrentNumberFormat() == NumberFormat::Scientific)
    scientific = BigNumAddition::SciFormat(integer);
  const std::string_view glyphs = scientific.empty() ? integer : std::string_view(scientific);
  const size_t length = glyphs.size();
  const size_t cells = _textAnims.size();
  if (length == 0 || cells == 0) return;
  float scale = std::min(1.1f / static_cast<float>(length) * static_cast<float>(cells), 2.5f);
  // The short scientific text would grow past the board's edges at the digits' scale.
  if (!scientific.empty()) scale = std::min(scale, kScientificScale);
  _textAnimsParent->SetLocalScale(scale);
  for (size_t i = length; i < cells; ++i) _textAnims[i]->node()->SetActive(false);
  const bool still = DisplaySettings::ReducedMotion();
  bool flipped = false;
  for (size_t i = 0; i < length && i < cells; ++i) {
    Money_TextTargetAnim* cell = _textAnims[i];
    cell->node()->SetActive(true);
    const int d = std::max(Money_TextTargetAnim::GlyphOf(glyphs[i]), 0);
    if (still) {
      cell->SetAtOnce(d);
    } else if (flipped) {
      cell->PlayAnim2(static_cast<float>(i), d);
    } else {
      flipped = cell->playTextAnim(d);
    }
  }
}

}  // namespace bs
