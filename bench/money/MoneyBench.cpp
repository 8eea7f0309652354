// Money-string operations, ours against GMP doing the same job: decimal text in, decimal text
// out. The operands (1000 pairs per size) come from bench/peers/operands.js, shared with the Node
// peers in bench/peers.
#include <benchmark/benchmark.h>
#include <gmp.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/BigNumAddition.h"

namespace {

using bs::BigNumAddition;

// What a money-string layer on top of GMP does: the text becomes a scaled integer (digits without
// the point), GMP operates, and the digits go back to text with the point put back. Integers and
// buffers are reused between calls, which favours GMP.
class GmpMoney {
 public:
  GmpMoney() { mpz_inits(x_, y_, r_, s_, nullptr); }
  GmpMoney(const GmpMoney&) = delete;
  GmpMoney& operator=(const GmpMoney&) = delete;
  ~GmpMoney() { mpz_clears(x_, y_, r_, s_, nullptr); }

  std::string Add(std::string_view a, std::string_view b, bool add) {
    size_t places = std::max(Places(a), Places(b));
    Load(x_, a, places);
    Load(y_, b, places);
    if (add) {
      mpz_add(r_, x_, y_);
    } else {
      mpz_sub(r_, x_, y_);
    }
    return Text(r_, places);
  }

  std::string Mul(std::string_view a, std::string_view b) {
    Load(x_, a, Places(a));
    Load(y_, b, Places(b));
    mpz_mul(r_, x_, y_);
    return Text(r_, Places(a) + Places(b));
  }

  // Ten significant digits, truncated.
  std::string Div(std::string_view a, std::string_view b) {
    size_t fa = Places(a), fb = Places(b);
    long integerDigits =
        static_cast<long>(IntegerDigits(a)) - static_cast<long>(IntegerDigits(b)) + 1;
    size_t places = static_cast<size_t>(std::max(0L, 10 - integerDigits));
    Load(x_, a, fa);
    Load(y_, b, fb);
    if (mpz_sgn(y_) == 0) return "0";
    mpz_ui_pow_ui(s_, 10, fb + places);
    mpz_mul(x_, x_, s_);
    mpz_ui_pow_ui(s_, 10, fa);
    mpz_mul(y_, y_, s_);
    mpz_tdiv_q(r_, x_, y_);
    return Text(r_, places);
  }

  std::string Format(std::string_view a) {
    std::string_view integer = a.substr(0, a.find('.'));
    digits_.assign(integer);
    mpz_set_str(x_, digits_.c_str(), 10);
    size_t length = mpz_sizeinbase(x_, 10);  // may be one too many
    mpz_ui_pow_ui(s_, 10, length - 1);
    if (length > 1 && mpz_cmp(x_, s_) < 0) --length;
    if (length < 4) return std::string(a);
    mpz_ui_pow_ui(s_, 10, length - 3);
    mpz_tdiv_q(r_, x_, s_);
    unsigned long lead = mpz_get_ui(r_);
    char text[8];
    size_t whole = (length - 1) % 3 + 1;
    std::snprintf(text, sizeof text, "%03lu", lead);
    std::string out(text, whole);
    std::string_view decimals(text + whole, 3 - whole);
    while (!decimals.empty() && decimals.back() == '0') decimals.remove_suffix(1);
    if (!decimals.empty()) out.append(".").append(decimals);
    out.append(BigNumAddition::symbol[(length + 2) / 3 - 2]);
    return out;
  }

 private:
  static size_t Places(std::string_view s) {
    size_t dot = s.find('.');
    return dot == std::string_view::npos ? 0 : s.size() - dot - 1;
  }
  static size_t IntegerDigits(std::string_view s) { return s.substr(0, s.find('.')).size(); }

  void Load(mpz_ptr v, std::string_view text, size_t places) {
    digits_.clear();
    size_t dot = text.find('.');
    digits_.append(text.substr(0, dot));
    size_t have = 0;
    if (dot != std::string_view::npos) {
      digits_.append(text.substr(dot + 1));
      have = text.size() - dot - 1;
    }
    digits_.append(places - have, '0');
    mpz_set_str(v, digits_.c_str(), 10);
  }

  std::string Text(mpz_ptr v, size_t places) {
    digits_.resize(mpz_sizeinbase(v, 10) + 2);
    mpz_get_str(digits_.data(), 10, v);
    digits_.resize(std::char_traits<char>::length(digits_.c_str()));
    if (places == 0) return digits_;
    if (digits_.size() <= places) digits_.insert(0, places - digits_.size() + 1, '0');
    size_t end = digits_.size();
    while (end > digits_.size() - places && digits_[end - 1] == '0') --end;
    const size_t split = digits_.size() - places;
    std::string out = digits_.substr(0, split);
    if (end > split) out.append(".").append(digits_, split, end - split);
    return out;
  }

  mpz_t x_, y_, r_, s_;
  std::string digits_;
};

struct Operands {
  std::string name;
  std::vector<std::pair<std::string, std::string>> pairs;
};

// The pairs of bench/peers/operands.js, from the file BILLSTACK_MONEY_OPERANDS names.
std::vector<Operands> LoadOperands(std::string& error) {
  const char* file = std::getenv("BILLSTACK_MONEY_OPERANDS");
  if (!file || !*file) {
    error = "set BILLSTACK_MONEY_OPERANDS to a file written by bench/peers/operands.js "
            "(bench/peers/run-comparison.sh does it)";
    return {};
  }
  std::ifstream in(file);
  if (!in) {
    error = std::string("cannot read ") + file;
    return {};
  }
  nlohmann::json json = nlohmann::json::parse(in);
  std::vector<Operands> out;
  for (const auto& c : json.at("classes")) {
    Operands o{c.at("name").get<std::string>(), {}};
    for (const auto& p : c.at("pairs")) o.pairs.emplace_back(p.at(0), p.at(1));
    out.push_back(std::move(o));
  }
  return out;
}

// The digits of a number without the point and the zeros at either end: two quotients in
// different shapes ("033.3333333" and "33.3333333") agree when these do.
std::string Digits(std::string_view s) {
  std::string d;
  for (char c : s)
    if (c != '.') d += c;
  const size_t first = d.find_first_not_of('0');
  if (first == std::string::npos) return "0";
  d.erase(0, first);
  d.erase(d.find_last_not_of('0') + 1);
  return d;
}

// Our sums and differences add the fractions as doubles, written with at most 15 significant
// digits ("955421.00109999999999999" where the exact difference is 955421.0011): the same amount
// when the integer parts agree and the fractions differ by less than a billionth.
bool SameAmount(std::string_view x, std::string_view y) {
  auto split = [](std::string_view s) {
    const size_t dot = s.find('.');
    if (dot == std::string_view::npos) return std::pair<std::string_view, double>{s, 0.0};
    return std::pair<std::string_view, double>{s.substr(0, dot),
                                               std::strtod(std::string(s.substr(dot)).c_str(),
                                                           nullptr)};
  };
  const auto [xi, xf] = split(x);
  const auto [yi, yf] = split(y);
  return xi == yi && std::fabs(xf - yf) < 1e-9;
}

using Op = std::function<std::string(const std::string&, const std::string&)>;

// One iteration does the operation on every pair of the class; items are operations, so the
// report's items_per_second gives the time of one.
void Register(const std::string& name, Op op, const Operands& o) {
  benchmark::RegisterBenchmark(name.c_str(), [op, o](benchmark::State& state) {
    for (auto _ : state) {
      for (const auto& [a, b] : o.pairs) {
        std::string r = op(a, b);
        benchmark::DoNotOptimize(r);
      }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(o.pairs.size()));
  });
}

}  // namespace

int main(int argc, char** argv) {
  static GmpMoney gmp;
  struct Named {
    const char* name;
    Op ours;
    Op peer;
  };
  const Named ops[] = {
      {"add", [](auto& a, auto& b) { return BigNumAddition::AdditionString(a, b, 1); },
       [](auto& a, auto& b) { return gmp.Add(a, b, true); }},
      {"sub", [](auto& a, auto& b) { return BigNumAddition::AdditionString(a, b, -1); },
       [](auto& a, auto& b) { return gmp.Add(a, b, false); }},
      {"mul", [](auto& a, auto& b) { return BigNumAddition::ProductString(a, b); },
       [](auto& a, auto& b) { return gmp.Mul(a, b); }},
      {"div", [](auto& a, auto& b) { return BigNumAddition::Division(a, b); },
       [](auto& a, auto& b) { return gmp.Div(a, b); }},
      {"fmt", [](auto& a, auto&) { return BigNumAddition::NumFormat(a); },
       [](auto& a, auto&) { return gmp.Format(a); }},
  };
  std::string error;
  std::vector<Operands> operands = LoadOperands(error);
  if (operands.empty()) {
    std::fprintf(stderr, "money_bench: %s\n", error.empty() ? "no operands" : error.c_str());
    return 1;
  }
  for (const Named& op : ops) {
    for (const Operands& o : operands) {
      // The peer must do the same job: results agree on every pair (quotients in their digits,
      // sums and differences of fractions to a billionth; the rest exactly).
      const std::string_view name = op.name;
      const bool sum = (name == "add" || name == "sub") && o.name.ends_with(".f");
      int inexact = 0;
      for (const auto& [a, b] : o.pairs) {
        std::string ours = op.ours(a, b), peer = op.peer(a, b);
        inexact += sum && ours != peer;
        const bool same = name == "div" ? Digits(ours) == Digits(peer)
                          : sum         ? SameAmount(ours, peer)
                                        : ours == peer;
        if (!same) {
          std::fprintf(stderr, "%s %s (%s, %s): ours %s, gmp %s\n", op.name, o.name.c_str(),
                       a.c_str(), b.c_str(), ours.c_str(), peer.c_str());
          return 1;
        }
      }
      if (inexact > 0)
        std::fprintf(stderr, "%s %s: %d of %zu results carry the doubles' rounding\n", op.name,
                     o.name.c_str(), inexact, o.pairs.size());
      Register(std::string("ours/") + op.name + "/" + o.name, op.ours, o);
      Register(std::string("gmp/") + op.name + "/" + o.name, op.peer, o);
    }
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
