/*
 * Keeps game time and wall time for one game and converts between Unix seconds and local calendar
 * readings. Advance updates the scaled and unscaled counters, then calls OnAdvance, through which
 * ManualClock moves its wall time; SystemClock reads the machine's time plus a fixed offset
 * instead. Local conversions go through the virtual UtcOffsetAt, and the calendar arithmetic works
 * on whole days counted from 1970-01-01.
 */
#include "platform/engine/Clock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "platform/engine/Log.h"

namespace bs {
namespace {

constexpr int64_t kNanosPerSecond = 1'000'000'000;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, int m, int d) {
  // Years are counted from March, so January and February belong to the year before and a leap day
  // comes last.
  y -= m <= 2;
  // Rounds down for negative years too: year -1 falls in era -1, not 0.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // Day of the March-based year, from 0: 1 March gives 0 and 1 April gives 31.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era of 400 years has 146097 days; 719468 is the day count from 0000-03-01 to 1970-01-01.
  // For 1970-01-01 the sum is 4 * 146097 + 135080 - 719468 = 0.
  return era * 146097 + doe - 719468;
}

// Inverse of DaysFromCivil, using the same March-based eras.
void CivilFromDays(int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // Takes out the leap days gathered so far, so that dividing by 365 gives the year within the
  // era.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February move back to the next calendar year.
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

// The month must be 1..12, because it indexes the table.
int DaysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return m == 2 && leap ? 29 : kDays[m - 1];
}

// The caller makes sure the range lies inside the text. On failure out may hold the digits read so
// far.
bool ReadDigits(std::string_view text, size_t at, size_t count, int& out) {
  out = 0;
  for (size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    out = out * 10 + (text[i] - '0');
  }
  return true;
}

double RealUnixSeconds() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

int SystemUtcOffset(int64_t unixSeconds) {
  std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  // A time the system cannot convert is treated as UTC.
  if (!localtime_r(&t, &local)) return 0;
  return static_cast<int>(local.tm_gmtoff);
}

}  // namespace

// The length and separators are checked first, which makes the fixed positions below valid to
// read.
std::optional<LocalDateTime> ParseDateTime(std::string_view text) {
  // yyyy-MM-dd HH:mm:ss
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
      text[16] != ':') {
    return std::nullopt;
  }
  LocalDateTime v;
  if (!ReadDigits(text, 0, 4, v.year) || !ReadDigits(text, 5, 2, v.month) ||
      !ReadDigits(text, 8, 2, v.day) || !ReadDigits(text, 11, 2, v.hour) ||
      !ReadDigits(text, 14, 2, v.minute) || !ReadDigits(text, 17, 2, v.second)) {
    return std::nullopt;
  }
  // The month test comes before DaysInMonth, and short-circuiting keeps a bad month away from its
  // table.
  if (v.month < 1 || v.month > 12 || v.day < 1 || v.day > DaysInMonth(v.year, v.month) ||
      v.hour > 23 || v.minute > 59 || v.second > 59) {
    return std::nullopt;
  }
  return v;
}

std::string FormatDateTime(const LocalDateTime& v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", v.year, v.month, v.day,
                v.hour, v.minute, v.second);
  return buffer;
}

int64_t CivilSeconds(const LocalDateTime& v) {
  return DaysFromCivil(v.year, v.month, v.day) * 86400 + v.hour * 3600 + v.minute * 60 + v.second;
}

LocalDateTime FromCivilSeconds(int64_t seconds) {
  // Rounds down so the rest stays in 0..86399: -1 gives day -1 and rest 86399, which is 1969-12-31
  // 23:59:59.
  int64_t days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
  int64_t rest = seconds - days * 86400;
  LocalDateTime v;
  CivilFromDays(days, v.year, v.month, v.day);
  v.hour = static_cast<int>(rest / 3600);
  v.minute = static_cast<int>(rest / 60 % 60);
  v.second = static_cast<int>(rest % 60);
  return v;
}

void Clock::Advance(double unscaledDt) {
  // Written as a negated comparison so that NaN also becomes 0.
  if (!(unscaledDt > 0)) unscaledDt = 0;
  ++frameCount_;
  unscaledDeltaTime_ = unscaledDt;
  deltaTime_ = unscaledDt * timeScale_;
  unscaledTime_ += unscaledDt;
  time_ += deltaTime_;
  // Passes the unscaled step, so a manual wall clock keeps running while the time scale is 0.
  OnAdvance(unscaledDt);
}

void Clock::SetTimeScale(double scale) {
  // The negated test also catches NaN.
  if (!(scale >= 0)) {
    Log::Warning("Clock: time scale " + std::to_string(scale) + " is not allowed, using 0");
    scale = 0;
  }
  timeScale_ = scale;
}

int64_t Clock::UnixSeconds() const {
  // A plain cast would round towards zero; floor turns -0.5 into -1, keeping seconds evenly spaced
  // across 1970.
  return static_cast<int64_t>(std::floor(UnixSecondsPrecise()));
}

LocalDateTime Clock::ToLocal(int64_t unixSeconds) const {
  return FromCivilSeconds(unixSeconds + UtcOffsetAt(unixSeconds));
}

int64_t Clock::FromLocal(const LocalDateTime& dateTime) const {
  const int64_t civil = CivilSeconds(dateTime);
  // The offset depends on the instant we are looking for; two rounds settle it across a change.
  const int64_t guess = civil - UtcOffsetAt(civil);
  // Say the offset rises from 3600 to 7200 at instant T and the reading is T + 1800. The first
  // round uses 7200 and lands on T - 5400; the offset there is 3600, which gives the correct T -
  // 1800.
  return civil - UtcOffsetAt(guess);
}

SystemClock::SystemClock(const LocalDateTime& start) {
  // FromLocal needs only the zone, not offset_, so it can be called before offset_ has its value.
  offset_ = static_cast<double>(FromLocal(start)) - RealUnixSeconds();
}

double SystemClock::UnixSecondsPrecise() const { return RealUnixSeconds() + offset_; }

int SystemClock::UtcOffsetAt(int64_t unixSeconds) const { return SystemUtcOffset(unixSeconds); }

ManualClock::ManualClock(double unixSeconds, std::optional<int> utcOffsetSeconds)
    : offset_(utcOffsetSeconds) {
  SetUnixSeconds(unixSeconds);
}

ManualClock::ManualClock(const LocalDateTime& start, std::optional<int> utcOffsetSeconds)
    : offset_(utcOffsetSeconds) {
  // SetLocal reads the zone through UtcOffsetAt, so offset_ has to be initialised before this
  // call.
  SetLocal(start);
}

void ManualClock::SetUnixSeconds(double unixSeconds) {
  // Starting from zero makes Add set the absolute time. If Add rejects the value, the clock stays
  // at 0.
  seconds_ = 0;
  nanos_ = 0;
  Add(unixSeconds);
}

void ManualClock::Add(double seconds) {
  // Far beyond any calendar the game shows, yet far from the ends of int64: a step past it (or
  // not a number) is reported and ignored instead of wrapping.
  constexpr double kLimit = 1e15;
  if (!(std::fabs(seconds) < kLimit)) {
    Log::Warning("Clock: a step of " + std::to_string(seconds) + " s is not allowed; ignored");
    return;
  }
  // Floor keeps the fraction non-negative even for backward steps: -0.25 becomes -1 s plus
  // 750'000'000 ns.
  const double whole = std::floor(seconds);
  int64_t nanos = nanos_ + std::llround((seconds - whole) * 1e9);
  int64_t secs = seconds_ + static_cast<int64_t>(whole);
  // Both nanosecond parts are non-negative, so the carry is 0 or 1. Sixty steps of 1/60 s add
  // 16'666'667 ns each and end at 1 s and 20 ns.
  secs += nanos / kNanosPerSecond;
  nanos %= kNanosPerSecond;
  // Checked before the members are written, so a rejected step leaves the time as it was.
  if (std::fabs(static_cast<double>(secs)) >= kLimit) {
    Log::Warning("Clock: the time would leave the calendar; the step is ignored");
    return;
  }
  seconds_ = secs;
  nanos_ = nanos;
}

int ManualClock::UtcOffsetAt(int64_t unixSeconds) const {
  return offset_ ? *offset_ : SystemUtcOffset(unixSeconds);
}

}  // namespace bs
