#pragma once

#include <concepts>
#include <memory>

#include "platform/engine/Node.h"
#include "platform/engine/TweenManager.h"
#include "platform/engine/World.h"

namespace bs {

// Tweens of node and widget properties, owned by what they animate and run by its world:
//
//   DoLocalMove(panel, {0, -1500, 0}, 0.4)->SetEase(Ease::InBack).OnComplete(close);
//
// They start from the current value once their delay is over (or from From()). Given no target,
// or a target outside a world, they return a tween that is already killed, so a chain on it is
// harmless.
using Vec3Tween = std::shared_ptr<ValueTween<Vec3>>;
using FloatTween = std::shared_ptr<ValueTween<float>>;
using ColorTween = std::shared_ptr<ValueTween<Color>>;
using Vec2Tween = std::shared_ptr<ValueTween<Vec2>>;

Vec3Tween DoMove(Node* node, Vec3 end, double duration);
Vec3Tween DoLocalMove(Node* node, Vec3 end, double duration);
FloatTween DoMoveX(Node* node, float end, double duration);
FloatTween DoMoveY(Node* node, float end, double duration);
FloatTween DoLocalMoveX(Node* node, float end, double duration);
FloatTween DoLocalMoveY(Node* node, float end, double duration);
Vec3Tween DoScale(Node* node, float end, double duration);
Vec3Tween DoScale(Node* node, Vec3 end, double duration);
// The z angle in degrees, as a plain number: 0 -> 360 turns once round.
FloatTween DoRotate(Node* node, float endZ, double duration);
// The rect size of a UI node.
Vec2Tween DoSize(Node* node, Vec2 end, double duration);

namespace detail {

template <class T>
std::shared_ptr<ValueTween<T>> Register(World* world, std::shared_ptr<ValueTween<T>> tween) {
  if (world) {
    world->tweens().Add(tween);
  } else {
    tween->Kill();
  }
  return tween;
}

template <class C, class T>
std::shared_ptr<ValueTween<T>> ComponentTween(C* target, std::function<T()> get,
                                              std::function<void(T)> set, T end, double duration) {
  World* world = target && target->node() ? target->node()->world() : nullptr;
  auto tween = std::make_shared<ValueTween<T>>(target ? target->Life() : LifetimeRef{},
                                               std::move(get), std::move(set), end, duration);
  return Register<T>(world, std::move(tween));
}

}  // namespace detail

// Widgets with a `color` (Image, Text, any Graphic).
template <class G>
concept HasColor = requires(G& g) {
  { g.color } -> std::convertible_to<Color>;
  g.Life();
  g.node();
};
// Things with a plain `alpha` (CanvasGroup).
template <class G>
concept HasAlpha = requires(G& g) {
  { g.alpha } -> std::convertible_to<float>;
  g.Life();
  g.node();
};
template <class G>
concept HasFillAmount = requires(G& g, float f) {
  { g.fillAmount() } -> std::convertible_to<float>;
  g.SetFillAmount(f);
  g.Life();
  g.node();
};

template <HasColor G>
FloatTween DoFade(G* graphic, float endAlpha, double duration) {
  return detail::ComponentTween<G, float>(
      graphic, [graphic] { return graphic->color.a; }, [graphic](float a) { graphic->color.a = a; },
      endAlpha, duration);
}

template <HasAlpha G>
FloatTween DoFade(G* group, float endAlpha, double duration) {
  return detail::ComponentTween<G, float>(
      group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, endAlpha,
      duration);
}

template <HasColor G>
ColorTween DoColor(G* graphic, Color end, double duration) {
  return detail::ComponentTween<G, Color>(
      graphic, [graphic] { return graphic->color; }, [graphic](Color c) { graphic->color = c; },
      end, duration);
}

template <HasFillAmount G>
FloatTween DoFillAmount(G* image, float end, double duration) {
  return detail::ComponentTween<G, float>(
      image, [image] { return image->fillAmount(); }, [image](float f) { image->SetFillAmount(f); },
      end, duration);
}

}  // namespace bs
