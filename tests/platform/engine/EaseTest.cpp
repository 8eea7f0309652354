/*
 * Checks easing curves through Evaluate, which maps a progress value to an eased one, and the
 * names used to look curves up. General rules, such as the end points, clamping and mirror
 * symmetry, are run over the whole enum by casting integers below kEaseCount. A table of single
 * values then ties each curve to its own formula, which the general rules alone would not do.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Ease.h"

namespace bs {
namespace {

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndClampsOutside) {
  // Relies on the enum running from 0 without gaps, so that every integer below kEaseCount is a
  // curve.
  for (int i = 0; i < kEaseCount; ++i) {
    Ease e = static_cast<Ease>(i);
    SCOPED_TRACE(std::string(EaseName(e)));
    EXPECT_NEAR(Evaluate(e, 0), 0, 1e-12);
    EXPECT_NEAR(Evaluate(e, 1), 1, 1e-12);
    // Progress outside 0 to 1 is held at the nearer end, so a caller that overshoots the duration
    // still lands on the final value.
    EXPECT_NEAR(Evaluate(e, -0.5), 0, 1e-12);
    EXPECT_NEAR(Evaluate(e, 2), 1, 1e-12);
  }
}

// Values worked out by hand from the curves' definitions.
TEST(Ease, KnownValuesInside) {
  struct Case {
    Ease ease;
    double t;
    double expected;
  };
  // An InOut curve runs In at double speed and half height up to the middle: InOutCubic at 0.25 is
  // InCubic at 0.5, 0.125, halved to 0.0625. InBack and InElastic go below 0 on purpose, and their
  // Out forms go above 1 by the same amount.
  const Case cases[] = {
      {Ease::Linear, 0.25, 0.25},        {Ease::Linear, 0.5, 0.5},
      {Ease::InSine, 0.5, 0.2928932188}, {Ease::OutSine, 0.5, 0.7071067812},
      {Ease::InOutSine, 0.5, 0.5},       {Ease::InOutSine, 0.25, 0.1464466094},
      {Ease::InQuad, 0.5, 0.25},         {Ease::OutQuad, 0.5, 0.75},
      {Ease::InOutQuad, 0.25, 0.125},    {Ease::InOutQuad, 0.5, 0.5},
      {Ease::InOutQuad, 0.75, 0.875},    {Ease::InCubic, 0.5, 0.125},
      {Ease::OutCubic, 0.5, 0.875},      {Ease::InOutCubic, 0.25, 0.0625},
      {Ease::InQuart, 0.5, 0.0625},      {Ease::OutQuart, 0.5, 0.9375},
      {Ease::InOutQuart, 0.25, 0.03125}, {Ease::InQuint, 0.5, 0.03125},
      {Ease::OutQuint, 0.5, 0.96875},    {Ease::InOutQuint, 0.25, 0.015625},
      {Ease::InExpo, 0.5, 0.03125},      {Ease::OutExpo, 0.5, 0.96875},
      {Ease::InOutExpo, 0.5, 0.5},       {Ease::InOutExpo, 0.25, 0.015625},
      {Ease::InCirc, 0.5, 0.1339745962}, {Ease::OutCirc, 0.5, 0.8660254038},
      {Ease::InOutCirc, 0.5, 0.5},       {Ease::InBack, 0.5, -0.0876975},
      {Ease::OutBack, 0.5, 1.0876975},   {Ease::InOutBack, 0.5, 0.5},
      {Ease::InElastic, 0.5, -0.015625}, {Ease::OutElastic, 0.5, 1.015625},
      {Ease::InOutElastic, 0.5, 0.5},    {Ease::InBounce, 0.5, 0.234375},
      {Ease::OutBounce, 0.5, 0.765625},  {Ease::OutBounce, 0.25, 0.47265625},
      {Ease::OutBounce, 0.9, 0.988125},  {Ease::InOutBounce, 0.5, 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << EaseName(c.ease) << " at " << c.t);
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-9);
  }
}

// Out is In played backwards, and InOut is point-symmetric about the middle: this pins the shape
// of each family everywhere, not only at a few points.
TEST(Ease, FamiliesAreMirrorImages) {
  // Steps by families, so from InSine on the enum must stay in groups of three in the order In,
  // Out, InOut. A curve added outside that pattern would pair the wrong ones.
  for (int i = static_cast<int>(Ease::InSine); i < kEaseCount; i += 3) {
    const Ease in = static_cast<Ease>(i);
    const Ease out = static_cast<Ease>(i + 1);
    const Ease inOut = static_cast<Ease>(i + 2);
    SCOPED_TRACE(std::string(EaseName(in)));
    for (int step = 0; step <= 20; ++step) {
      const double t = step / 20.0;
      // For the quad family at t = 0.25, In at 0.75 is 0.5625, so Out must be 1 - 0.5625 = 0.4375.
      EXPECT_NEAR(Evaluate(out, t), 1 - Evaluate(in, 1 - t), 1e-9) << t;
      EXPECT_NEAR(Evaluate(inOut, t), 1 - Evaluate(inOut, 1 - t), 1e-9) << t;
    }
  }
}

TEST(Ease, OnlyBackAndElasticLeaveTheUnitRange) {
  for (int i = 0; i < kEaseCount; ++i) {
    Ease e = static_cast<Ease>(i);
    std::string name(EaseName(e));
    bool overshoots =
        name.find("Back") != std::string::npos || name.find("Elastic") != std::string::npos;
    bool left = false;
    for (int step = 0; step <= 100; ++step) {
      double v = Evaluate(e, step / 100.0);
      // The margin keeps rounding at the two ends from counting as an overshoot.
      if (v < -1e-12 || v > 1 + 1e-12) left = true;
    }
    // Works both ways: Back and Elastic must leave the range, and the other curves, Bounce
    // included, must not.
    EXPECT_EQ(left, overshoots) << name;
  }
}

TEST(Ease, NamesParseBackToTheirCurve) {
  for (int i = 0; i < kEaseCount; ++i) {
    Ease e = static_cast<Ease>(i);
    EXPECT_EQ(ParseEase(EaseName(e)), e) << EaseName(e);
  }
  EXPECT_EQ(ParseEase("OutBack"), Ease::OutBack);
  EXPECT_EQ(ParseEase("InOutQuad"), Ease::InOutQuad);
  EXPECT_EQ(ParseEase("Linear"), Ease::Linear);
  // Matching is exact: case, blanks, extra letters and an enum prefix each make the name unknown,
  // and the result is empty instead of a default curve.
  for (const char* bad : {"", "outback", "OutBack ", "Out Back", "InOutQuadX", "Ease.OutBack"})
    EXPECT_FALSE(ParseEase(bad).has_value()) << bad;
}

}  // namespace
}  // namespace bs
