/*
 * Animates one digit cell in two ways that share Index, the glyph to end on. playTextAnim resets
 * the leaves and runs a fall and a rise in sequence, after which AnimEnd puts the new glyph on the
 * remaining halves. PlayAnim2 sets all four halves at once and covers them with a scramble, whose
 * length is the budget in _time: ScrambleStep drains it each frame and ScrambleCycles changes the
 * pictures until it is spent. SetAtOnce and OnDisable cut the scramble short and must reset its
 * flags themselves.
 */
#include "game/Money_TextTargetAnim.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "game/GameManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Image.h"
#include "platform/engine/NodeTweens.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/World.h"

namespace bs {

BS_REGISTER_COMPONENT(Money_TextTargetAnim)

namespace {

constexpr double kLeafSeconds = 0.3;
constexpr double kScrambleFrameSeconds = 0.1;
constexpr float kScrambleDecayPerSecond = 5.0f;
constexpr Vec3 kUpright{0, 0, 0};
constexpr Vec3 kFallen{-90, 15, 0};
constexpr Vec3 kFolded{-90, -15, 0};

template <size_t N>
void GetSprites(Properties& p, const char* key, std::array<SpritePtr, N>& out) {
  std::vector<std::string> paths;
  if (!p.Get(key, paths)) return;
  // The glyph index goes straight into these arrays, so a list of any other length is refused.
  if (paths.size() != N) {
    p.Fail(key, "needs " + std::to_string(N) + " sprite paths");
    return;
  }
  for (size_t i = 0; i < N; ++i) {
    out[i] = Resources::LoadSprite(paths[i]);
    if (!out[i]) {
      p.Fail(key, "has a sprite that does not load: " + paths[i]);
      return;
    }
  }
}

void GetNodes(Properties& p, const char* key, std::array<NodeRef, 2>& out) {
  std::vector<std::string> paths;
  if (!p.Get(key, paths)) return;
  if (paths.size() != 2) {
    p.Fail(key, "needs two node paths");
    return;
  }
  for (size_t i = 0; i < 2; ++i) {
    out[i] = ResolveNodePath(p.node(), paths[i]);
    if (!out[i]) p.Fail(key, "names a missing node: " + paths[i]);
  }
}

Image* ImageAt(const NodeRef& ref) {
  Node* node = ref.Get();
  return node ? node->GetComponent<Image>() : nullptr;
}

}  // namespace

void Money_TextTargetAnim::Configure(Properties& p) {
  GetNodes(p, "TopImgs", topNodes);
  GetNodes(p, "BottomImgs", bottomNodes);
  p.Get("RanImg", ranNode);
  GetSprites(p, "TextTopImgs", TextTopImgs);
  GetSprites(p, "TextBottomImgs", TextBottomImgs);
  GetSprites(p, "SignTopImgs", SignTopImgs);
  GetSprites(p, "SignBottomImgs", SignBottomImgs);
  GetSprites(p, "TextRanImgs", TextRanImgs);
}

void Money_TextTargetAnim::Awake() {
  for (size_t i = 0; i < 2; ++i) {
    TopImgs[i] = ImageAt(topNodes[i]);
    BottomImgs[i] = ImageAt(bottomNodes[i]);
  }
  RanImg = ImageAt(ranNode);
  // Configure must have filled the node references by now; the images are resolved only here.
  world()->scheduler().OnUpdate(Life(), [this](double dt) { ScrambleStep(dt); });
}

// A stopped routine never reaches its own last lines, so cycling is cleared here. Left set, it
// would make PlayTextAnim2 return early and no scramble would change pictures again.
void Money_TextTargetAnim::OnDisable() {
  _isPlayTextAnim = false;
  cycling = false;
  world()->scheduler().StopRoutines(Life());
  SetRanImg();
}

void Money_TextTargetAnim::SetImage(Image* image, const SpritePtr& sprite) {
  if (image) image->sprite = sprite;
}

int Money_TextTargetAnim::GlyphOf(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c == '.') return kPoint;
  if (c == 'e') return kExponent;
  return -1;
}

// Glyphs 10 and 11 map to sign pictures 0 and 1, so "e" (11) takes SignTopImgs[1]. The index must
// be 0 to 11: the -1 that GlyphOf gives for other characters has to be filtered out by the caller.
const SpritePtr& Money_TextTargetAnim::TopOf(int index) const {
  return index >= kPoint ? SignTopImgs[static_cast<size_t>(index - kPoint)]
                         : TextTopImgs[static_cast<size_t>(index)];
}

const SpritePtr& Money_TextTargetAnim::BottomOf(int index) const {
  return index >= kPoint ? SignBottomImgs[static_cast<size_t>(index - kPoint)]
                         : TextBottomImgs[static_cast<size_t>(index)];
}

// Sets the height from the x angle alone: 1 at 0 degrees, 0.5 at -60 and practically 0 at -90,
// where the leaf vanishes. The scale in x and z is kept.
void Money_TextTargetAnim::Fold(Node* leaf, Vec3 euler) {
  if (!leaf) return;
  leaf->SetLocalEulerAngles(euler);
  const float height = std::abs(std::cos(euler.x * std::numbers::pi_v<float> / 180.0f));
  const Vec3 scale = leaf->localScale();
  leaf->SetLocalScale(Vec3{scale.x, height, scale.z});
}

void Money_TextTargetAnim::SetRanImg() {
  if (RanImg) RanImg->node()->SetActive(false);
}

bool Money_TextTargetAnim::playTextAnim(int index) {
  if (index == Index) return false;
  // Each flip adds 1 to the scramble budget, up to 2, which lasts 0.4 seconds at a decay of 5 per
  // second. Nothing drains while no scramble plays.
  _time = std::min(_time + 1.0f, 2.0f);
  Index = index;
  // Only a flip that interrupts another one starts the scramble; a single flip turns without it.
  if (!_isPlayTextAnim && _isAnim) PlayTextAnim2();
  _isAnim = true;

  Node* falling = TopImgs[1] ? TopImgs[1]->node() : nullptr;
  Node* rising = BottomImgs[1] ? BottomImgs[1]->node() : nullptr;
  // The new glyph goes on the fixed upper half, behind the falling leaf, and on the rising leaf,
  // which is still folded flat. The other two halves keep their old picture until AnimEnd.
  SetImage(TopImgs[0], TopOf(Index));
  SetImage(BottomImgs[1], BottomOf(Index));
  Fold(rising, kFolded);
  Fold(falling, kUpright);

  // A flip that is still running gives way: the new one starts from the reset leaves.
  TweenManager& tweens = world()->tweens();
  tweens.Kill(Life());
  auto fall = tweens.To<Vec3>(
      Life(), [falling] { return falling ? falling->localEulerAngles() : kUpright; },
      [falling](Vec3 e) { Fold(falling, e); }, kFallen, kLeafSeconds);
  auto rise = tweens.To<Vec3>(
      Life(), [rising] { return rising ? rising->localEulerAngles() : kUpright; },
      [rising](Vec3 e) { Fold(rising, e); }, kUpright, kLeafSeconds);
  auto flip = tweens.CreateSequence(Life());
  // The rise starts only when the fall has ended, so a whole flip takes 0.6 seconds.
  flip->Append(fall).Append(rise).AppendCallback([this] { AnimEnd(); });
  return true;
}

// Gives the falling leaf and the fixed lower half the new glyph too, so the next flip starts with
// the right old digit on them.
void Money_TextTargetAnim::AnimEnd() {
  SetImage(TopImgs[1], TopOf(Index));
  SetImage(BottomImgs[0], BottomOf(Index));
  _isAnim = false;
}

void Money_TextTargetAnim::SetAtOnce(int index) {
  Index = index;
  world()->tweens().Kill(Life());
  // Ends the scramble routine in mid-cycle, which is why cycling and the overlay are reset by hand
  // below.
  world()->scheduler().StopRoutines(Life());
  _isAnim = false;
  _isPlayTextAnim = false;
  cycling = false;
  _time = 0;
  SetRanImg();
  Fold(TopImgs[1] ? TopImgs[1]->node() : nullptr, kUpright);
  Fold(BottomImgs[1] ? BottomImgs[1]->node() : nullptr, kUpright);
  for (Image* top : TopImgs) SetImage(top, TopOf(Index));
  for (Image* bottom : BottomImgs) SetImage(bottom, BottomOf(Index));
}

void Money_TextTargetAnim::PlayAnim2(float time, int index) {
  Index = index;
  const float t = _time + time;
  // From 2.5 on, the budget no longer depends on what was left over. From an empty budget, a time
  // of 1 gives 1, or 0.2 seconds, and a time of 3 gives 2.5 + 1.5 = 4, or 0.8 seconds.
  _time = t < 2.5f ? t : 2.5f + time * 0.5f;
  if (!_isPlayTextAnim) PlayTextAnim2();
  SetImage(TopImgs[0], TopOf(Index));
  SetImage(TopImgs[1], TopOf(Index));
  SetImage(BottomImgs[0], BottomOf(Index));
  SetImage(BottomImgs[1], BottomOf(Index));
}

void Money_TextTargetAnim::PlayTextAnim2() {
  _isPlayTextAnim = true;
  if (RanImg) RanImg->node()->SetActive(true);
  // One cycle runner at a time: a scramble restarted before the last cycle ended joins it.
  if (cycling) return;
  cycling = true;
  world()->scheduler().StartRoutine(Life(), ScrambleCycles());
}

// Shows the three pictures once each per cycle in random order. The flag is tested only between
// cycles, so a scramble lasts whole cycles of 0.3 seconds: a budget of 0.8 seconds ends after
// about 0.9.
Routine Money_TextTargetAnim::ScrambleCycles() {
  do {
    for (int picture : GameManager::RandomTheNum(3)) {
      SetImage(RanImg, TextRanImgs[static_cast<size_t>(picture)]);
      co_await Wait(kScrambleFrameSeconds);
    }
  } while (_isPlayTextAnim);
  cycling = false;
  SetRanImg();
}

void Money_TextTargetAnim::ScrambleStep(double dt) {
  if (!_isPlayTextAnim || !IsActiveAndEnabled()) return;
  _time -= kScrambleDecayPerSecond * static_cast<float>(dt);
  // Only lowers the flag; the overlay stays until ScrambleCycles finishes its current cycle and
  // hides it.
  if (_time <= 0) _isPlayTextAnim = false;
}

}  // namespace bs
