/*
 * Reads a price out of a JSON reply in two passes: the first checks the form of the whole "data"
 * list, the second looks for the price. NumberIn accepts a JSON number or a text that is a number
 * from end to end.
 */
#include "platform/net/PriceReply.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

namespace bs {
namespace {

std::optional<double> NumberIn(const nlohmann::json& value) {
  double number = 0;
  if (value.is_number()) {
    number = value.get<double>();
  } else if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    // A text such as "12.5 USD" is refused because parsing stops at the space.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  } else {
    return std::nullopt;
  }
  // from_chars also reads "inf" and "nan", which end here.
  if (!std::isfinite(number) || number <= 0) return std::nullopt;
  return number;
}

}  // namespace

std::optional<double> ParsePriceReply(std::string_view body, std::string& error) {
  // Without exceptions, malformed JSON gives a discarded value, which is not an object and fails
  // the check below.
  const nlohmann::json reply = nlohmann::json::parse(body, nullptr, /*allow_exceptions=*/false);
  const auto data = reply.is_object() ? reply.find("data") : reply.end();
  if (!reply.is_object() || data == reply.end() || !data->is_array()) {
    error = "the price reply is not an object with a \"data\" list";
    return std::nullopt;
  }
  for (const nlohmann::json& market : *data) {
    if (!market.is_object()) {
      error = "the price reply's \"data\" list holds something else than objects";
      return std::nullopt;
    }
  }
  for (const nlohmann::json& market : *data) {
    const auto price = market.find("priceUsd");
    if (price == market.end()) continue;
    // The first "priceUsd" decides: when it is unusable, later markets are not tried.
    if (std::optional<double> usd = NumberIn(*price)) return usd;
    std::string shown = price->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (shown.size() > 40) shown = shown.substr(0, 40) + "...";
    error = "the price reply's \"priceUsd\" is not a number above zero: " + shown;
    return std::nullopt;
  }
  error = "no market in the price reply has \"priceUsd\"";
  return std::nullopt;
}

}  // namespace bs
