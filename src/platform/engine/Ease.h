#pragma once

#include <optional>
#include <string_view>

namespace bs {

// The Penner easing curves, named as tween libraries name them so that game code and templates can
// say "OutBack". Every curve maps normalised time 0 -> 0 and 1 -> 1; Back and Elastic overshoot in
// between.
enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// Value of the curve at normalised time t (meant for 0..1; t outside is clamped).
double Evaluate(Ease ease, double t);

std::string_view EaseName(Ease ease);
// "OutBack" -> Ease::OutBack; nothing for an unknown name.
std::optional<Ease> ParseEase(std::string_view name);

}  // namespace bs
