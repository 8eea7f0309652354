/*
 * Builds the price request's address from a service address and answers each price request with
 * one GET through the client it owns. The reply's callback turns the response into a PriceAnswer,
 * logs when there is no price, and then calls the asker from the client's Pump.
 */
#include "platform/net/HttpPriceService.h"

#include <utility>

#include "platform/engine/Log.h"
#include "platform/net/HttpUrl.h"
#include "platform/net/PriceReply.h"

namespace bs {

std::optional<std::string> HttpPriceService::RequestUrlFor(std::string_view serviceUrl) {
  if (serviceUrl.find_first_of("?#") != std::string_view::npos) return std::nullopt;
  std::optional<HttpUrl> url = ParseHttpUrl(serviceUrl);
  if (!url) return std::nullopt;
  while (url->target.ends_with('/')) url->target.pop_back();
  url->target += kPath;
  return url->ToString();
}

HttpPriceService::HttpPriceService(std::unique_ptr<HttpClient> client, std::string requestUrl)
    : client_(std::move(client)), requestUrl_(std::move(requestUrl)) {}

void HttpPriceService::RequestBitcoinUsd(Callback done) {
  client_->Get(requestUrl_, [done = std::move(done)](const HttpResponse& response) {
    PriceAnswer answer;
    if (!response.Ok()) {
      // The outcome keeps its default, Unreachable.
      answer.error = response.error;
    } else if (std::optional<double> usd = ParsePriceReply(response.body, answer.error)) {
      answer.outcome = PriceAnswer::Outcome::Price;
      answer.usd = *usd;
    } else {
      answer.outcome = PriceAnswer::Outcome::Missing;
    }
    if (!answer.HasPrice()) Log::Warning("bitcoin price: " + answer.error);
    if (done) done(answer);
  });
}

}  // namespace bs
