// libFuzzer target for money strings: builds valid operands from the input, runs every operation
// and checks the result shapes and, where the arithmetic is exact, the value against GMP.
#include <fuzzer/FuzzedDataProvider.h>
#include <gmp.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/BigNumAddition.h"

namespace {

using bs::BigNumAddition;

[[noreturn]] void Fail(const char* what, std::string_view a, std::string_view b,
                       std::string_view result) {
  std::fprintf(stderr, "%s\n  a = %.*s\n  b = %.*s\n  result = %.*s\n", what,
               static_cast<int>(a.size()), a.data(), static_cast<int>(b.size()), b.data(),
               static_cast<int>(result.size()), result.data());
  std::abort();
}

// Owns one GMP integer. Copying is deleted because a copied mpz_t would share its storage and be
// cleared twice.
class Mpz {
 public:
  // The digits are copied to get the terminating null GMP needs. Base 10 is explicit, so leading
  // zeros do not mean octal, and empty digits count as 0.
  explicit Mpz(std::string_view digits = "0") {
    std::string s(digits.empty() ? std::string_view("0") : digits);
    mpz_init_set_str(v_, s.c_str(), 10);
  }
  Mpz(const Mpz&) = delete;
  Mpz& operator=(const Mpz&) = delete;
  ~Mpz() { mpz_clear(v_); }
  mpz_ptr get() { return v_; }
  std::string Str() {
    // mpz_sizeinbase may be one too large in base 10, and the 2 extra bytes are for a sign and the
    // null. The resize below cuts the string to its real length.
    std::string s(mpz_sizeinbase(v_, 10) + 2, '\0');
    mpz_get_str(s.data(), 10, v_);
    s.resize(std::char_traits<char>::length(s.c_str()));
    return s;
  }

 private:
  mpz_t v_;
};

struct Money {
  std::string text;
  std::string integer;
  std::string fraction;  // empty when there is no point
};

// Builds up to 3 leading zeros, 1 to maxDigits digits and perhaps a fraction of 1 to 30 digits.
// Zeros 2, digits "05" and fraction "70" give "0005.70". Once the input runs out each draw gives
// its minimum, so the operand is "0".
Money MakeMoney(FuzzedDataProvider& in, size_t maxDigits) {
  Money m;
  size_t zeros = in.ConsumeIntegralInRange<size_t>(0, 3);
  m.integer.assign(zeros, '0');
  size_t n = in.ConsumeIntegralInRange<size_t>(1, maxDigits);
  for (size_t i = 0; i < n; ++i) {
    m.integer.push_back(static_cast<char>('0' + in.ConsumeIntegralInRange<int>(0, 9)));
  }
  size_t f = in.ConsumeBool() ? in.ConsumeIntegralInRange<size_t>(1, 30) : 0;
  for (size_t i = 0; i < f; ++i) {
    m.fraction.push_back(static_cast<char>('0' + in.ConsumeIntegralInRange<int>(0, 9)));
  }
  m.text = m.fraction.empty() ? m.integer : m.integer + "." + m.fraction;
  return m;
}

// Drops leading zeros only: "007" becomes "7", while "000" and an empty string become "0".
std::string StripZeros(std::string_view s) {
  size_t i = s.find_first_not_of('0');
  return i == std::string_view::npos ? "0" : std::string(s.substr(i));
}

// Normalised form: no leading zeros, no trailing fraction zeros, no point when whole.
bool IsNormal(std::string_view s) {
  // Must come first: it rules out an empty string and a point at either end, so the last character
  // tested below is a digit.
  if (!BigNumAddition::IsMoneyString(s)) return false;
  size_t dot = s.find('.');
  std::string_view integer = s.substr(0, dot);
  // The size test lets "0" and "0.5" pass while "05" is refused.
  if (integer.size() > 1 && integer[0] == '0') return false;
  return dot == std::string_view::npos || s.back() != '0';
}

// The last argument of AdditionString picks the operation: 1 adds, -1 subtracts.
void CheckSumAndDifference(const Money& a, const Money& b) {
  std::string sum = BigNumAddition::AdditionString(a.text, b.text, 1);
  if (!IsNormal(sum)) Fail("sum not normalised", a.text, b.text, sum);
  Mpz x(a.integer), y(b.integer), exact;
  mpz_add(exact.get(), x.get(), y.get());
  if (a.fraction.empty() && b.fraction.empty()) {
    if (sum != exact.Str()) Fail("integer sum differs from GMP", a.text, b.text, sum);
    // The sum is never below b, so this cannot go negative. The result comes back normalised, so a
    // is compared without its leading zeros: "007" and "5" give "12", then "7".
    std::string back = BigNumAddition::AdditionString(sum, b.text, -1);
    if (back != StripZeros(a.text)) Fail("(a + b) - b is not a", a.text, b.text, back);
  } else {
    // Two fractions add below 2 (up to 2 once rounded to doubles): the integer part is the
    // exact sum plus 0, 1 or 2.
    Mpz integer(sum.substr(0, sum.find('.')));
    // Holds the carry from the fractions: 1.7 + 2.6 = 4.3 leaves 4 - 3 = 1.
    mpz_sub(integer.get(), integer.get(), exact.get());
    if (mpz_cmp_ui(integer.get(), 2) > 0 || mpz_sgn(integer.get()) < 0) {
      Fail("integer part of sum off", a.text, b.text, sum);
    }
  }
  // Subtraction is tried only where the integer parts alone show that a is not below b. 5.2 - 5.7
  // has equal integer parts and would be negative, so equality counts only for whole operands.
  if (mpz_cmp(x.get(), y.get()) > 0 ||
      (a.fraction.empty() && b.fraction.empty() && mpz_cmp(x.get(), y.get()) == 0)) {
    std::string diff = BigNumAddition::AdditionString(a.text, b.text, -1);
    if (!IsNormal(diff)) Fail("difference not normalised", a.text, b.text, diff);
    // The integer part is the difference of the integer parts, one less after a borrow, or one
    // more when a fraction rounds up to a whole unit as a double.
    Mpz integer(diff.substr(0, diff.find('.'))), expected;
    mpz_sub(expected.get(), x.get(), y.get());
    // The sign is expected minus actual, so a borrow gives 1 and a round-up gives -1. For 5.2 -
    // 3.7 = 1.5 it is 2 - 1 = 1.
    mpz_sub(integer.get(), expected.get(), integer.get());
    if (mpz_cmp_si(integer.get(), 1) > 0 || mpz_cmp_si(integer.get(), -1) < 0) {
      Fail("integer part of difference off", a.text, b.text, diff);
    }
  }
}

// The expected answer uses the integer parts alone: 5.1 against 5.9 must be true, as 5 >= 5.
void CheckComparison(const Money& a, const Money& b) {
  Mpz x(a.integer), y(b.integer);
  bool expected = mpz_cmp(x.get(), y.get()) >= 0;
  if (BigNumAddition::IsOrReduceStrings(a.text, b.text) != expected) {
    Fail("IsOrReduceStrings differs from GMP", a.text, b.text, expected ? "true" : "false");
  }
  // The operands may carry leading zeros but the sum must not, since GMP's text has none.
  std::string sum = BigNumAddition::AddOrReduceStrings(a.integer, b.integer, 1);
  mpz_add(x.get(), x.get(), y.get());
  if (sum != x.Str()) Fail("AddOrReduceStrings sum differs from GMP", a.integer, b.integer, sum);
}

// Compares products as whole numbers, with the point moved out of both sides.
void CheckProduct(const Money& a, const Money& b) {
  std::string product = BigNumAddition::ProductString(a.text, b.text);
  // A whole operand gets one "0" as its fraction, and the count of places below includes it.
  std::string digitsA = a.integer + (a.fraction.empty() ? "0" : a.fraction);
  std::string digitsB = b.integer + (b.fraction.empty() ? "0" : b.fraction);
  if (a.fraction.empty() && b.fraction.empty()) {
    std::string mut = BigNumAddition::Mut(a.text, b.text);
    if (mut != product) Fail("integer product is not Mut", a.text, b.text, product);
    Mpz x(a.integer), y(b.integer), exact;
    mpz_mul(exact.get(), x.get(), y.get());
    std::string e = exact.Str();
    if (StripZeros(mut) != e) Fail("Mut differs from GMP", a.text, b.text, mut);
    // Mut keeps leading zeros, so the length is checked too: 007 x 5 gives "035", 3 + 1 - 1
    // digits, while 99 x 99 = 9801 needs the longer exact length.
    if (mut.size() != std::max(a.integer.size() + b.integer.size() - 1, e.size())) {
      Fail("Mut has the wrong length", a.text, b.text, mut);
    }
    return;
  }
  if (!IsNormal(product)) Fail("product not normalised", a.text, b.text, product);
  Mpz x(digitsA), y(digitsB), exact;
  mpz_mul(exact.get(), x.get(), y.get());
  size_t places = digitsA.size() - a.integer.size() + digitsB.size() - b.integer.size();
  size_t dot = product.find('.');
  std::string fraction = dot == std::string::npos ? "" : product.substr(dot + 1);
  // Also keeps the subtraction in the padding below from wrapping round.
  if (fraction.size() > places) Fail("product has too many places", a.text, b.text, product);
  // Pads the fraction back to all its places. 1.5 x 2 has digits 15 and 20, so 300 with 2 places;
  // the product "3" becomes "300".
  std::string scaled =
      product.substr(0, dot) + fraction + std::string(places - fraction.size(), '0');
  if (StripZeros(scaled) != exact.Str()) Fail("product differs from GMP", a.text, b.text, product);
}

void CheckDivision(const Money& a, const Money& b) {
  std::string q = BigNumAddition::Division(a.text, b.text);
  // The joined digits are zero exactly when b is zero, however it is written, as with "0.00".
  Mpz divisor(b.integer + b.fraction);
  if (mpz_sgn(divisor.get()) == 0) {
    if (q != "0") Fail("division by zero is not 0", a.text, b.text, q);
    return;
  }
  size_t dot = q.find('.');
  // A quotient must have a point with a digit before it, though the places after it may be none.
  if (dot == std::string::npos || dot == 0) Fail("quotient without point", a.text, b.text, q);
  std::string digits = q.substr(0, dot) + q.substr(dot + 1);
  if (digits.find_first_not_of("0123456789") != std::string::npos) {
    Fail("quotient is not digits and a point", a.text, b.text, q);
  }
  size_t places = q.size() - dot - 1;
  // With 1 to 9 places the quotient must hold ten digits in all, counting both sides of the point.
  if (places > 0 && places < 10 && digits.size() != 10)
    Fail("window is not ten", a.text, b.text, q);
  Mpz num(a.integer + a.fraction), den(b.integer + b.fraction), scale, exact;
  // Both operands are turned into integers and the quotient's places are moved into the numerator.
  // For 1.5 / 0.4 with 9 places this is 15 x 10^10 over 4 x 10, or 3750000000, which reads as
  // 3.750000000.
  mpz_ui_pow_ui(scale.get(), 10, places + b.fraction.size());
  mpz_mul(num.get(), num.get(), scale.get());
  mpz_ui_pow_ui(scale.get(), 10, a.fraction.size());
  mpz_mul(den.get(), den.get(), scale.get());
  // Division truncates, so the quotient's last digit must be cut off, not rounded.
  mpz_tdiv_q(exact.get(), num.get(), den.get());
  if (StripZeros(digits) != exact.Str()) Fail("quotient differs from GMP", a.text, b.text, q);
}

// Power 1 must return the text untouched, leading and trailing zeros included. Power 0 must give
// 1, even for a zero target, as GMP does.
void CheckPower(const Money& a, int count) {
  std::string power = BigNumAddition::MoneyPow(a.text, count);
  if (count == 1) {
    if (power != a.text) Fail("power 1 changed the target", a.text, "1", power);
    return;
  }
  std::string digits = a.integer + a.fraction;
  Mpz x(digits), exact;
  mpz_pow_ui(exact.get(), x.get(), static_cast<unsigned long>(count));
  // Each factor adds its own places: 1.50 squared is 22500 with 4 places, so "2.25" is padded to
  // "2.2500" before comparing.
  size_t places = a.fraction.size() * static_cast<size_t>(count);
  size_t dot = power.find('.');
  std::string fraction = dot == std::string::npos ? "" : power.substr(dot + 1);
  if (fraction.size() > places) Fail("power has too many places", a.text, "", power);
  std::string scaled = power.substr(0, dot) + fraction + std::string(places - fraction.size(), '0');
  if (StripZeros(scaled) != exact.Str()) Fail("power differs from GMP", a.text, "", power);
  // A whole target with leading zeros is excused from the normal shape, but its value has been
  // checked above.
  bool leadingZeroInteger = a.fraction.empty() && a.integer.size() > 1 && a.integer[0] == '0';
  if (!leadingZeroInteger && !IsNormal(power)) Fail("power not normalised", a.text, "", power);
}

void CheckFormat(const Money& a) {
  std::string shown = BigNumAddition::NumFormat(a.text);
  // Leading zeros do not count towards the four digits, so "0075.50" must come back exactly as
  // given.
  if (StripZeros(a.integer).size() < 4) {
    if (shown != a.text) Fail("short number changed", a.text, "", shown);
    return;
  }
  // The index of the first suffix letter is also the length of the number, at most 4 characters,
  // as in "1.23".
  size_t letters = shown.find_first_not_of("0123456789.");
  if (letters == std::string::npos || letters == 0 || letters > 4) {
    Fail("display form has no suffix", a.text, "", shown);
  }
  // Searching from the first letter to the end also refuses a digit or point after the suffix.
  if (shown.find_first_not_of("KMBTabcdefghijklmnopqrstuvwxyz", letters) != std::string::npos) {
    Fail("display form has a broken suffix", a.text, "", shown);
  }
  std::string_view number(shown.data(), letters);
  if (number.back() == '.' ||
      (number.find('.') != std::string_view::npos && number.back() == '0')) {
    Fail("display form keeps zeros", a.text, "", shown);
  }
}

}  // namespace

// The operands are drawn in a fixed order, so the same bytes rebuild the same case. A short input
// still runs every check, on zeros.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  Money a = MakeMoney(in, 80);
  Money b = MakeMoney(in, 80);
  if (BigNumAddition::IsMoneyString(a.text) != true) Fail("built operand rejected", a.text, "", "");
  CheckComparison(a, b);
  CheckSumAndDifference(a, b);
  CheckProduct(a, b);
  CheckDivision(a, b);
  CheckFormat(a);
  // At most 15 integer and 30 fraction digits, so a twelfth power stays within 540 digits.
  Money small = MakeMoney(in, 12);
  CheckPower(small, in.ConsumeIntegralInRange<int>(0, 12));
  // Arbitrary bytes: the border check never crashes and accepts only the grammar.
  std::string raw = in.ConsumeRemainingBytesAsString();
  bool valid = BigNumAddition::IsMoneyString(raw);
  // The empty test guards front() and back(). Equal first and last positions mean one point or,
  // with both npos, none.
  bool expected = !raw.empty() && raw.front() != '.' && raw.back() != '.' &&
                  raw.find_first_not_of("0123456789.") == std::string::npos &&
                  raw.find('.') == raw.rfind('.');
  if (valid != expected) Fail("IsMoneyString wrong", raw, "", valid ? "true" : "false");
  return 0;
}
