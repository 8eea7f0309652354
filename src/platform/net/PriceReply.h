#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace bs {

// The price of one bitcoin in US dollars in a price service's reply: a JSON object whose "data"
// is a list of market objects, the first market with "priceUsd" giving it as a number or as a
// numeric text. Nothing, with the reason in `error`, when the reply has another form, no market
// has "priceUsd", or that price is not a finite number above zero.
std::optional<double> ParsePriceReply(std::string_view body, std::string& error);

}  // namespace bs
