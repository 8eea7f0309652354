/*
 * Converts calendar days to and from text and does whole-day arithmetic on them, keeping no state
 * between calls. Parsing tries the year-first layouts, then English long dates, and both readers
 * hand their numbers to one validating helper, so a parsed day exists in the calendar and stands
 * at 00:00. Unreadable text gives an empty optional, never an error or a partial date. Arithmetic
 * goes through seconds and back, which leaves month lengths and leap years to the clock functions.
 */
#include "cashout/core/DayText.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace bs {

namespace {

// The 64-bit type matters: an int day count multiplied by it is widened first, whereas in 32 bits
// 24856 days would already overflow.
constexpr int64_t kSecondsPerDay = 86400;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// The cast is needed because isalpha is undefined for negative values, which bytes of UTF-8 text
// can be where char is signed.
bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

std::optional<LocalDateTime> Date(int year, int month, int day) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return {};
  const LocalDateTime date{year, month, day, 0, 0, 0};
  // A day that does not exist (Feb 30) comes back as another date.
  if (FromCivilSeconds(CivilSeconds(date)) != date) return {};
  return date;
}

// Reads digits at `pos`, at most `maxDigits`; nothing when there are none.
std::optional<int> Number(std::string_view text, std::size_t& pos, std::size_t maxDigits) {
  // On failure `pos` may already have moved, so callers must give up or restart from a saved
  // position.
  const std::size_t start = pos;
  int value = 0;
  while (pos < text.size() && IsDigit(text[pos]) && pos - start < maxDigits)
    value = value * 10 + (text[pos++] - '0');
  // A run longer than `maxDigits` is refused, not cut: "123" with a limit of 2 gives nothing
  // instead of 12.
  if (pos == start || (pos < text.size() && IsDigit(text[pos]))) return {};
  return value;
}

// An empty `what` matches anywhere, even at the end of the text, and moves nothing. `pos` must not
// exceed the text's size, or substr throws.
bool Expect(std::string_view text, std::size_t& pos, std::string_view what) {
  if (text.substr(pos, what.size()) != what) return false;
  pos += what.size();
  return true;
}

// "2024-03-10", "2024/3/10", "2024.3.10", "2024年3月10日", each possibly followed by a time or a
// weekday.
std::optional<LocalDateTime> YearFirst(std::string_view text) {
  std::size_t pos = 0;
  const std::optional<int> year = Number(text, pos, 4);
  // The year needs exactly four digits, so "24-3-10" stops here with `pos` at 2.
  if (!year || pos != 4) return {};
  static constexpr std::array<std::array<std::string_view, 3>, 4> kSeparators = {{
      {"-", "-", ""},
      {"/", "/", ""},
      {".", ".", ""},
      {"\xE5\xB9\xB4", "\xE6\x9C\x88", "\xE6\x97\xA5"},  // 年 月 日
  }};
  for (const auto& separators : kSeparators) {
    // Each separator set starts again right after the year, since a failed attempt may have moved
    // `p`.
    std::size_t p = pos;
    if (!Expect(text, p, separators[0])) continue;
    const std::optional<int> month = Number(text, p, 2);
    if (!month || !Expect(text, p, separators[1])) continue;
    const std::optional<int> day = Number(text, p, 2);
    if (!day || !Expect(text, p, separators[2])) continue;
    // What follows a date is a time or a weekday, never another digit of the day.
    if (p < text.size() && separators[2].empty() && text[p] != ' ' && text[p] != 'T') continue;
    // Text after the date is neither read nor checked, so "2024/3/10 08:15" gives 10 March at
    // 00:00.
    return Date(*year, *month, *day);
  }
  return {};
}

// Expects lower case and returns 1 to 12, or 0 for no month. Only the full name or exactly three
// letters match: "sep" is 9, "sept" is 0.
int MonthOfName(std::string_view word) {
  static constexpr std::array<std::string_view, 12> kMonths = {
      "january", "february", "march",     "april",   "may",      "june",
      "july",    "august",   "september", "october", "november", "december"};
  for (std::size_t m = 0; m < kMonths.size(); ++m)
    if (word == kMonths[m] || (word.size() == 3 && kMonths[m].substr(0, 3) == word))
      return static_cast<int>(m) + 1;
  return 0;
}

bool IsWeekday(std::string_view word) {
  static constexpr std::array<std::string_view, 7> kDays = {
      "monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday"};
  for (std::string_view day : kDays)
    if (word == day || (word.size() == 3 && day.substr(0, 3) == word)) return true;
  return false;
}

// English long dates: "Sunday, March 10, 2024", "10 March 2024", "Sunday, 10 March 2024".
std::optional<LocalDateTime> EnglishLongDate(std::string_view text) {
  // Words and numbers are gathered separately, so their relative order is free. "Sunday, March 10,
  // 2024" gives the words sunday and march, the numbers 10 and 2024 and the lengths 2 and 4; the
  // second number is therefore the year.
  std::vector<std::string> words;
  std::vector<int> numbers;
  std::vector<std::size_t> numberLengths;
  for (std::size_t pos = 0; pos < text.size();) {
    const char c = text[pos];
    if (IsLetter(c)) {
      std::string word;
      while (pos < text.size() && IsLetter(text[pos]))
        word += static_cast<char>(std::tolower(static_cast<unsigned char>(text[pos++])));
      words.push_back(word);
    } else if (IsDigit(c)) {
      const std::size_t start = pos;
      int value = 0;
      // Stopping at five digits keeps `value` from overflowing, yet still tells a longer run from
      // a four-digit year.
      while (pos < text.size() && IsDigit(text[pos]) && pos - start < 5)
        value = value * 10 + (text[pos++] - '0');
      numbers.push_back(value);
      numberLengths.push_back(pos - start);
    } else if (c == ' ' || c == ',') {
      ++pos;
    } else {
      return {};
    }
  }
  int month = 0;
  for (const std::string& word : words) {
    // A second month name fails this test and is no weekday, so the text is refused. A weekday is
    // accepted without checking that it fits the date.
    if (const int m = MonthOfName(word); m && !month) {
      month = m;
    } else if (!IsWeekday(word)) {
      return {};
    }
  }
  if (!month || numbers.size() != 2) return {};
  // One number is the four-digit year, the other the day.
  const std::size_t yearAt = numberLengths[0] == 4 ? 0 : 1;
  if (numberLengths[yearAt] != 4 || numberLengths[1 - yearAt] > 2) return {};
  return Date(numbers[yearAt], month, numbers[1 - yearAt]);
}

}  // namespace

// Zero padding makes four-digit years sort as text in date order. snprintf cuts anything beyond
// the buffer instead of overrunning it.
std::string DayText::Format(const LocalDateTime& dateTime) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", dateTime.year, dateTime.month,
                dateTime.day);
  return buffer;
}

bool DayText::IsFixedForm(std::string_view text) {
  if (text.size() != 10) return false;
  const std::optional<LocalDateTime> day = YearFirst(text);
  // Writing the day back and comparing rejects other ten-character layouts: "2024/03/10" is
  // readable but comes back with dashes.
  return day && Format(*day) == text;
}

std::optional<LocalDateTime> DayText::Parse(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text.empty()) return {};
  if (std::optional<LocalDateTime> day = YearFirst(text)) return day;
  return EnglishLongDate(text);
}

// Both times are cut to midnight before subtracting, so 23:59 to 00:01 the next day counts as 1,
// not 0.
int DayText::DaysBetween(const LocalDateTime& from, const LocalDateTime& to) {
  const LocalDateTime fromDay{from.year, from.month, from.day, 0, 0, 0};
  const LocalDateTime toDay{to.year, to.month, to.day, 0, 0, 0};
  return static_cast<int>((CivilSeconds(toDay) - CivilSeconds(fromDay)) / kSecondsPerDay);
}

LocalDateTime DayText::AddDays(const LocalDateTime& dateTime, int days) {
  return FromCivilSeconds(CivilSeconds(dateTime) + days * kSecondsPerDay);
}

}  // namespace bs
