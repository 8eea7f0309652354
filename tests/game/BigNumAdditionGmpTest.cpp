// Random operands checked against GMP: a second, independent implementation of the same exact
// arithmetic. Fixed seed, so a failure reproduces.
#include <gmp.h>
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "game/BigNumAddition.h"

namespace bs {
namespace {

using B = BigNumAddition;

class Mpz {
 public:
  Mpz() { mpz_init(v_); }
  explicit Mpz(const std::string& digits) { mpz_init_set_str(v_, digits.c_str(), 10); }
  Mpz(const Mpz&) = delete;
  Mpz& operator=(const Mpz&) = delete;
  ~Mpz() { mpz_clear(v_); }
  mpz_ptr get() { return v_; }
  std::string Str() const {
    std::string s(mpz_sizeinbase(v_, 10) + 2, '\0');
    mpz_get_str(s.data(), 10, v_);
    s.resize(std::char_traits<char>::length(s.c_str()));
    return s;
  }

 private:
  mpz_t v_;
};

std::string StripZeros(const std::string& s) {
  size_t i = s.find_first_not_of('0');
  return i == std::string::npos ? "0" : s.substr(i);
}

class BigNumAdditionGmpTest : public ::testing::Test {
 protected:
  std::mt19937_64 rng{20240611};

  // 1..maxDigits random digits; now and then with leading zeros, as stored values may have.
  std::string RandomDigits(int maxDigits) {
    int n = std::uniform_int_distribution<int>(1, maxDigits)(rng);
    std::string s;
    int zeros = std::uniform_int_distribution<int>(0, 9)(rng) == 0 ? 2 : 0;
    s.append(static_cast<size_t>(zeros), '0');
    for (int i = 0; i < n; ++i) s.push_back(static_cast<char>('0' + rng() % 10));
    return s;
  }

  std::string WithFraction(const std::string& integer, const std::string& fraction) {
    return fraction.empty() ? integer : integer + "." + fraction;
  }

  static constexpr int kCases = 3000;
};

TEST_F(BigNumAdditionGmpTest, SumsAndDifferencesOfIntegers) {
  for (int i = 0; i < kCases; ++i) {
    std::string a = RandomDigits(60);
    std::string b = RandomDigits(60);
    Mpz x(a), y(b), sum, diff;
    mpz_add(sum.get(), x.get(), y.get());
    ASSERT_EQ(B::AdditionString(a, b, 1), sum.Str()) << a << " + " << b;
    ASSERT_EQ(B::AddOrReduceStrings(a, b, 1), sum.Str()) << a << " + " << b;
    if (mpz_cmp(x.get(), y.get()) < 0) std::swap(a, b);
    Mpz big(a), small(b);
    mpz_sub(diff.get(), big.get(), small.get());
    ASSERT_EQ(B::AdditionString(a, b, -1), diff.Str()) << a << " - " << b;
    ASSERT_EQ(B::IsOrReduceStrings(a, b), true) << a << " >= " << b;
    ASSERT_EQ(B::IsOrReduceStrings(b, a), mpz_cmp(small.get(), big.get()) == 0) << b << " >= " << a;
  }
}

TEST_F(BigNumAdditionGmpTest, ProductsAreExact) {
  for (int i = 0; i < kCases; ++i) {
    std::string a = RandomDigits(60);
    std::string b = RandomDigits(60);
    Mpz x(a), y(b), product;
    mpz_mul(product.get(), x.get(), y.get());
    // Integers: the value, written with at least len(a) + len(b) - 1 digits.
    std::string mut = B::ProductString(a, b);
    ASSERT_EQ(StripZeros(mut), product.Str()) << a << " x " << b;
    ASSERT_EQ(mut.size(), std::max(a.size() + b.size() - 1, product.Str().size()))
        << a << " x " << b;

    // With fractions: digits of the scaled integer product, the point placed by hand.
    std::string fa = RandomDigits(12);
    std::string fb = i % 2 ? RandomDigits(12) : "";
    std::string ma = WithFraction(a, fa), mb = WithFraction(b, fb);
    Mpz xs(a + fa), ys(b + (fb.empty() ? "0" : fb)), scaled;
    mpz_mul(scaled.get(), xs.get(), ys.get());
    size_t places = fa.size() + (fb.empty() ? 1 : fb.size());
    std::string digits = std::string(places + 1, '0') + scaled.Str();
    std::string integer = StripZeros(digits.substr(0, digits.size() - places));
    std::string fraction = digits.substr(digits.size() - places);
    fraction.erase(fraction.find_last_not_of('0') + 1);
    ASSERT_EQ(B::ProductString(ma, mb), WithFraction(integer, fraction)) << ma << " x " << mb;
  }
}

TEST_F(BigNumAdditionGmpTest, PowersAreExact) {
  for (int i = 0; i < kCases / 3; ++i) {
    std::string a = StripZeros(RandomDigits(30));
    int count = static_cast<int>(rng() % 7);
    Mpz x(a), power;
    mpz_pow_ui(power.get(), x.get(), static_cast<unsigned long>(count));
    ASSERT_EQ(B::MoneyPow(a, count), power.Str()) << a << "^" << count;

    // Integer part of a power with a fraction: floor(digits^count / 10^(places * count)).
    std::string fraction = RandomDigits(4);
    std::string target = a + "." + fraction;
    Mpz scaled(a + fraction), scaledPower, unit, integer;
    mpz_pow_ui(scaledPower.get(), scaled.get(), static_cast<unsigned long>(count));
    mpz_ui_pow_ui(unit.get(), 10, fraction.size() * static_cast<unsigned long>(count));
    mpz_tdiv_q(integer.get(), scaledPower.get(), unit.get());
    std::string result = B::MoneyPow(target, count);
    ASSERT_EQ(StripZeros(result.substr(0, result.find('.'))), integer.Str())
        << target << "^" << count;
  }
}

// Division's result is Q with p places after the point; Q must be GMP's truncated quotient of
// a * 10^p / b, and the window holds ten digits unless the integer part needs more.
TEST_F(BigNumAdditionGmpTest, QuotientsMatchTruncatedDivision) {
  for (int i = 0; i < kCases; ++i) {
    std::string ia = RandomDigits(60);
    std::string ib = RandomDigits(i % 3 ? 20 : 60);
    std::string fa = i % 4 == 1 ? RandomDigits(8) : "";
    std::string fb = i % 4 == 2 ? RandomDigits(8) : "";
    std::string a = WithFraction(ia, fa), b = WithFraction(ib, fb);
    Mpz divisor(ib + fb);
    std::string result = B::Division(a, b);
    if (mpz_sgn(divisor.get()) == 0) {
      ASSERT_EQ(result, "0") << a << " / " << b;
      continue;
    }
    size_t dot = result.find('.');
    ASSERT_NE(dot, std::string::npos) << a << " / " << b << " = " << result;
    size_t places = result.size() - dot - 1;
    std::string q = result.substr(0, dot) + result.substr(dot + 1);

    Mpz num(ia + fa), den(ib + fb), scale, quotient;
    mpz_ui_pow_ui(scale.get(), 10, places + fb.size());
    mpz_mul(num.get(), num.get(), scale.get());
    mpz_ui_pow_ui(scale.get(), 10, fa.size());
    mpz_mul(den.get(), den.get(), scale.get());
    mpz_tdiv_q(quotient.get(), num.get(), den.get());
    ASSERT_EQ(StripZeros(q), quotient.Str()) << a << " / " << b << " = " << result;

    // Shape: "0." and zeros before the ten digits, or a point inside ten digits, or the whole
    // integer part followed by the point.
    if (places >= 10) {
      ASSERT_EQ(result.compare(0, 2, "0."), 0) << result;
    } else if (places > 0) {
      ASSERT_EQ(q.size(), 10u) << result;
    } else {
      ASSERT_GE(q.size(), 10u) << result;
    }
  }
}

}  // namespace
}  // namespace bs
