#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bs {

// Times closer than this count as equal. Frames of 1/60 s do not add up to 0.05 s exactly in
// binary; without the tolerance a 0.05 s wait would end one frame late.
inline constexpr double kTimeEpsilon = 1e-9;

// A calendar date and time of day, without a zone.
struct LocalDateTime {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  friend auto operator<=>(const LocalDateTime&, const LocalDateTime&) = default;
};

// Strict "yyyy-MM-dd HH:mm:ss" (four-digit year, two-digit fields, a real calendar date); nothing
// for any other text.
std::optional<LocalDateTime> ParseDateTime(std::string_view text);
std::string FormatDateTime(const LocalDateTime& dateTime);
// Seconds from 1970-01-01 00:00:00 of the same calendar, ignoring zones: the difference of two
// values is the time between two local readings.
int64_t CivilSeconds(const LocalDateTime& dateTime);
LocalDateTime FromCivilSeconds(int64_t seconds);

// The time source of one game. Game time is advanced by the loop once per frame; the wall clock
// (Unix time, local date-time, zone) comes from the concrete clock, so tests and headless runs can
// set it.
class Clock {
 public:
  virtual ~Clock() = default;

  // One frame of real seconds; the scaled delta is that times the time scale. Negative input is
  // treated as zero.
  void Advance(double unscaledDt);
  double Time() const { return time_; }
  double UnscaledTime() const { return unscaledTime_; }
  double DeltaTime() const { return deltaTime_; }
  double UnscaledDeltaTime() const { return unscaledDeltaTime_; }
  uint64_t FrameCount() const { return frameCount_; }
  double TimeScale() const { return timeScale_; }
  // A negative scale is reported and treated as 0 (time stands still).
  void SetTimeScale(double scale);

  virtual double UnixSecondsPrecise() const = 0;
  int64_t UnixSeconds() const;
  // Local time minus UTC, in seconds, at the given instant.
  virtual int UtcOffsetAt(int64_t unixSeconds) const = 0;
  int UtcOffsetSeconds() const { return UtcOffsetAt(UnixSeconds()); }
  LocalDateTime LocalNow() const { return ToLocal(UnixSeconds()); }
  LocalDateTime ToLocal(int64_t unixSeconds) const;
  // The instant a local reading denotes in this clock's zone (in a daylight-saving gap, the
  // reading is taken with the offset in force just before it).
  int64_t FromLocal(const LocalDateTime& dateTime) const;

 protected:
  virtual void OnAdvance(double /*unscaledDt*/) {}

 private:
  double time_ = 0;
  double unscaledTime_ = 0;
  double deltaTime_ = 0;
  double unscaledDeltaTime_ = 0;
  double timeScale_ = 1;
  uint64_t frameCount_ = 0;
};

// The machine's wall clock and time zone. Started at a given local date-time it runs from there at
// real speed (for trying a day change without touching the machine).
class SystemClock : public Clock {
 public:
  SystemClock() = default;
  explicit SystemClock(const LocalDateTime& start);

  double UnixSecondsPrecise() const override;
  int UtcOffsetAt(int64_t unixSeconds) const override;

 private:
  double offset_ = 0;  // added to the real Unix time
};

// A wall clock for tests and headless runs: it starts at a given instant and moves only with the
// game's unscaled time or when set, backwards too. The zone is a fixed offset, or the machine's
// zone when none is given.
class ManualClock : public Clock {
 public:
  explicit ManualClock(double unixSeconds = 0, std::optional<int> utcOffsetSeconds = 0);
  explicit ManualClock(const LocalDateTime& start, std::optional<int> utcOffsetSeconds = 0);

  double UnixSecondsPrecise() const override {
    return static_cast<double>(seconds_) + static_cast<double>(nanos_) * 1e-9;
  }
  int UtcOffsetAt(int64_t unixSeconds) const override;

  void SetUnixSeconds(double unixSeconds);
  void SetLocal(const LocalDateTime& dateTime) { seconds_ = FromLocal(dateTime), nanos_ = 0; }
  // Moves the wall clock only; game time is untouched.
  void AddSeconds(double seconds) { Add(seconds); }
  void SetUtcOffset(std::optional<int> utcOffsetSeconds) { offset_ = utcOffsetSeconds; }

 protected:
  void OnAdvance(double unscaledDt) override { Add(unscaledDt); }

 private:
  // Whole seconds and the nanoseconds past them, so that sixty frames of 1/60 s add up to a whole
  // second instead of a double sum that lands just below it, and so that any year of the
  // calendar fits (nanoseconds alone in 64 bits end in 2262).
  void Add(double seconds);

  int64_t seconds_ = 0;
  int64_t nanos_ = 0;  // 0 .. 999'999'999
  std::optional<int> offset_;
};

}  // namespace bs
