/*
 * Pins down how date text, calendar fields and seconds since 1970 convert into one another, and
 * how clocks advance on top of them. The first tests go from text through ParseDateTime to
 * LocalDateTime, then to CivilSeconds and back. The clock tests mostly step a ManualClock by hand,
 * so exact results can be expected. They keep game time, which is scaled, apart from wall time,
 * which is not and which a UTC offset turns into local time. SystemClock follows real time, so its
 * tests allow a few seconds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <string>

#include "platform/engine/Clock.h"

namespace bs {
namespace {

TEST(DateTimeText, ValidTextsRoundTrip) {
  // Year 0001 matches only if the formatter pads it back to four digits. 2000 is a leap year
  // although it is a century, because it divides by 400.
  for (const char* text : {"1970-01-01 00:00:00", "2024-02-29 23:59:59", "2000-02-29 12:30:05",
                           "1999-12-31 23:59:59", "0001-01-01 00:00:00", "9999-12-31 23:59:59"}) {
    SCOPED_TRACE(text);
    auto parsed = ParseDateTime(text);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(FormatDateTime(*parsed), text);
  }
}

TEST(DateTimeText, ParsesEveryField) {
  auto v = ParseDateTime("2023-07-04 09:08:07");
  ASSERT_TRUE(v.has_value());
  EXPECT_EQ(*v, (LocalDateTime{2023, 7, 4, 9, 8, 7}));
}

TEST(DateTimeText, RejectsEverythingElse) {
  // A parser that trims blanks or carries overflow, say by turning 24:00:00 into the next day,
  // fails here: the result must be empty, not the nearest valid date.
  for (const char* text : {
           "",
           "2023-02-29 00:00:00",   // not a leap year
           "1900-02-29 00:00:00",   // century, not a leap year
           "2024-04-31 00:00:00",   // April has 30 days
           "2024-13-01 00:00:00",   // month
           "2024-00-10 00:00:00",   // month
           "2024-01-00 00:00:00",   // day
           "2024-01-01 24:00:00",   // hour
           "2024-01-01 00:60:00",   // minute
           "2024-01-01 00:00:60",   // second
           "2024-1-01 00:00:00",    // short field
           "2024-01-01T00:00:00",   // other separator
           "2024/01/01 00:00:00",   // other separator
           "2024-01-01 00:00:00 ",  // trailing text
           " 2024-01-01 00:00:00",  // leading text
           "2024-01-01 00:00",      // missing seconds
           "20x4-01-01 00:00:00",   // not a digit
           "2024-01-01 -1:00:00",   // sign
       }) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(ParseDateTime(text).has_value());
  }
}

TEST(CivilSeconds, MatchesKnownInstantsBothWays) {
  struct Case {
    const char* text;
    int64_t seconds;
  };
  // Instants before 1970 need division that rounds down: -1 is day -1 plus 86399 seconds, while
  // plain C++ division would give day 0. 2147483648 is one more than a signed 32-bit integer
  // holds, so the count must stay 64-bit.
  for (const Case& c :
       {Case{"1970-01-01 00:00:00", 0}, Case{"1969-12-31 23:59:59", -1},
        Case{"2000-01-01 00:00:00", 946684800}, Case{"2024-02-29 12:00:00", 1709208000},
        Case{"2038-01-19 03:14:08", 2147483648LL}, Case{"1900-03-01 00:00:00", -2203891200LL}}) {
    SCOPED_TRACE(c.text);
    auto v = ParseDateTime(c.text);
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(CivilSeconds(*v), c.seconds);
    EXPECT_EQ(FormatDateTime(FromCivilSeconds(c.seconds)), c.text);
  }
}

TEST(Clock, GameTimeIsScaledButUnscaledTimeAndWallClockAreNot) {
  ManualClock clock(1000.0);
  clock.Advance(0.5);
  clock.SetTimeScale(0.5);
  clock.Advance(1.0);
  // Game time is 0.5 at full scale plus 1.0 x 0.5, so 1.0; the scale touches only steps taken
  // after it is set. Unscaled time is 0.5 + 1.0 = 1.5, and the wall clock moves by the same 1.5.
  EXPECT_DOUBLE_EQ(clock.Time(), 1.0);
  EXPECT_DOUBLE_EQ(clock.UnscaledTime(), 1.5);
  EXPECT_DOUBLE_EQ(clock.DeltaTime(), 0.5);
  EXPECT_DOUBLE_EQ(clock.UnscaledDeltaTime(), 1.0);
  EXPECT_EQ(clock.FrameCount(), 2u);
  EXPECT_DOUBLE_EQ(clock.UnixSecondsPrecise(), 1001.5);
  EXPECT_EQ(clock.UnixSeconds(), 1001);
}

TEST(Clock, NegativeDeltaAndNegativeScaleStandStill) {
  ManualClock clock(50.0);
  // A negative step counts as zero for game and wall time alike, whereas AddSeconds may take the
  // wall clock backwards.
  clock.Advance(-3);
  EXPECT_EQ(clock.Time(), 0);
  EXPECT_EQ(clock.UnixSecondsPrecise(), 50.0);
  // The scale is clamped to 0, so the next step leaves game time at 0 yet adds 1 to unscaled time.
  clock.SetTimeScale(-2);
  EXPECT_EQ(clock.TimeScale(), 0);
  clock.Advance(1);
  EXPECT_EQ(clock.Time(), 0);
  EXPECT_EQ(clock.UnscaledTime(), 1);
}

TEST(ManualClock, LocalTimeFollowsItsZone) {
  const LocalDateTime start = *ParseDateTime("2024-03-10 23:59:30");
  ManualClock clock(start, 8 * 3600);
  // UTC is local time minus the offset: 23:59:30 at +8 h is 15:59:30 UTC. After 45 s it is
  // 16:00:15 UTC, which at -5 h reads 11:00:15 on the 10th. Changing the offset moves the local
  // reading, not the instant.
  EXPECT_EQ(clock.UnixSeconds(), CivilSeconds(start) - 8 * 3600);
  EXPECT_EQ(FormatDateTime(clock.LocalNow()), "2024-03-10 23:59:30");
  clock.Advance(45);  // the day changes with game time
  EXPECT_EQ(FormatDateTime(clock.LocalNow()), "2024-03-11 00:00:15");
  clock.SetUtcOffset(-5 * 3600);
  EXPECT_EQ(FormatDateTime(clock.LocalNow()), "2024-03-10 11:00:15");
  EXPECT_EQ(clock.UtcOffsetSeconds(), -5 * 3600);
}

TEST(ManualClock, CanBeSetAndMovedBackwards) {
  ManualClock clock;
  clock.SetLocal(*ParseDateTime("2030-06-01 10:00:00"));
  EXPECT_EQ(FormatDateTime(clock.LocalNow()), "2030-06-01 10:00:00");
  clock.AddSeconds(-86400);
  EXPECT_EQ(FormatDateTime(clock.LocalNow()), "2030-05-31 10:00:00");
  clock.SetUnixSeconds(0);
  EXPECT_EQ(FormatDateTime(clock.LocalNow()), "1970-01-01 00:00:00");
  EXPECT_EQ(clock.Time(), 0);  // game time is separate from the wall clock
}

// Nanoseconds in 64 bits end in 2262; the clock must run past that without wrapping, and sixty
// frames of 1/60 s still make exactly one second there.
TEST(ManualClock, RunsExactlyAtTheEndsOfTheCalendar) {
  for (const char* start : {"1970-01-01 00:00:00", "2038-01-19 03:14:00", "2262-04-11 23:47:00",
                            "2999-12-31 23:59:00"}) {
    SCOPED_TRACE(start);
    ManualClock clock(*ParseDateTime(start), 0);
    const int64_t first = clock.UnixSeconds();
    EXPECT_EQ(first, CivilSeconds(*ParseDateTime(start)));
    // Two minutes of 3600 frames make 7200 x 1/60 = 120 s. As 1/60 has no exact binary form, even
    // a tiny shortfall left in the sum would make the whole seconds read 119.
    for (int minute = 0; minute < 2; ++minute)
      for (int frame = 0; frame < 60 * 60; ++frame) clock.Advance(1.0 / 60);
    EXPECT_EQ(clock.UnixSeconds(), first + 120);
    clock.AddSeconds(-0.25);
    EXPECT_EQ(clock.UnixSeconds(), first + 119);
  }
}

TEST(ManualClock, AStepBeyondAnyCalendarIsIgnored) {
  ManualClock clock(*ParseDateTime("2030-06-01 10:00:00"), 0);
  const int64_t before = clock.UnixSeconds();
  // 9.3e18 is just above the largest int64_t, about 9.22e18. Converting it or NaN to an integer is
  // undefined, so such steps have to be dropped before any conversion.
  for (double step : {1e300, -1e300, std::nan(""), 9.3e18}) clock.AddSeconds(step);
  clock.Advance(1e300);
  EXPECT_EQ(clock.UnixSeconds(), before);
}

TEST(ManualClock, FromLocalInvertsToLocal) {
  ManualClock clock(0.0, 5 * 3600 + 1800);
  // The offset is +5:30, or 19800 s. -86399 is 1969-12-31 00:00:01 UTC, so an instant before 1970
  // meets an offset that is not a whole hour.
  for (int64_t instant : {int64_t{0}, int64_t{1700000000}, int64_t{-86399}}) {
    EXPECT_EQ(clock.FromLocal(clock.ToLocal(instant)), instant);
  }
}

TEST(SystemClock, StartedAtALocalTimeRunsFromThere) {
  const LocalDateTime start = *ParseDateTime("2031-01-01 08:00:00");
  SystemClock clock(start);
  const int64_t elapsed = CivilSeconds(clock.LocalNow()) - CivilSeconds(start);
  EXPECT_GE(elapsed, 0);
  EXPECT_LE(elapsed, 5);  // real seconds since construction; generous for a loaded machine
}

TEST(SystemClock, UnstartedReadsTheMachineClock) {
  SystemClock clock;
  // std::time gives whole seconds while the clock has fractions, so the two can differ by nearly
  // one second even when read together.
  const double now = static_cast<double>(std::time(nullptr));
  EXPECT_NEAR(clock.UnixSecondsPrecise(), now, 5.0);
}

}  // namespace
}  // namespace bs
