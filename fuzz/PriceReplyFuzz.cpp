// libFuzzer target for the bitcoin price reply: the input is a reply body, read by
// ParsePriceReply. Any text gives a finite price above zero or none with a reason, and a price
// comes only from an object whose "data" is a list of objects.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/net/PriceReply.h"

namespace {

[[noreturn]] void Fail(const char* what, std::string_view reply) {
  std::fprintf(stderr, "%s: %.*s\n", what, static_cast<int>(reply.size()), reply.data());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view reply(reinterpret_cast<const char*>(data), size);
  std::string error;
  const std::optional<double> usd = bs::ParsePriceReply(reply, error);
  if (!usd) {
    if (error.empty()) Fail("no price and no reason", reply);
    return 0;
  }
  if (!std::isfinite(*usd) || *usd <= 0) Fail("a price that is not finite and above zero", reply);
  const nlohmann::json parsed = nlohmann::json::parse(reply, nullptr, false);
  if (!parsed.is_object() || !parsed.contains("data") || !parsed["data"].is_array())
    Fail("a price from a reply without a \"data\" list", reply);
  for (const nlohmann::json& market : parsed["data"])
    if (!market.is_object()) Fail("a price from a \"data\" list holding a non-object", reply);
  return 0;
}
