#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "framework/DisplaySettings.h"

namespace bs {

// Money strings: every amount of the game is an unbounded non-negative decimal number held as
// text, digits with an optional "." and fraction digits ("0012", "0.40", "123.5"). Integer parts
// are exact at any length; fractions of sums and differences go through a double and keep 15
// significant digits; products and powers are exact; quotients keep ten digits.
//
// The point is always "." whatever the process locale: nothing here reads or writes through the
// C or C++ locale.
//
// The arithmetic trusts its operands (the game only produces valid money strings). Text that
// comes from outside, i.e. stored values, goes through IsMoneyString first.
//
// This is the hottest code of the game, so the work is done on 64/128-bit words or base-1e9
// limbs with stack buffers; the results are digit for digit those of schoolbook arithmetic on
// the text.
class BigNumAddition {
 public:
  BigNumAddition() = delete;

  // Magnitude suffixes of the display form, for 4..6, 7..9, ... 34..36 integer digits.
  static constexpr std::array<std::string_view, 11> symbol = {"K",  "M",  "B",  "T",  "aa", "ab",
                                                              "ac", "ad", "ae", "af", "ag"};

  static std::string CurrencyType() { return "$"; }

  // The longest integer part an amount of the game holds (far beyond anything play reaches): the
  // balance stops there, and a stored amount or a level whose price is longer is a bad value.
  static constexpr std::size_t kMaxDigits = 300;
  // The most fraction digits a stored amount may carry.
  static constexpr std::size_t kMaxFractionDigits = 300;
  // A money string within both bounds.
  static bool IsHeldAmount(std::string_view text);
  // The largest amount of kMaxDigits integer digits ("999...9").
  static std::string LargestAmount() { return std::string(kMaxDigits, '9'); }

  // One or more digits, optionally "." and one or more digits; nothing else (no sign, space,
  // exponent or grouping). Leading and trailing zeros are allowed.
  static bool IsMoneyString(std::string_view text);

  // True when the integer part of num1 is at least that of num2; fractions are not compared.
  static bool IsOrReduceStrings(std::string_view num1, std::string_view num2);

  // Digit strings without a point: the sum for type 1, num1 - num2 for any other type (num1 must
  // not be smaller). No leading zeros; "0" for zero.
  static std::string AddOrReduceStrings(std::string_view num1, std::string_view num2, int type);

  // Money strings: the sum for type 1, num1 - num2 for any other type (callers pass -1 and make
  // sure num1 is not smaller). No leading zeros, no trailing fraction zeros, no point when whole.
  // The fractions are added as doubles and written with at most 15 significant digits.
  static std::string AdditionString(std::string_view num1, std::string_view num2, int type);

  // Product of two digit strings, written with at least len1 + len2 - 1 digits: leading zeros of
  // the operands survive ("0012" x "3" = "0036").
  static std::string Mut(std::string_view str1, std::string_view str2);

  // Exact product. Two integers give Mut's shape; otherwise no leading or trailing zeros.
  static std::string ProductString(std::string_view num1, std::string_view num2);

  // Truncated quotient in a ten-digit window, trailing zeros kept, possibly one leading "0"
  // ("0.0833333333", "033.3333333", "2.000000000", "123.4560000"); a zero divisor gives "0".
  // A quotient with more than ten integer digits does not fit the window: then the window grows
  // to the units place, so the result is the whole truncated integer part followed by "."
  // ("12345678901234." for 37037036703702 by 3).
  static std::string Division(std::string_view num1, std::string_view num2);

  // target^count, exact in decimal; count 0 (or below) gives "1", count 1 the target unchanged.
  // The float is first written with seven significant digits (1.3f counts as 1.3), never with an
  // exponent. target must be finite and not negative (anything else counts as 0).
  static std::string MoneyPow(float target, int count);
  static std::string MoneyPow(std::string_view target, int count);

  // Short display form: below 1000 the text unchanged, above it three truncated leading digits and
  // a suffix ("1.23K", "12.3M", "999ag"). Leading zeros of the integer part do not count.
  // Past "ag" (more than 36 integer digits, only far-off prices get there) the two-letter
  // sequence goes on: "ah" ... "az", "ba" ... "zz", then three letters "aaa" ..., so any length
  // has a readable suffix.
  static std::string NumFormat(std::string_view _num);

  // Scientific display form: below 1000 the text unchanged, above it three truncated significant
  // digits and the power of ten ("1.23e3", "1e6", "9.99e35", "1.23e400"); the mantissa drops its
  // trailing zeros as NumFormat's does, and truncation never rounds up to "10e...".
  static std::string SciFormat(std::string_view _num);

  // The display form the player chose: NumFormat for letters, SciFormat for scientific.
  static std::string NumFormat(std::string_view _num, NumberFormat format);
};

}  // namespace bs
