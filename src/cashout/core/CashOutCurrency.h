#pragma once

#include <string_view>

namespace bs {

// The two wallets whose orders share the PayPal / Amazon screens.
struct CashOutCurrency {
  CashOutCurrency() = delete;

  static constexpr std::string_view PP = "PayPal";
  static constexpr std::string_view AM = "Amazon";
};

}  // namespace bs
