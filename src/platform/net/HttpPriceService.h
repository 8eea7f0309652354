#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/net/HttpClient.h"
#include "platform/net/PriceService.h"

namespace bs {

// The price from a crypto-market data service over HTTP: a plain GET of kPath on the service's
// address, the reply read by ParsePriceReply. A failed request is Unreachable; a reply without a
// usable price is Missing. Either writes one diagnostic line.
class HttpPriceService final : public PriceService {
 public:
  static constexpr std::string_view kPath = "/v2/assets/bitcoin/markets";

  // The address asked for a service at `serviceUrl` (http or https, an optional base path, no
  // query or fragment); nothing for any other text.
  static std::optional<std::string> RequestUrlFor(std::string_view serviceUrl);

  // `requestUrl` comes from RequestUrlFor.
  HttpPriceService(std::unique_ptr<HttpClient> client, std::string requestUrl);

  void RequestBitcoinUsd(Callback done) override;
  void Pump() override { client_->Pump(); }

 private:
  std::unique_ptr<HttpClient> client_;
  std::string requestUrl_;
};

}  // namespace bs
