/*
 * Computes easing curves in closed form and converts between curves and their names. Evaluate
 * clamps the time and picks a formula by enum value, leaving the power and bounce families to
 * small helpers. EaseName and ParseEase share one name table indexed by that same enum value, so
 * the table and the enum must stay in the same order.
 */
#include "platform/engine/Ease.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace bs {
namespace {

constexpr double kPi = std::numbers::pi;
// Overshoot of the Back curves (about 10 %), as every tween library uses it.
constexpr double kBack = 1.70158;
// About 2.595; used by both halves of InOutBack.
constexpr double kBackInOut = kBack * 1.525;

// Four parabolas, each shifted to its own lowest point and raised. Since d * d equals n,
// neighbouring pieces meet at exactly 1: at t = 1/d the first gives n / (d * d) = 1 and the second
// 0.25 + 0.75 = 1.
double OutBounce(double t) {
  constexpr double n = 7.5625;
  constexpr double d = 2.75;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5 / d;
    return n * t * t + 0.75;
  }
  if (t < 2.5 / d) {
    t -= 2.25 / d;
    return n * t * t + 0.9375;
  }
  t -= 2.625 / d;
  return n * t * t + 0.984375;
}

// The power curves share one shape: In = t^n, Out mirrors it, InOut joins both halves.
double InPow(double t, int n) { return std::pow(t, n); }
// For t = 0.25 and n = 2 this is 1 - 0.5625 = 0.4375.
double OutPow(double t, int n) { return 1 - std::pow(1 - t, n); }
double InOutPow(double t, int n) {
  // The factor 2^(n-1) makes the first half end at 0.5, where the second begins: for n = 3, 4 *
  // 0.125 = 0.5 and 1 - 1/2 = 0.5.
  return t < 0.5 ? std::pow(2, n - 1) * std::pow(t, n) : 1 - std::pow(-2 * t + 2, n) / 2;
}

// Indexed by the enum value. A missing entry would still compile and leave an empty name at the
// end, so a new curve needs its name at the matching place.
constexpr std::array<std::string_view, kEaseCount> kNames = {
    "Linear",    "InSine",     "OutSine",    "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic", "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",     "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InBack",     "OutBack",    "InOutBack", "InElastic", "OutElastic", "InOutElastic",
    "InBounce",  "OutBounce",  "InOutBounce"};

}  // namespace

double Evaluate(Ease ease, double t) {
  // The formulas rely on this range: beyond it the circular curves would take the root of a
  // negative number. It also makes the exact comparisons with 0 and 1 below catch times outside
  // the range.
  t = std::clamp(t, 0.0, 1.0);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
      return InPow(t, 2);
    case Ease::OutQuad:
      return OutPow(t, 2);
    case Ease::InOutQuad:
      return InOutPow(t, 2);
    case Ease::InCubic:
      return InPow(t, 3);
    case Ease::OutCubic:
      return OutPow(t, 3);
    case Ease::InOutCubic:
      return InOutPow(t, 3);
    case Ease::InQuart:
      return InPow(t, 4);
    case Ease::OutQuart:
      return OutPow(t, 4);
    case Ease::InOutQuart:
      return InOutPow(t, 4);
    case Ease::InQuint:
      return InPow(t, 5);
    case Ease::OutQuint:
      return OutPow(t, 5);
    case Ease::InOutQuint:
      return InOutPow(t, 5);
    // Penner's exponential curves do not quite reach their ends (2^-10); pin them.
    case Ease::InExpo:
      return t == 0 ? 0 : std::pow(2, 10 * t - 10);
    case Ease::OutExpo:
      return t == 1 ? 1 : 1 - std::pow(2, -10 * t);
    case Ease::InOutExpo:
      if (t == 0 || t == 1) return t;
      // Both halves give 0.5 in the middle: 2^0 / 2 and (2 - 2^0) / 2.
      return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2;
    case Ease::InCirc:
      return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
      return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                     : (std::sqrt(1 - std::pow(-2 * t + 2, 2)) + 1) / 2;
    case Ease::InBack:
      // Dips below zero before rising: at t = 0.5 it is about 0.338 - 0.425 = -0.088.
      return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack:
      return 1 + (kBack + 1) * std::pow(t - 1, 3) + kBack * std::pow(t - 1, 2);
    case Ease::InOutBack:
      // The halves meet at 0.5: the bracket is 1 at the end of the first and -1 at the start of
      // the second, giving 1/2 and (-1 + 2) / 2.
      return t < 0.5
                 ? (std::pow(2 * t, 2) * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2
                 : (std::pow(2 * t - 2, 2) * ((kBackInOut + 1) * (t * 2 - 2) + kBackInOut) + 2) / 2;
    // Period 0.3 (0.45 for InOut), amplitude 1: the classic Penner parameters.
    case Ease::InElastic:
      if (t == 0 || t == 1) return t;
      // The phase makes the wave arrive at the pinned end: near t = 1 the sine nears sin(-pi/2) =
      // -1, and the leading minus turns that into 1.
      return -std::pow(2, 10 * t - 10) * std::sin((10 * t - 10.75) * (2 * kPi / 3));
    case Ease::OutElastic:
      if (t == 0 || t == 1) return t;
      return std::pow(2, -10 * t) * std::sin((10 * t - 0.75) * (2 * kPi / 3)) + 1;
    case Ease::InOutElastic:
      if (t == 0 || t == 1) return t;
      return t < 0.5
                 ? -(std::pow(2, 20 * t - 10) * std::sin((20 * t - 11.125) * (2 * kPi / 4.5))) / 2
                 : std::pow(2, -20 * t + 10) * std::sin((20 * t - 11.125) * (2 * kPi / 4.5)) / 2 +
                       1;
    case Ease::InBounce:
      return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      // Each half runs a whole bounce at double speed and half height. At t = 0.25, OutBounce(0.5)
      // is 0.765625, so the result is about 0.117.
      return t < 0.5 ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
  }
  // Reached only by a value that is no enumerator, which then behaves as linear.
  return t;
}

std::string_view EaseName(Ease ease) {
  int i = static_cast<int>(ease);
  // A number cast to Ease from outside the range gives an empty name instead of reading past the
  // table.
  return i >= 0 && i < kEaseCount ? kNames[i] : std::string_view();
}

std::optional<Ease> ParseEase(std::string_view name) {
  for (int i = 0; i < kEaseCount; ++i) {
    // The match is exact, case included: "outback" finds nothing.
    if (kNames[i] == name) return static_cast<Ease>(i);
  }
  return std::nullopt;
}

}  // namespace bs
