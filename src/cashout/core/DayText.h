#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Clock.h"

namespace bs {

// Calendar days as the reward layer stores them: "yyyy-MM-dd", the same text whatever the
// device language, so a player who switches language keeps the sign-in cycle, the day missions
// and the daily spin.
class DayText {
 public:
  DayText() = delete;

  // The date of `dateTime` ("2024-03-10"); the time of day is dropped.
  static std::string Format(const LocalDateTime& dateTime);

  // The stored day at 00:00. Besides the fixed form this reads the texts a device culture writes
  // for a long date or a date-time: "2024-03-10 08:15:00", "2024/3/10", "2024年3月10日",
  // "Sunday, March 10, 2024", "10 March 2024". Nothing for any other text or a date that does
  // not exist.
  static std::optional<LocalDateTime> Parse(std::string_view text);
  // True when `text` is in the fixed form.
  static bool IsFixedForm(std::string_view text);

  // Calendar days from the date of `from` to the date of `to`; negative when `to` is earlier.
  static int DaysBetween(const LocalDateTime& from, const LocalDateTime& to);
  // The same moment `days` calendar days later (earlier when negative).
  static LocalDateTime AddDays(const LocalDateTime& dateTime, int days);
};

}  // namespace bs
