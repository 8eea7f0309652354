/*
 * Runs a prize wheel from the click to the reward. SpinButtonEvent hands CashOutManager a start
 * callback, and the spin begins only when that callback runs: it locks the wheel, covers the
 * screen, draws a segment and calls Spin. When the rotation completes, the wheel is unlocked and
 * the drawn segment is awarded. awardIndex carries the choice from the draw to the award, and
 * isCanSpin keeps a second click from starting an overlapping spin.
 */
#include "cashout/prizes/PrizeLuckSpin.h"

#include <cmath>
#include <string>

#include "cashout/core/CashOutManager.h"
#include "cashout/core/DataManager.h"
#include "cashout/prizes/PrizeCashOutView.h"
#include "cashout/screens/ScreenSupport.h"
#include "game/GameManager.h"
#include "platform/engine/Button.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Image.h"
#include "platform/engine/Log.h"
#include "platform/engine/NodeTweens.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Text.h"

namespace bs {

BS_REGISTER_COMPONENT(PrizeLuckSpin)

namespace {

constexpr std::string_view kPayPal = cashout::DataManager::P1Name;
constexpr std::string_view kAmazon = cashout::DataManager::P2Name;

}  // namespace

void PrizeLuckSpin::Configure(Properties& p) {
  p.Get("turntable", turntableRef_);
  p.Get("spinBtn", spinBtnRef_);
  p.Get("videoIcon", videoIconRef_);
  ScreenSupport::NodeList(p, "prizeImages", imageRefs_);
  ScreenSupport::NodeList(p, "prizeTexts", textRefs_);
}

void PrizeLuckSpin::Awake() {
  turntable = turntableRef_.Get();
  spinBtn = ScreenSupport::ComponentOf<Button>(spinBtnRef_);
  videoIcon = videoIconRef_.Get();
  // Results are pushed even when null, so that position k stays tied to segment k; ShowSegments
  // tests each pointer before using it.
  for (const NodeRef& ref : imageRefs_)
    prizeImages.push_back(ScreenSupport::ComponentOf<Image>(ref));
  for (const NodeRef& ref : textRefs_) prizeTexts.push_back(ScreenSupport::ComponentOf<Text>(ref));
  if (spinBtn) spinBtn->onClick.AddListener([this] { SpinButtonEvent(); }, Life());
  ShowSegments();
}

void PrizeLuckSpin::ShowSegments() {
  const cashout::DataManager* data = cashout::DataManager::Instance();
  if (!data) return;
  const std::vector<std::string>& names = data->PrizeSpinNames();
  for (size_t k = 0; k < names.size(); ++k) {
    const std::string& name = names[k];
    Image* image = k < prizeImages.size() ? prizeImages[k] : nullptr;
    Text* text = k < prizeTexts.size() ? prizeTexts[k] : nullptr;
    SpritePtr sprite;
    std::string label;
    if (name == kPayPal) {
      sprite = ScreenSupport::Img("P1/PrizeIcon");
      label = ScreenSupport::Localised("PayPal");
    } else if (name == kAmazon) {
      sprite = ScreenSupport::Img("P2/PrizeIcon");
      label = ScreenSupport::Localised("Amazon");
    } else {
      // Device names are the tuning table's own and read the same in every language.
      sprite = Resources::LoadSprite("Sprites/iPhone12Spin/" + name);
      label = name;
    }
    if (image) {
      image->sprite = sprite;
      image->SetNativeSize();
    }
    if (text) text->text = label;
  }
}

void PrizeLuckSpin::OnEnable() { ShowVideoIcon(); }

void PrizeLuckSpin::ShowVideoIcon() {
  const cashout::DataManager* data = cashout::DataManager::Instance();
  // Without a DataManager the spin counts as not free and the icon shows.
  if (videoIcon) videoIcon->SetActive(!(data && data->IsPrizeFreeSpin()));
}

void PrizeLuckSpin::SpinButtonEvent() {
  if (!isCanSpin) return;
  CashOutManager* manager = CashOutManager::Instance();
  if (!manager) return;
  // The lock is not taken yet, so the button stays usable if the start callback never runs.
  manager->PrizeLuckSpinBtnEvent(
      [this, life = Life()] {
        // Checked again because the callback may run later, when the component is gone or an
        // earlier request has already started a spin.
        if (!life.Alive() || !isCanSpin) return;
        isCanSpin = false;
        SwitchSlide(true);
        if (CashOutManager* m = CashOutManager::Instance())
          awardIndex = m->RandomPrizeLuckSpinAward();
        Spin();
        ShowVideoIcon();
      },
      [] {}, [] {});
}

void PrizeLuckSpin::Spin() {
  if (!turntable) return;
  // For awardIndex 2 and interval 45 the centre is 90 and the landing angle falls between 67.5 and
  // 112.5. Index 0 gives -22.5 to 22.5, so the angle can be negative.
  const float centre = interval * static_cast<float>(awardIndex);
  endAngle = GameManager::Rng().Range(centre - interval / 2, centre + interval / 2);
  // The wheel keeps the angle it stopped at; seen from 0 to 360 the next spin turns through
  // all of the whole turns again instead of the few degrees to the new segment.
  Vec3 e = turntable->localEulerAngles();
  // fmod keeps the sign: 1890 becomes 90, while -10 stays -10 and needs the 360 added below to
  // become 350.
  e.z = std::fmod(e.z, 360.0f);
  if (e.z < 0) e.z += 360;
  turntable->SetLocalEulerAngles(e);
  DoRotate(turntable, endAngle + kSpinTurns, kSpinTime)
      ->SetEase(Ease::InOutCubic)
      .OnComplete([this] {
        isCanSpin = true;
        SwitchSlide(false);
        Log::Info("PrizeLuckSpin end: segment " + std::to_string(awardIndex) + " at " +
                  std::to_string(endAngle));
        if (CashOutManager* manager = CashOutManager::Instance())
          manager->GetPrizeSpinAward(awardIndex);
      });
}

void PrizeLuckSpin::SwitchSlide(bool isTrue) {
  // The search starts at the wheel's own node and ends at the first prize screen found; without
  // one the call does nothing.
  for (Node* up = node(); up; up = up->parent())
    if (PrizeCashOutView* view = up->GetComponent<PrizeCashOutView>())
      return view->SwitchSlide(isTrue);
}

}  // namespace bs
