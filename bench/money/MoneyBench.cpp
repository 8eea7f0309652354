// Money-string operations, ours against GMP doing the same job: decimal text in, decimal text
// out. The operands come from operands.json, shared with the Node peers in bench/peers.
#include <benchmark/benchmark.h>
#include <gmp.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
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
  std::string a;
  std::string b;
};

std::vector<Operands> LoadOperands() {
  std::ifstream in(BILLSTACK_SOURCE_DIR "/bench/money/operands.json");
  nlohmann::json json = nlohmann::json::parse(in);
  std::vector<Operands> out;
  for (const auto& c : json.at("classes")) {
    out.push_back({c.at("name").get<std::string>(), c.at("a").get<std::string>(),
                   c.at("b").get<std::string>()});
  }
  return out;
}

using Op = std::function<std::string(const std::string&, const std::string&)>;

void Register(const std::string& name, Op op, const Operands& o) {
  benchmark::RegisterBenchmark(name.c_str(), [op, o](benchmark::State& state) {
    for (auto _ : state) {
      std::string r = op(o.a, o.b);
      benchmark::DoNotOptimize(r);
    }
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
  std::vector<Operands> operands = LoadOperands();
  for (const Named& op : ops) {
    for (const Operands& o : operands) {
      // The peer must do the same job: exact results agree (quotients differ only in shape).
      std::string ours = op.ours(o.a, o.b), peer = op.peer(o.a, o.b);
      if (std::string_view(op.name) != "div" && ours != peer) {
        std::fprintf(stderr, "%s %s: ours %s, gmp %s\n", op.name, o.name.c_str(), ours.c_str(),
                     peer.c_str());
        return 1;
      }
      Register(std::string("ours/") + op.name + "/" + o.name, op.ours, o);
      Register(std::string("gmp/") + op.name + "/" + o.name, op.peer, o);
    }
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
