#include "game/BigNumAddition.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>

namespace bs {
namespace {

using u128 = unsigned __int128;

constexpr uint64_t kLimbBase = 1000000000;  // base-1e9 limbs: a limb product fits in 64 bits
constexpr size_t kLimbDigits = 9;
constexpr uint64_t kTen19 = 10000000000000000000ull;

constexpr std::array<uint64_t, 20> kPow10 = [] {
  std::array<uint64_t, 20> p{};
  p[0] = 1;
  for (size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
  return p;
}();

constexpr char kDigitPairs[201] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Scratch memory that lives on the stack for the sizes the game uses and on the heap beyond.
template <typename T, size_t N>
class Scratch {
 public:
  explicit Scratch(size_t n) : data_(n <= N ? local_ : (heap_ = std::make_unique<T[]>(n)).get()) {}
  T* data() { return data_; }
  T& operator[](size_t i) { return data_[i]; }

 private:
  T local_[N];
  std::unique_ptr<T[]> heap_;
  T* data_;
};

struct MoneyParts {
  std::string_view integer;
  std::string_view fraction;  // empty when there is no point
  bool hasPoint = false;
};

MoneyParts Split(std::string_view s) {
  size_t dot = s.find('.');
  if (dot == std::string_view::npos) return {s, {}, false};
  return {s.substr(0, dot), s.substr(dot + 1), true};
}

std::string_view StripLeadingZeros(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && s[i] == '0') ++i;
  return s.substr(i);
}

std::string_view StripTrailingZeros(std::string_view s) {
  size_t n = s.size();
  while (n > 0 && s[n - 1] == '0') --n;
  return s.substr(0, n);
}

// A digit sequence made of two texts one after the other (integer and fraction digits), cut or
// padded with zeros on the right to `length` digits.
struct Digits {
  std::string_view hi;
  std::string_view lo;
  size_t length;

  Digits(std::string_view h, std::string_view l) : hi(h), lo(l), length(h.size() + l.size()) {}
  Digits(std::string_view h, std::string_view l, size_t n) : hi(h), lo(l), length(n) {}

  unsigned At(size_t i) const {
    if (i < hi.size()) return static_cast<unsigned char>(hi[i]) - '0';
    i -= hi.size();
    return i < lo.size() ? static_cast<unsigned char>(lo[i]) - '0' : 0;
  }

  // Value of digits [from, to) as a number; at most 19 digits.
  uint64_t Word(size_t from, size_t to) const {
    uint64_t v = 0;
    if (to <= hi.size()) {
      for (size_t i = from; i < to; ++i) v = v * 10 + (static_cast<unsigned char>(hi[i]) - '0');
      return v;
    }
    for (size_t i = from; i < to; ++i) v = v * 10 + At(i);
    return v;
  }

  // Whole value, at most 38 digits.
  u128 Wide() const {
    if (length <= 19) return Word(0, length);
    size_t split = length - 19;
    return static_cast<u128>(Word(0, split)) * kTen19 + Word(split, length);
  }

  size_t LimbCount() const { return (length + kLimbDigits - 1) / kLimbDigits; }

  // Little-endian base-1e9 limbs; writes LimbCount() limbs.
  void ToLimbs(uint32_t* out) const {
    size_t end = length;
    size_t k = 0;
    while (end > 0) {
      size_t begin = end > kLimbDigits ? end - kLimbDigits : 0;
      out[k++] = static_cast<uint32_t>(Word(begin, end));
      end = begin;
    }
  }
};

// Writes v as exactly `width` digits ending at out + width (v must have no more digits).
void WriteFixed(uint64_t v, char* out, size_t width) {
  char* p = out + width;
  while (width >= 2) {
    p -= 2;
    std::memcpy(p, kDigitPairs + (v % 100) * 2, 2);
    v /= 100;
    width -= 2;
  }
  if (width == 1) *--p = static_cast<char>('0' + v % 10);
}

void WriteFixedWide(u128 v, char* out, size_t width) {
  if (width <= 19) return WriteFixed(static_cast<uint64_t>(v), out, width);
  WriteFixed(static_cast<uint64_t>(v % kTen19), out + width - 19, 19);
  WriteFixed(static_cast<uint64_t>(v / kTen19), out, width - 19);
}

// Writes the limbs as exactly `width` digits (zeros in front when the value is shorter).
void WriteLimbs(const uint32_t* limbs, size_t count, char* out, size_t width) {
  char* p = out + width;
  for (size_t k = 0; k < count && p > out; ++k) {
    size_t n = std::min<size_t>(kLimbDigits, static_cast<size_t>(p - out));
    p -= n;
    WriteFixed(limbs[k], p, n);
  }
  std::memset(out, '0', static_cast<size_t>(p - out));
}

// c = a * b, c has la + lb limbs.
void MulLimbs(const uint32_t* a, size_t la, const uint32_t* b, size_t lb, uint32_t* c) {
  std::fill(c, c + la + lb, 0u);
  for (size_t i = 0; i < la; ++i) {
    uint64_t carry = 0;
    const uint64_t ai = a[i];
    for (size_t j = 0; j < lb; ++j) {
      uint64_t t = c[i + j] + ai * b[j] + carry;
      carry = t / kLimbBase;
      c[i + j] = static_cast<uint32_t>(t % kLimbBase);
    }
    c[i + lb] = static_cast<uint32_t>(carry);
  }
}

// q = floor(u / v) with q of lu - lv + 1 limbs; v[lv - 1] != 0 and lu >= lv. Knuth's algorithm D
// in base 1e9.
void DivLimbs(const uint32_t* u, size_t lu, const uint32_t* v, size_t lv, uint32_t* q) {
  if (lv == 1) {
    uint64_t r = 0;
    for (size_t i = lu; i-- > 0;) {
      uint64_t cur = r * kLimbBase + u[i];
      q[i] = static_cast<uint32_t>(cur / v[0]);
      r = cur % v[0];
    }
    return;
  }
  Scratch<uint64_t, 64> un(lu + 1);
  Scratch<uint64_t, 64> vn(lv);
  const uint64_t d = kLimbBase / (uint64_t{v[lv - 1]} + 1);
  uint64_t carry = 0;
  for (size_t i = 0; i < lu; ++i) {
    uint64_t t = u[i] * d + carry;
    un[i] = t % kLimbBase;
    carry = t / kLimbBase;
  }
  un[lu] = carry;
  carry = 0;
  for (size_t i = 0; i < lv; ++i) {
    uint64_t t = v[i] * d + carry;
    vn[i] = t % kLimbBase;
    carry = t / kLimbBase;
  }
  const uint64_t vTop = vn[lv - 1];
  const uint64_t vNext = vn[lv - 2];
  for (size_t j = lu - lv + 1; j-- > 0;) {
    uint64_t num = un[j + lv] * kLimbBase + un[j + lv - 1];
    uint64_t qhat = num / vTop;
    uint64_t rhat = num % vTop;
    while (qhat >= kLimbBase || qhat * vNext > rhat * kLimbBase + un[j + lv - 2]) {
      --qhat;
      rhat += vTop;
      if (rhat >= kLimbBase) break;
    }
    int64_t borrow = 0;
    carry = 0;
    for (size_t i = 0; i < lv; ++i) {
      uint64_t p = qhat * vn[i] + carry;
      carry = p / kLimbBase;
      int64_t t = static_cast<int64_t>(un[i + j]) - static_cast<int64_t>(p % kLimbBase) - borrow;
      borrow = t < 0;
      un[i + j] = static_cast<uint64_t>(t + (borrow ? static_cast<int64_t>(kLimbBase) : 0));
    }
    int64_t top = static_cast<int64_t>(un[j + lv]) - static_cast<int64_t>(carry) - borrow;
    if (top < 0) {
      --qhat;
      uint64_t c = 0;
      for (size_t i = 0; i < lv; ++i) {
        uint64_t s = un[i + j] + vn[i] + c;
        c = s >= kLimbBase;
        un[i + j] = s - (c ? kLimbBase : 0);
      }
      top += static_cast<int64_t>(c);
    }
    un[j + lv] = static_cast<uint64_t>(top);
    q[j] = static_cast<uint32_t>(qhat);
  }
}

// Writes the product of a and b as exactly a.length + b.length digits.
void WriteProduct(const Digits& a, const Digits& b, char* out) {
  const size_t width = a.length + b.length;
  if (width <= 19) return WriteFixed(a.Word(0, a.length) * b.Word(0, b.length), out, width);
  if (a.length <= 19 && b.length <= 19) {
    return WriteFixedWide(static_cast<u128>(a.Word(0, a.length)) * b.Word(0, b.length), out, width);
  }
  const size_t la = a.LimbCount();
  const size_t lb = b.LimbCount();
  Scratch<uint32_t, 64> limbs(la + lb + la + lb);
  uint32_t* al = limbs.data();
  uint32_t* bl = al + la;
  uint32_t* cl = bl + lb;
  a.ToLimbs(al);
  b.ToLimbs(bl);
  MulLimbs(al, la, bl, lb, cl);
  WriteLimbs(cl, la + lb, out, width);
}

// Integer part and fraction from `width` digits of which the last `fractionDigits` are the
// fraction: no leading zeros, no trailing fraction zeros, no point when whole.
std::string ComposeDecimal(const char* digits, size_t width, size_t fractionDigits) {
  std::string_view all(digits, width);
  std::string_view integer = StripLeadingZeros(all.substr(0, width - fractionDigits));
  std::string_view fraction = StripTrailingZeros(all.substr(width - fractionDigits));
  if (integer.empty()) integer = "0";
  std::string out;
  out.reserve(integer.size() + 1 + fraction.size());
  out.append(integer);
  if (!fraction.empty()) {
    out.push_back('.');
    out.append(fraction);
  }
  return out;
}

std::string AddOrSubtract(std::string_view a, std::string_view b, bool add) {
  a = StripLeadingZeros(a);
  b = StripLeadingZeros(b);
  const size_t n = std::max(a.size(), b.size());
  std::string out(n + 1, '0');
  const char* pa = a.data() + a.size();
  const char* pb = b.data() + b.size();
  char* po = out.data() + out.size();
  const size_t common = std::min(a.size(), b.size());
  int carry = 0;
  for (size_t i = 0; i < common; ++i) {
    int x = *--pa - '0';
    int y = *--pb - '0';
    int s = add ? x + y + carry : x - y - carry;
    if (add) {
      carry = s > 9;
      s -= carry ? 10 : 0;
    } else {
      carry = s < 0;
      s += carry ? 10 : 0;
    }
    *--po = static_cast<char>('0' + s);
  }
  // The longer operand's remaining digits, then the padding digit on top.
  const bool aLonger = a.size() >= b.size();
  const char* rest = aLonger ? pa : pb;
  for (size_t i = common; i <= n; ++i) {
    int x = i < n ? *--rest - '0' : 0;
    int s;
    if (add) {
      s = x + carry;
      carry = s > 9;
      s -= carry ? 10 : 0;
    } else if (aLonger) {
      s = x - carry;
      carry = s < 0;
      s += carry ? 10 : 0;
    } else {
      s = -x - carry;
      carry = s < 0;
      s += carry ? 10 : 0;
    }
    *--po = static_cast<char>('0' + s);
  }
  size_t lead = 0;
  while (lead + 1 < out.size() && out[lead] == '0') ++lead;
  out.erase(0, lead);
  return out;
}

// +1 or -1 on a digit string without leading zeros.
void Increment(std::string& s) {
  for (size_t i = s.size(); i-- > 0;) {
    if (s[i] != '9') {
      ++s[i];
      return;
    }
    s[i] = '0';
  }
  s.insert(s.begin(), '1');
}

void Decrement(std::string& s) {
  if (s == "0") {
    s = AddOrSubtract(s, "1", false);  // below zero: outside the contract, keep the plain rule
    return;
  }
  size_t i = s.size();
  while (s[--i] == '0') s[i] = '9';
  --s[i];
  if (s.size() > 1 && s[0] == '0') s.erase(0, 1);
}

// Nearest double to "0." + fraction.
double FractionValue(std::string_view fraction) {
  fraction = StripTrailingZeros(fraction);
  if (fraction.empty()) return 0.0;
  if (fraction.size() <= 15) {
    // Both numbers are exact doubles, so the one rounding of the division gives the nearest value.
    return static_cast<double>(Digits(fraction, {}).Word(0, fraction.size())) /
           static_cast<double>(kPow10[fraction.size()]);
  }
  std::string text;
  text.reserve(fraction.size() + 2);
  text.append("0.").append(fraction);
  double v = 0.0;
  std::from_chars(text.data(), text.data() + text.size(), v);
  return v;
}

u128 Pow10Wide(int n) {
  return n < 20 ? u128{kPow10[static_cast<size_t>(n)]}
                : static_cast<u128>(kPow10[static_cast<size_t>(n - 19)]) * kTen19;
}

// Fast form of WritePlain for the fractions of sums (1e-8 <= v < 2): v is m / 2^shift exactly, so
// round(v * 10^places) is integer arithmetic, ties to even like std::to_chars. False when v is
// outside that range.
bool WriteRounded(double v, int significant, char* out, size_t* written) {
  if (!(v >= 1e-8 && v < 2.0)) return false;
  int exp2 = 0;
  const uint64_t m = static_cast<uint64_t>(std::ldexp(std::frexp(v, &exp2), 53));
  const int shift = 53 - exp2;                                             // 52..80
  int e = static_cast<int>(std::floor((exp2 - 1) * 0.30102999566398120));  // decimal exponent
  for (int attempt = 0; attempt < 4; ++attempt) {
    const int places = significant - 1 - e;
    if (places < 0 || places > 22) return false;
    const u128 scaled = static_cast<u128>(m) * Pow10Wide(places);
    u128 d = scaled >> shift;
    const u128 rem = scaled - (d << shift);
    const u128 half = u128{1} << (shift - 1);
    if (rem > half || (rem == half && (d & 1))) ++d;
    if (d >= kPow10[static_cast<size_t>(significant)]) {
      ++e;
      continue;
    }
    if (d < kPow10[static_cast<size_t>(significant - 1)]) {
      --e;
      continue;
    }
    const uint64_t digits = static_cast<uint64_t>(d);
    const uint64_t unit = places < 20 ? kPow10[static_cast<size_t>(places)] : 0;
    const uint64_t whole = unit ? digits / unit : 0;
    uint64_t fraction = unit ? digits % unit : digits;
    char* p = out;
    p = std::to_chars(p, p + 20, whole).ptr;
    if (fraction != 0) {
      size_t width = static_cast<size_t>(places);
      while (fraction % 10 == 0) {
        fraction /= 10;
        --width;
      }
      *p++ = '.';
      WriteFixed(fraction, p, width);
      p += width;
    }
    *written = static_cast<size_t>(p - out);
    return true;
  }
  return false;
}

// v >= 0 with at most `significant` digits, rounded to nearest, positional, no trailing zeros.
// Returns the number of characters written (at most 400 for any double).
size_t WritePlain(double v, int significant, char* out) {
  if (v == 0.0) {
    out[0] = '0';
    return 1;
  }
  size_t written = 0;
  if (WriteRounded(v, significant, out, &written)) return written;
  char sci[64];
  auto res =
      std::to_chars(sci, sci + sizeof sci, v, std::chars_format::scientific, significant - 1);
  std::string_view text(sci, static_cast<size_t>(res.ptr - sci));
  size_t e = text.find('e');
  char mantissa[32];
  size_t digits = 0;
  for (size_t i = 0; i < e; ++i) {
    if (text[i] != '.') mantissa[digits++] = text[i];
  }
  while (digits > 1 && mantissa[digits - 1] == '0') --digits;
  int exponent = 0;
  const char* expBegin = text.data() + e + 1;
  if (*expBegin == '+') ++expBegin;
  std::from_chars(expBegin, text.data() + text.size(), exponent);
  char* p = out;
  if (exponent < 0) {
    *p++ = '0';
    *p++ = '.';
    for (int i = -1; i > exponent; --i) *p++ = '0';
    std::memcpy(p, mantissa, digits);
    return static_cast<size_t>(p + digits - out);
  }
  const size_t integerDigits = static_cast<size_t>(exponent) + 1;
  for (size_t i = 0; i < integerDigits; ++i) *p++ = i < digits ? mantissa[i] : '0';
  if (digits > integerDigits) {
    *p++ = '.';
    std::memcpy(p, mantissa + integerDigits, digits - integerDigits);
    p += digits - integerDigits;
  }
  return static_cast<size_t>(p - out);
}

// Suffix for the display form; index 0 is "K". Past the table the letters go on like the
// two-letter part of it: "ah" ... "zz", then "aaa" ...
std::string Suffix(size_t index) {
  if (index < BigNumAddition::symbol.size()) return std::string(BigNumAddition::symbol[index]);
  size_t t = index - 4;  // "aa" is entry 4
  size_t letters = 2;
  size_t block = 26 * 26;
  while (t >= block) {
    t -= block;
    ++letters;
    block *= 26;
  }
  std::string s(letters, 'a');
  for (size_t i = letters; i-- > 0;) {
    s[i] = static_cast<char>('a' + t % 26);
    t /= 26;
  }
  return s;
}

}  // namespace

bool BigNumAddition::IsHeldAmount(std::string_view text) {
  if (!IsMoneyString(text)) return false;
  const size_t point = text.find('.');
  const size_t integer = point == std::string_view::npos ? text.size() : point;
  const size_t fraction = point == std::string_view::npos ? 0 : text.size() - point - 1;
  return integer <= kMaxDigits && fraction <= kMaxFractionDigits;
}

bool BigNumAddition::IsMoneyString(std::string_view text) {
  auto isDigits = [](std::string_view s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  MoneyParts parts = Split(text);
  return isDigits(parts.integer) && (!parts.hasPoint || isDigits(parts.fraction));
}

bool BigNumAddition::IsOrReduceStrings(std::string_view num1, std::string_view num2) {
  std::string_view a = StripLeadingZeros(Split(num1).integer);
  std::string_view b = StripLeadingZeros(Split(num2).integer);
  if (a.size() != b.size()) return a.size() > b.size();
  return a.compare(b) >= 0;
}

std::string BigNumAddition::AddOrReduceStrings(std::string_view num1, std::string_view num2,
                                               int type) {
  return AddOrSubtract(num1, num2, type == 1);
}

std::string BigNumAddition::AdditionString(std::string_view num1, std::string_view num2, int type) {
  MoneyParts a = Split(num1);
  MoneyParts b = Split(num2);
  const bool add = type == 1;
  std::string integer = AddOrSubtract(a.integer, b.integer, add);
  if (!a.hasPoint && !b.hasPoint) return integer;

  const double fa = FractionValue(a.fraction);
  const double fb = FractionValue(b.fraction);
  double f = add ? fa + fb : fa - fb;
  if (f == 0.0) return integer;

  char text[400];
  if (f >= 1.0) {
    Increment(integer);
    std::string_view written(text, WritePlain(f, 15, text));
    if (written == "2") {
      // Two fractions that each round up to 1 (sixteen nines and more): carry both.
      Increment(integer);
      return integer;
    }
    size_t dot = written.find('.');
    if (dot != std::string_view::npos) integer.append(written.substr(dot));
    return integer;
  }
  if (f < 0.0) {
    Decrement(integer);
    f += 1.0;
  }
  std::string_view written(text, WritePlain(f, 15, text));
  if (written == "1") {
    Increment(integer);
    return integer;
  }
  if (written != "0") integer.append(written.substr(1));
  return integer;
}

std::string BigNumAddition::Mut(std::string_view str1, std::string_view str2) {
  const size_t width = str1.size() + str2.size();
  Scratch<char, 256> digits(width);
  WriteProduct(Digits(str1, {}), Digits(str2, {}), digits.data());
  // The top place is written only when it is not zero; leading zeros below it stay.
  size_t skip = digits[0] == '0' ? 1 : 0;
  return std::string(digits.data() + skip, width - skip);
}

std::string BigNumAddition::ProductString(std::string_view num1, std::string_view num2) {
  MoneyParts a = Split(num1);
  MoneyParts b = Split(num2);
  if (!a.hasPoint && !b.hasPoint) return Mut(num1, num2);
  // A missing fraction counts as "0", one fraction digit.
  Digits da(a.integer, a.hasPoint ? a.fraction : "0");
  Digits db(b.integer, b.hasPoint ? b.fraction : "0");
  const size_t fractionDigits = da.length - a.integer.size() + db.length - b.integer.size();
  const size_t width = da.length + db.length;
  Scratch<char, 256> digits(width);
  WriteProduct(da, db, digits.data());
  return ComposeDecimal(digits.data(), width, fractionDigits);
}

std::string BigNumAddition::Division(std::string_view num1, std::string_view num2) {
  MoneyParts a = Split(num1);
  MoneyParts b = Split(num2);
  // A missing fraction counts as ".0".
  std::string_view fraction1 = a.hasPoint ? a.fraction : "0";
  std::string_view fraction2 = b.hasPoint ? b.fraction : "0";

  // Divisor digits without leading zeros: a divisor below 1 ("0.05") would otherwise start the
  // window on a zero and need quotient digits above 9.
  std::string_view vHi = StripLeadingZeros(b.integer);
  std::string_view vLo = vHi.empty() ? StripLeadingZeros(fraction2) : fraction2;
  const Digits divisor(vHi, vLo);
  const size_t m = divisor.length;
  if (m == 0) return "0";

  // Dividend digits D: integer and fraction digits, zeros appended to reach the divisor's fraction
  // length and then the divisor's length; p counts the places after the point.
  const size_t f1 = fraction1.size();
  const size_t f2 = fraction2.size();
  size_t n = a.integer.size() + std::max(f1, f2);
  long p = f1 > f2 ? static_cast<long>(f1 - f2) : 0;
  if (n < m) {
    p += static_cast<long>(m - n);
    n = m;
  }
  // Long division yields one quotient digit per place from the |V|-th digit of D on, ten places;
  // the quotient is the first m + 9 digits of D (zero-extended) divided by V. When the quotient
  // has more than ten integer digits, take as many places as reach the units.
  p += static_cast<long>(m) + 9 - static_cast<long>(n);
  size_t window = 10;
  if (p < 0) {
    window = static_cast<size_t>(10 - p);
    p = 0;
  }
  const Digits dividend(a.integer, fraction1, m + window - 1);

  Scratch<char, 256> q(window);
  if (dividend.length <= 38) {
    WriteFixedWide(dividend.Wide() / divisor.Wide(), q.data(), window);
  } else {
    const size_t lu = dividend.LimbCount();
    const size_t lv = divisor.LimbCount();
    Scratch<uint32_t, 64> limbs(lu + lv + lu);
    uint32_t* ul = limbs.data();
    uint32_t* vl = ul + lu;
    uint32_t* ql = vl + lv;
    dividend.ToLimbs(ul);
    divisor.ToLimbs(vl);
    DivLimbs(ul, lu, vl, lv, ql);
    WriteLimbs(ql, lu - lv + 1, q.data(), window);
  }

  const size_t places = static_cast<size_t>(p);
  std::string out;
  if (places < 10) {
    out.reserve(window + 1);
    out.append(q.data(), window - places).push_back('.');
    out.append(q.data() + window - places, places);
  } else {
    out.reserve(places + 2);
    out.append("0.").append(places - 10, '0').append(q.data(), window);
  }
  return out;
}

std::string BigNumAddition::MoneyPow(float target, int count) {
  if (!(target >= 0.0f) || std::isinf(target)) target = 0.0f;  // keeps the text a money string
  char text[400];
  return MoneyPow(std::string_view(text, WritePlain(target, 7, text)), count);
}

std::string BigNumAddition::MoneyPow(std::string_view target, int count) {
  if (count <= 0) return "1";
  if (count == 1) return std::string(target);
  MoneyParts t = Split(target);
  if (!t.hasPoint && target.size() > 1 && target[0] == '0') {
    // Integer products keep the operands' leading zeros, so each step has its own shape.
    std::string r(target);
    for (int i = 1; i < count; ++i) r = Mut(r, target);
    return r;
  }
  const Digits base(t.integer, t.fraction);
  const size_t lb = base.LimbCount();
  const size_t powers = static_cast<size_t>(count);
  const size_t maxLimbs = lb * powers;
  std::unique_ptr<uint32_t[]> limbs = std::make_unique<uint32_t[]>(lb + 2 * maxLimbs);
  uint32_t* bl = limbs.get();
  uint32_t* r = bl + lb;
  uint32_t* next = r + maxLimbs;
  base.ToLimbs(bl);
  std::copy(bl, bl + lb, r);
  size_t lr = lb;
  for (size_t i = 1; i < powers; ++i) {
    MulLimbs(r, lr, bl, lb, next);
    lr += lb;
    while (lr > 1 && next[lr - 1] == 0) --lr;
    std::swap(r, next);
  }
  const size_t fractionDigits = t.fraction.size() * powers;
  const size_t width = std::max(lr * kLimbDigits, fractionDigits + 1);
  std::unique_ptr<char[]> digits = std::make_unique<char[]>(width);
  WriteLimbs(r, lr, digits.get(), width);
  return ComposeDecimal(digits.get(), width, fractionDigits);
}

std::string BigNumAddition::NumFormat(std::string_view _num) {
  std::string_view integer = StripLeadingZeros(Split(_num).integer);
  const size_t length = integer.size();
  if (length < 4) return std::string(_num);
  // Three leading digits, truncated, with the point after the first, second or third of them.
  const size_t whole = (length - 1) % 3 + 1;
  std::string out(integer.substr(0, whole));
  std::string_view decimals = StripTrailingZeros(integer.substr(whole, 3 - whole));
  if (!decimals.empty()) out.append(".").append(decimals);
  out.append(Suffix((length + 2) / 3 - 2));
  return out;
}

std::string BigNumAddition::SciFormat(std::string_view _num) {
  std::string_view integer = StripLeadingZeros(Split(_num).integer);
  const size_t length = integer.size();
  if (length < 4) return std::string(_num);
  std::string out(integer.substr(0, 1));
  std::string_view decimals = StripTrailingZeros(integer.substr(1, 2));
  if (!decimals.empty()) out.append(".").append(decimals);
  out.append("e").append(std::to_string(length - 1));
  return out;
}

std::string BigNumAddition::NumFormat(std::string_view _num, NumberFormat format) {
  return format == NumberFormat::Scientific ? SciFormat(_num) : NumFormat(_num);
}

}  // namespace bs
