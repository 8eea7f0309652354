// libFuzzer target for the cash-reward service's data file: any text gives a catalog (perhaps an
// empty one) whose entries all obey the rules the service relies on.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/engine/Log.h"
#include "platform/reward/RewardCatalog.h"

namespace {

using bs::RewardCatalog;

// The abort makes libFuzzer report the input; the explicit length is needed because the detail may
// lack a null.
[[noreturn]] void Fail(const char* what, std::string_view detail) {
  std::fprintf(stderr, "%s: %.*s\n", what, static_cast<int>(detail.size()), detail.data());
  std::abort();
}

// Both ends are allowed, so zero and kMaxAmount are amounts.
bool IsAmount(std::int64_t units) { return units >= 0 && units <= RewardCatalog::kMaxAmount; }

// Exact text of an amount reads back as the same amount.
void CheckTextRoundTrip(std::int64_t units, int decimals, std::string_view what) {
  const std::string text = RewardCatalog::UnitsToText(units, decimals);
  if (RewardCatalog::TextToUnits(text, decimals) != units)
    Fail("amount text does not read back", what);
}

// Currencies are checked before rules, because a rule's amounts are read with the decimals of its
// currency. An empty catalog skips both loops, but its shrink rule must still be valid.
void CheckCatalog(const RewardCatalog& catalog) {
  for (const bs::RewardCurrency& currency : catalog.Currencies()) {
    if (catalog.FindCurrency(currency.name) == nullptr)
      Fail("listed currency not found", currency.name);
    // Checked before the decimals are used to write any amount as text.
    if (currency.decimals < 0 || currency.decimals > 8)
      Fail("decimals out of range", currency.name);
    if (!IsAmount(currency.startBalance)) Fail("start balance out of range", currency.name);
    CheckTextRoundTrip(currency.startBalance, currency.decimals, currency.name);
    for (const bs::RewardItem& item : catalog.ItemsOf(currency.name)) {
      if (item.currency != currency.name) Fail("item under the wrong currency", item.name);
      // The finite test is needed beside the sign test, as NaN < 0 is false.
      if (!std::isfinite(item.value) || item.value < 0) Fail("item value not an amount", item.name);
      if (catalog.FindItem(currency.name, item.name) == nullptr) Fail("item not found", item.name);
    }
  }
  for (const auto& [event, rule] : catalog.Rules()) {
    if (rule.event != event) Fail("rule under another event name", event);
    const bs::RewardCurrency* currency = catalog.FindCurrency(rule.currency);
    // Fail does not return, so the pointer can be used for its decimals below.
    if (currency == nullptr) Fail("rule of an unlisted currency", event);
    if (rule.every < 1 || rule.dailyLimit < 0) Fail("rule counts out of range", event);
    // The minimum must be above zero, and the maximum's upper bound covers the minimum as well.
    if (rule.minAmount <= 0 || rule.maxAmount < rule.minAmount || !IsAmount(rule.maxAmount))
      Fail("rule amounts out of range", event);
    if (rule.fixed && rule.minAmount != rule.maxAmount) Fail("fixed rule with a range", event);
    CheckTextRoundTrip(rule.minAmount, currency->decimals, event);
    CheckTextRoundTrip(rule.maxAmount, currency->decimals, event);
  }
  const bs::RewardShrinkRule& shrink = catalog.Shrink();
  // The whole condition is negated so that a NaN, which fails each comparison, is caught. From may
  // be 0 but not 1, floor may be 1 but not 0.
  if (!(shrink.from >= 0 && shrink.from < 1 && shrink.floor > 0 && shrink.floor <= 1))
    Fail("shrink rule out of range", "");
}

}  // namespace

// BILLSTACK_FUZZ_LOG=1 shows the diagnostics, e.g. when replaying one input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (std::getenv("BILLSTACK_FUZZ_LOG")) bs::Log::SetSink(bs::Log::StderrSink());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  // The error is not looked at, since the catalog must obey the rules even when the text is
  // refused.
  const RewardCatalog catalog = RewardCatalog::FromJson(text, error);
  CheckCatalog(catalog);
  // The same bytes as an amount text: whatever reads, reads back from its own exact text.
  for (int decimals = 0; decimals <= 8; decimals += 2) {
    // Text that does not read as an amount is skipped. Only the units are compared, so the exact
    // text may differ from the input.
    if (const auto units = RewardCatalog::TextToUnits(text, decimals)) {
      if (!IsAmount(*units)) Fail("amount text out of range", text);
      CheckTextRoundTrip(*units, decimals, text);
    }
  }
  return 0;
}
