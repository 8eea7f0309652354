/*
 * Checks the calendar day helper: Parse() reads several written forms into midnight of that day,
 * Format() writes a single form, and the day arithmetic goes by dates instead of elapsed hours.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "cashout/core/DayText.h"

namespace bs {
namespace {

TEST(DayTextTest, ReadsTheFixedFormAndTheFormsDeviceCulturesWrite) {
  const LocalDateTime march10{2024, 3, 10, 0, 0, 0};
  // A date needs its year first or an English month name; a time after it is dropped. Extra digits
  // fail instead of being cut, so "2024-03-101" is not the 10th. The Chinese literal is split
  // because a hex escape would swallow the digit following it.
  const std::pair<std::string, std::optional<LocalDateTime>> cases[] = {
      {"2024-03-10", march10},
      {"2024-03-10 08:15:00", march10},
      {"2024/3/10", march10},
      {"2024.03.10", march10},
      {"2024\xE5\xB9\xB4"
       "3\xE6\x9C\x88"
       "10\xE6\x97\xA5",
       march10},  // 2024年3月10日
      {"Sunday, March 10, 2024", march10},
      {"10 March 2024", march10},
      {"Sunday, 10 March 2024", march10},
      {"  2024-03-10 ", march10},
      {"2024-02-29", LocalDateTime{2024, 2, 29, 0, 0, 0}},
      {"2023-02-29", std::nullopt},
      {"2024-13-01", std::nullopt},
      {"10/03/2024", std::nullopt},  // day and month cannot be told apart
      {"2024-03-101", std::nullopt},
      {"Domingo, 10 de marzo de 2024", std::nullopt},
      {"March 2024", std::nullopt},
      {"", std::nullopt},
      {"yesterday", std::nullopt},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(DayText::Parse(text), expected) << text;
}

TEST(DayTextTest, WritesTheDateOnlyAndKnowsItsOwnForm) {
  EXPECT_EQ(DayText::Format({2024, 3, 5, 23, 59, 59}), "2024-03-05");
  EXPECT_TRUE(DayText::IsFixedForm("2024-03-05"));
  // Stricter than Parse(), which does read "2024/03/05".
  for (const char* other : {"2024-3-5", "2024/03/05", "2024-03-05 00:00:00", "March 5, 2024"})
    EXPECT_FALSE(DayText::IsFixedForm(other)) << other;
}

TEST(DayTextTest, CountsCalendarDaysNotHours) {
  struct Case {
    LocalDateTime from, to;
    int days;
  };
  // Two minutes across midnight count as 1 and nearly a whole day as 0. February 28 to March 1,
  // 2024 is 2 because of the 29th, and an earlier end gives a negative count.
  const Case cases[] = {
      {{2024, 3, 10, 23, 59, 0}, {2024, 3, 11, 0, 1, 0}, 1},
      {{2024, 3, 10, 0, 0, 0}, {2024, 3, 10, 23, 59, 59}, 0},
      {{2024, 2, 28, 12, 0, 0}, {2024, 3, 1, 1, 0, 0}, 2},
      {{2023, 12, 31, 0, 0, 0}, {2024, 1, 7, 0, 0, 0}, 7},
      {{2024, 3, 10, 0, 0, 0}, {2024, 3, 9, 23, 0, 0}, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DayText::DaysBetween(c.from, c.to), c.days) << DayText::Format(c.from);
  // Crosses the leap day and keeps the time of day.
  EXPECT_EQ(DayText::AddDays({2024, 2, 28, 9, 30, 0}, 2), (LocalDateTime{2024, 3, 1, 9, 30, 0}));
}

}  // namespace
}  // namespace bs
