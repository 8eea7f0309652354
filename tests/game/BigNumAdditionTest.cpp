/*
 * Pins down decimal arithmetic and formatting on money held as strings, mostly through tables of
 * operands and expected texts. Results are compared as text, so leading zeros, trailing zeros and
 * a bare final point are part of the contract. Integer parts are exact far beyond 64 bits, whereas
 * fractions of sums and differences pass through doubles and are rounded to 15 digits. Products
 * and powers stay exact, and quotients are truncated.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <locale>
#include <random>
#include <string>

#include "game/BigNumAddition.h"

namespace bs {
namespace {

using B = BigNumAddition;

// head followed by n copies of c.
std::string Repeat(std::string head, size_t n, char c) {
  head.append(n, c);
  return head;
}

TEST(BigNumAdditionTest, IsMoneyStringAcceptsOnlyTheGrammar) {
  // Valid text is one or more ASCII digits, optionally followed by a point and one or more further
  // digits. Leading zeros pass; signs, exponents, separators and surrounding white space do not,
  // not even a final newline.
  struct Case {
    const char* text;
    bool valid;
  } cases[] = {
      {"0", true},      {"0012", true},   {"0.40", true}, {"123.5", true},  {"7", true},
      {"", false},      {".", false},     {"1.", false},  {".5", false},    {"-1", false},
      {"+1", false},    {"1e5", false},   {" 1", false},  {"1 ", false},    {"1,5", false},
      {"1.2.3", false}, {"abc", false},   {"12a", false}, {"1_000", false}, {"\xef\xbc\x91", false},
      {"0x10", false},  {"1.5\n", false},
  };
  for (const Case& c : cases) EXPECT_EQ(B::IsMoneyString(c.text), c.valid) << '"' << c.text << '"';
}

TEST(BigNumAdditionTest, IsOrReduceStringsComparesIntegerPartsOnly) {
  // Fractions are cut off before comparing: 5.1 against 5.9 is 5 >= 5 and so true. A true answer
  // therefore does not promise that a - b is at least zero.
  struct Case {
    const char* a;
    const char* b;
    bool expected;
  } cases[] = {
      {"5.1", "5.9", true},
      {"0012", "9", true},
      {"99", "100", false},
      {"100", "99", true},
      {"0", "0.5", true},
      {"123", "124", false},
      {"000", "0", true},
      {"12.9", "13", false},
      {"0099", "100", false},
      {"7", "7", true},
      {"123456789012345678901234567890", "123456789012345678901234567891", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(B::IsOrReduceStrings(c.a, c.b), c.expected) << c.a << " >= " << c.b;
  }
}

TEST(BigNumAdditionTest, AddOrReduceStringsOnDigitStrings) {
  // Type 1 adds, while 2 and -1 both subtract. Leading zeros are dropped from the result, down to
  // a single 0, and the subtractions here have a >= b.
  struct Case {
    const char* a;
    const char* b;
    int type;
    const char* expected;
  } cases[] = {
      {"0", "0", 1, "0"},
      {"999", "1", 1, "1000"},
      {"1000", "1", 2, "999"},
      {"1000", "1", -1, "999"},
      {"0012", "0003", 2, "9"},
      {"5", "5", 2, "0"},
      {"0", "00", 1, "0"},
      {"123456789012345678901234567890", "987654321098765432109876543210", 1,
       "1111111110111111111011111111100"},
      {"1000000000000000000000000000000", "1", -1, "999999999999999999999999999999"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(B::AddOrReduceStrings(c.a, c.b, c.type), c.expected)
        << c.a << (c.type == 1 ? " + " : " - ") << c.b;
  }
}

TEST(BigNumAdditionTest, AdditionStringSumsAndDifferences) {
  // Carries and borrows cross the point: in 5.2 - 3.7 the fractions give 0.2 - 0.7 = -0.5, which
  // borrows a unit to become 0.5 and leaves 5 - 3 - 1 = 1. A fraction that comes out as zero takes
  // its point with it, so 12.5 + 0.5 is 13.
  struct Case {
    const char* a;
    const char* b;
    int type;
    const char* expected;
  } cases[] = {
      {"5.2", "3.7", -1, "1.5"},
      {"0.40", "0.70", 1, "1.1"},
      {"12.5", "0.5", 1, "13"},
      {"1000", "0.25", -1, "999.75"},
      {"7", "7", -1, "0"},
      {"0.3", "0.3", -1, "0"},
      {"123", "0.00001", 1, "123.00001"},
      {"1", "0.0000001", 1, "1.0000001"},
      {"0.1", "0.2", 1, "0.3"},
      {"1.5", "1.5", 1, "3"},
      {"999.9", "0.1", 1, "1000"},
      {"0012", "9", 1, "21"},
      {"0012.500", "0.25", -1, "12.25"},
      {"100.5", "0.25", -1, "100.25"},
      {"1000.25", "0.5", -1, "999.75"},
      {"5.0", "2", -1, "3"},
      {"999999999999999999999999999999", "1", 1, "1000000000000000000000000000000"},
      {"1000000000000000000000000000000.5", "0.75", -1, "999999999999999999999999999999.75"},
      // More than 15 significant digits of fraction are rounded to 15.
      {"0.1234567890123456789", "0", 1, "0.123456789012346"},
      // A fraction that rounds to a whole unit carries into the integer part.
      {"5", "0.9999999999999999", 1, "6"},
      {"10.1", "0.10000000000000001", -1, "10"},
      // Each fraction rounds to 1 as a double: both units are carried.
      {"0.99999999999999999", "0.99999999999999999", 1, "2"},
      // A tie at the fifteenth digit goes to the even digit.
      {"0.5", "0.500030517578125", 1, "1.00003051757812"},
      {"0.5", "0.500030517578135", 1, "1.00003051757813"},
  };
  // In the two tie rows, 1.000030517578125 is exact in binary and rounds to the even ending 12.
  // The double for 1.000030517578135 lies just under the halfway mark, so that one rounds down to
  // 13.
  for (const Case& c : cases) {
    EXPECT_EQ(B::AdditionString(c.a, c.b, c.type), c.expected)
        << c.a << (c.type == 1 ? " + " : " - ") << c.b;
  }
}

// Fractions of sums are the doubles' sum written with 15 significant digits: checked against the
// standard library's own correctly rounded formatting on random fractions.
TEST(BigNumAdditionTest, FractionSumsAreTheDoubleSumWithFifteenDigits) {
  std::mt19937_64 rng(7);
  // The first digit is not zero, so a fraction is at least 0.1 and no sum is small enough for the
  // general format to switch to an exponent.
  auto fraction = [&rng] {
    std::string f(1, static_cast<char>('1' + rng() % 9));
    size_t n = rng() % 20;
    for (size_t i = 0; i < n; ++i) f.push_back(static_cast<char>('0' + rng() % 10));
    return f;
  };
  auto value = [](const std::string& f) {
    std::string text = "0." + f;
    double v = 0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
  };
  auto written = [](double v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
    return std::string(buf, r.ptr);
  };
  for (int i = 0; i < 3000; ++i) {
    std::string fa = fraction(), fb = fraction();
    double a = value(fa), b = value(fb);
    ASSERT_EQ(B::AdditionString("0." + fa, "0." + fb, 1), written(a + b)) << fa << " + " << fb;
    // to_chars would write smaller differences with an exponent, so they are left out. When a < b
    // the leading 1 supplies the borrow, and 1.0 is added after the subtraction because the order
    // decides how the doubles round.
    if (a > b && a - b >= 1e-4) {
      ASSERT_EQ(B::AdditionString("0." + fa, "0." + fb, -1), written(a - b)) << fa << " - " << fb;
    } else if (a < b) {
      ASSERT_EQ(B::AdditionString("1." + fa, "0." + fb, -1), written(a - b + 1.0))
          << fa << " - " << fb;
    }
  }
}

TEST(BigNumAdditionTest, MutKeepsTheOperandsLeadingZeros) {
  // The result has at least len(a) + len(b) - 1 digits: 0012 x 3 keeps 4 + 1 - 1 = 4 and gives
  // 0036. A carry out of the top adds one more, as in 99 x 99 = 9801.
  struct Case {
    const char* a;
    const char* b;
    const char* expected;
  } cases[] = {
      {"0012", "3", "0036"},
      {"12", "3", "36"},
      {"99", "99", "9801"},
      {"0", "5", "0"},
      {"00", "0", "00"},
      {"5", "100", "500"},
      {"123456789", "987654321", "121932631112635269"},
      {"000000000000000000000001", "2", "000000000000000000000002"},
      {"999999999999999999999999999999999999", "999999999999999999999999999999999999",
       "999999999999999999999999999999999998000000000000000000000000000000000001"},
  };
  for (const Case& c : cases) EXPECT_EQ(B::Mut(c.a, c.b), c.expected) << c.a << " x " << c.b;
}

TEST(BigNumAdditionTest, ProductStringIsExact) {
  // The operands' decimal places add up: 13 x 13 = 169 with 1 + 1 places is 1.69. Two integers
  // keep their leading zeros as in Mut, but with a fraction involved the surplus zeros go, so
  // 0012.50 x 2 is 25.
  struct Case {
    const char* a;
    const char* b;
    const char* expected;
  } cases[] = {
      {"1.3", "1.3", "1.69"},
      {"288", "1.69", "486.72"},
      {"1440", "0.0002777777778", "0.400000000032"},
      {"0.01", "0.01", "0.0001"},
      {"2.5", "4", "10"},
      {"5", "100", "500"},
      {"0012", "3", "0036"},
      {"0012.50", "2", "25"},
      {"0.0", "5", "0"},
      {"288", "190.04963774880799438801", "54734.29567165670238374688"},
      {"123456789012345678901234567890.123456", "1000000.000001",
       "123456789012469135690246913569024690.567890123456"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(B::ProductString(c.a, c.b), c.expected) << c.a << " x " << c.b;
  }
}

TEST(BigNumAdditionTest, MoneyPowIsExactInDecimal) {
  // A float is taken at seven significant digits before the exact decimal work: 1.3f counts as 1.3
  // and not as its binary value, and 12345678 becomes 12345680. A count of 0 gives 1, even for 0.
  struct FloatCase {
    float target;
    int count;
    const char* expected;
  } floats[] = {
      {1.3f, 3, "2.197"},
      {10.0f, 3, "1000"},
      {14.0f, 3, "2744"},
      {1.3f, 0, "1"},
      {0.0f, 0, "1"},
      {1.3f, 20, "190.04963774880799438801"},
      {0.5f, 2, "0.25"},
      {1.0f, 5, "1"},
      {10.0f, 40, "10000000000000000000000000000000000000000"},
      {12345678.0f, 1, "12345680"},
      {1e20f, 1, "100000000000000000000"},
  };
  for (const FloatCase& c : floats) {
    EXPECT_EQ(B::MoneyPow(c.target, c.count), c.expected) << c.target << "^" << c.count;
  }
  // A count of 1 hands the text back as written, so 1.30 stays, while 1.30 squared loses its zero
  // and 0010 squared has 4 + 4 - 1 = 7 digits.
  struct StringCase {
    const char* target;
    int count;
    const char* expected;
  } strings[] = {
      {"1.3", 3, "2.197"}, {"10", 3, "1000"},      {"14", 0, "1"}, {"1.30", 1, "1.30"},
      {"1.30", 2, "1.69"}, {"0010", 2, "0000100"}, {"0", 3, "0"},  {"2.5", 2, "6.25"},
      {"1.0", 3, "1"},     {"0.1", 3, "0.001"},
  };
  for (const StringCase& c : strings) {
    EXPECT_EQ(B::MoneyPow(std::string(c.target), c.count), c.expected)
        << c.target << "^" << c.count;
  }
}

TEST(BigNumAdditionTest, DivisionKeepsTenTruncatedDigits) {
  // Leading zeros use up some of the ten digits: 100 / 3 is 033.3333333, one zero and nine threes.
  // Further digits are cut, not rounded, so 2 / 3.0 ends in 6. A zero divisor gives 0.
  struct Case {
    const char* a;
    const char* b;
    const char* expected;
  } cases[] = {
      {"300", "3600", "0.0833333333"},
      {"1", "3", "0.333333333"},
      {"100", "3", "033.3333333"},
      {"6", "3", "2.000000000"},
      {"10500", "3600", "02.91666666"},
      {"123456", "1000", "123.4560000"},
      {"5", "0", "0"},
      {"5", "0.00", "0"},
      {"0", "3", "0.000000000"},
      {"0012", "3", "0004.000000"},
      {"1.5", "0.25", "06.00000000"},
      {"2", "3.0", "0.666666666"},
      {"0.001", "3", "0.000333333"},
      {"1234567890", "1", "1234567890."},
      // Divisors below 1 start the window at their first significant digit.
      {"9.99", "0.05", "199.8000000"},
      {"9", "0.5", "18.00000000"},
      {"1", "003", "0.333333333"},
  };
  for (const Case& c : cases) EXPECT_EQ(B::Division(c.a, c.b), c.expected) << c.a << " / " << c.b;
}

TEST(BigNumAdditionTest, DivisionWithMoreThanTenIntegerDigitsKeepsTheWholeIntegerPart) {
  // The fraction is dropped but the point stays: 1234567890123.45 / 3 is 411522630041.15, written
  // with a leading zero and a bare final point.
  struct Case {
    std::string a;
    const char* b;
    std::string expected;
  } cases[] = {
      {"12345678901", "1", "12345678901."},
      {"37037036703702", "3", "12345678901234."},
      {"1234567890123.45", "3", "0411522630041."},
      {Repeat("36", 49, '0').append(".5"), "3600", Repeat("1", 47, '0').append(".")},
  };
  for (const Case& c : cases) EXPECT_EQ(B::Division(c.a, c.b), c.expected) << c.a << " / " << c.b;
}

TEST(BigNumAdditionTest, NumFormatShortensWithSuffixes) {
  // Below 1000 the text is returned untouched, leading zeros included. From there three digits are
  // kept by truncation and trailing zeros trimmed. Suffixes step by a factor of 1000: aa stands
  // for 10^15, so 10^16 is 10aa; az is 10^90, ba 10^93, and after zz at 10^2040 comes aaa.
  struct Case {
    std::string num;
    const char* expected;
  } cases[] = {
      {"999", "999"},
      {"0.40", "0.40"},
      {"123.456", "123.456"},
      {"1000", "1K"},
      {"1010", "1.01K"},
      {"1100", "1.1K"},
      {"1234", "1.23K"},
      {"1234.99", "1.23K"},
      {"12345", "12.3K"},
      {"12000", "12K"},
      {"120000", "120K"},
      {"1234567", "1.23M"},
      {"1000000000000", "1T"},
      {"10000000000000000", "10aa"},
      {std::string(20, '9'), "99.9ab"},
      {std::string(36, '9'), "999ag"},
      {"0001234", "1.23K"},
      {"0012", "0012"},
      {Repeat("1", 36, '0'), "1ah"},
      {std::string(39, '9'), "999ah"},
      {Repeat("1", 90, '0'), "1az"},
      {Repeat("1", 93, '0'), "1ba"},
      {std::string(2043, '9'), "999zz"},
      {Repeat("1", 2043, '0'), "1aaa"},
  };
  for (const Case& c : cases) EXPECT_EQ(B::NumFormat(c.num), c.expected) << c.num;
  EXPECT_EQ(B::CurrencyType() + B::NumFormat("1234567"), "$1.23M");
}

// The scientific form: what stays plain, where truncation stops short of the next power, and
// lengths far past the letter table; the letters form is the same text as NumFormat's.
TEST(BigNumAdditionTest, SciFormatWritesThreeTruncatedDigitsAndThePowerOfTen) {
  // The exponent is the number of integer digits less one, leading zeros not counted: 0001234 has
  // four and gives e3.
  struct Case {
    std::string num;
    const char* scientific;
  } cases[] = {
      {"0", "0"},
      {"999", "999"},
      {"999.99", "999.99"},
      {"0.40", "0.40"},
      {"0012", "0012"},
      {"1000", "1e3"},
      {"1010", "1.01e3"},
      {"1100", "1.1e3"},
      {"1234.99", "1.23e3"},
      {"9999", "9.99e3"},
      {"99999", "9.99e4"},
      {"100000", "1e5"},
      {"0001234", "1.23e3"},
      {"10000000000000000", "1e16"},
      {"12345678901234567", "1.23e16"},
      {"1234567890123456", "1.23e15"},
      {std::string(36, '9'), "9.99e35"},
      {Repeat("1", 36, '0'), "1e36"},
      {Repeat("12", 399, '0'), "1.2e400"},
      {std::string(2043, '9'), "9.99e2042"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(B::SciFormat(c.num), c.scientific) << c.num;
    EXPECT_EQ(B::NumFormat(c.num, NumberFormat::Scientific), c.scientific) << c.num;
    EXPECT_EQ(B::NumFormat(c.num, NumberFormat::Letters), B::NumFormat(c.num)) << c.num;
  }
}

// A German locale writes 0,5 for a half; money strings must not notice.
TEST(BigNumAdditionTest, FormattingIgnoresTheProcessLocale) {
  // A null argument asks for the current name without changing it. The text is copied because a
  // later setlocale call may overwrite it.
  const char* previous = std::setlocale(LC_ALL, nullptr);
  const std::string saved = previous ? previous : "C";
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) {
    GTEST_SKIP() << "locale de_DE.UTF-8 is not installed (localedef -i de_DE -f UTF-8 de_DE.UTF-8)";
  }
  const std::locale previousGlobal = std::locale::global(std::locale("de_DE.UTF-8"));
  // The checks are non-fatal, so a failure still reaches the restoring lines and later tests do
  // not inherit the German locale.
  EXPECT_EQ(B::AdditionString("0.1", "0.2", 1), "0.3");
  EXPECT_EQ(B::AdditionString("1000", "0.25", -1), "999.75");
  EXPECT_EQ(B::AdditionString("1", "0.0000001", 1), "1.0000001");
  EXPECT_EQ(B::AdditionString("0.1234567890123456789", "0", 1), "0.123456789012346");
  EXPECT_EQ(B::MoneyPow(1.3f, 2), "1.69");
  EXPECT_EQ(B::Division("1", "3"), "0.333333333");
  EXPECT_EQ(B::ProductString("1.3", "1.3"), "1.69");
  EXPECT_EQ(B::NumFormat("1234"), "1.23K");
  // The C locale is restored last, since installing a named C++ global locale sets it too.
  std::locale::global(previousGlobal);
  std::setlocale(LC_ALL, saved.c_str());
}

}  // namespace
}  // namespace bs
