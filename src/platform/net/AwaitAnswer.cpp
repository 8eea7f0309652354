#include "platform/net/AwaitAnswer.h"

#include <memory>
#include <optional>
#include <utility>

namespace bs {
namespace {

// The answer lands in a slot the routine shares with the callback, so a callback that comes
// after the routine is gone writes into the slot alone.
template <class Answer, class Ask>
Routine AwaitAnswer(Ask ask, Answer& out) {
  auto slot = std::make_shared<std::optional<Answer>>();
  ask([slot](const Answer& answer) { *slot = answer; });
  // The wait looks through a plain pointer: the compiler's handling of the awaited temporary
  // (GCC 12) let a shared_ptr copy in it drop the slot's count once too often, which freed the
  // slot under the routine and its answer twice. The routine's own `slot` keeps it alive.
  const std::optional<Answer>* arrived = slot.get();
  co_await WaitUntil([arrived] { return arrived->has_value(); });
  out = std::move(**slot);
}

}  // namespace

Routine AwaitGet(HttpClient& client, std::string url, HttpResponse& out) {
  return AwaitAnswer(
      [&client, url = std::move(url)](HttpClient::Callback done) mutable {
        client.Get(std::move(url), std::move(done));
      },
      out);
}

Routine AwaitBitcoinUsd(PriceService& prices, PriceAnswer& out) {
  return AwaitAnswer(
      [&prices](PriceService::Callback done) { prices.RequestBitcoinUsd(std::move(done)); }, out);
}

}  // namespace bs
