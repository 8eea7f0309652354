/*
 * Plays the heating look as a pair of opposite moves. Configure stores node references, Awake
 * turns the fire's into an Image, and ShowHeatingMode and CloseHeatingMode then shift the same
 * three panel lists by equal and opposite amounts. The two flags keep those shifts paired: isShow
 * is set at once on a show, while a close with a fading fire holds isClosing until the fade ends
 * and only then clears both.
 */
#include "game/HeatingModeControl.h"

#include <memory>
#include <string>

#include "framework/DisplaySettings.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Image.h"
#include "platform/engine/NodeTweens.h"
#include "platform/engine/World.h"

namespace bs {

BS_REGISTER_COMPONENT(HeatingModeControl)

namespace {

constexpr double kSlideSeconds = 0.2;
constexpr double kFireSeconds = 1.0;
constexpr double kDelay = 1.0;
constexpr float kEnlarged = 1.2f;
// The steady fire of reduced motion: clearly there, and calmer than the full flare.
constexpr float kStillFire = 0.6f;

// An absent key leaves the list as it was. A missing node stops the reading, with the nodes found
// before it still in the list.
void GetNodes(Properties& p, const char* key, std::vector<NodeRef>& out) {
  std::vector<std::string> paths;
  if (!p.Get(key, paths)) return;
  out.clear();
  for (const std::string& path : paths) {
    Node* node = ResolveNodePath(p.node(), path);
    if (!node) {
      p.Fail(key, "names a missing node: " + path);
      return;
    }
    out.emplace_back(node);
  }
}

}  // namespace

void HeatingModeControl::Configure(Properties& p) {
  GetNodes(p, "_down", _down);
  GetNodes(p, "_left", _left);
  GetNodes(p, "right", right);
  p.Get("_moneyParent", _moneyParent);
  p.Get("_fire", fireNode);
}

void HeatingModeControl::Awake() {
  if (Node* fire = fireNode.Get()) _fire = fire->GetComponent<Image>();
}

void HeatingModeControl::MoveAll(const std::vector<NodeRef>& panels, Vec3 delta, double delay) {
  // With reduced motion the panels jump, at the same moments, instead of sliding.
  const double seconds = DisplaySettings::ReducedMotion() ? 0.0 : kSlideSeconds;
  for (const NodeRef& ref : panels) {
    Node* panel = ref.Get();
    if (!panel || !panel->world()) continue;
    // A relative move applies its own progress as steps, so it adds up with any other move of
    // the same panel instead of overwriting it.
    auto moved = std::make_shared<float>(0.0f);
    // The tween runs a progress from 0 to 1 and adds only the part gained since the last step.
    // With a delta of -250 in y, going from 0.5 to 0.6 moves the panel by -25, and the steps add
    // up to the full -250.
    panel->world()
        ->tweens()
        .To<float>(
            panel->Life(), [moved] { return *moved; },
            [ref, moved, delta](float t) {
              // Looked up at each step, since the panel may be gone before the slide ends.
              Node* n = ref.Get();
              if (!n) return;
              n->SetLocalPosition(n->localPosition() + delta * (t - *moved));
              *moved = t;
            },
            1.0f, seconds)
        ->From(0.0f)
        .SetEase(Ease::Linear)
        .SetDelay(delay);
  }
}

void HeatingModeControl::ShowHeatingMode() {
  if (isShow) return;
  const bool still = DisplaySettings::ReducedMotion();
  if (_fire) {
    world()->tweens().Kill(_fire->Life());
    _fire->node()->SetActive(true);
    if (still) {
      // The fire stands there from the start, steady, rather than flaring up.
      _fire->color = Color{1, 1, 1, kStillFire};
    } else {
      // Starts transparent, because the flare waits out kDelay while the panels are already
      // sliding away.
      _fire->color = Color{1, 1, 1, 0};
      DoFade(_fire, 1.0f, kFireSeconds)->SetEase(Ease::Linear).SetDelay(kDelay);
    }
  }
  // Set even without a fire image, so that a close can still bring the panels back.
  isShow = true;
  MoveAll(_down, Vec3{0, kDownBy, 0}, 0);
  MoveAll(_left, Vec3{-kSideBy, 0, 0}, 0);
  MoveAll(right, Vec3{kSideBy, 0, 0}, 0);
  if (Node* money = _moneyParent.Get()) {
    world()->tweens().Kill(money->Life());
    if (still)
      money->SetLocalScale(kEnlarged);
    else
      DoScale(money, kEnlarged, 1.0)->SetDelay(kDelay);
  }
}

void HeatingModeControl::CloseHeatingMode() {
  if (!isShow || isClosing) return;
  const bool still = DisplaySettings::ReducedMotion();
  if (_fire && still) {
    world()->tweens().Kill(_fire->Life());
    _fire->color = Color{1, 1, 1, 0};
    _fire->node()->SetActive(false);
    isShow = false;
  } else if (_fire) {
    isClosing = true;
    world()->tweens().Kill(_fire->Life());
    // The fade belongs to the fire, not to this component, so the callback checks that the
    // component is still alive before it touches the flags.
    DoFade(_fire, 0.0f, kFireSeconds)->SetEase(Ease::Linear).OnComplete([this, self = Life()] {
      if (!self.Alive()) return;
      if (_fire) _fire->node()->SetActive(false);
      isShow = false;
      isClosing = false;
    });
  } else {
    isShow = false;
  }
  // The exact negatives of the show's moves, held back until the fire has had its second to fade:
  // a panel at y 100 goes to -150 and returns to 100.
  MoveAll(_down, Vec3{0, -kDownBy, 0}, kDelay);
  MoveAll(_left, Vec3{kSideBy, 0, 0}, kDelay);
  MoveAll(right, Vec3{-kSideBy, 0, 0}, kDelay);
  if (Node* money = _moneyParent.Get()) {
    world()->tweens().Kill(money->Life());
    if (still)
      money->SetLocalScale(1.0f);
    else
      DoScale(money, 1.0f, 1.0);
  }
}

}  // namespace bs
