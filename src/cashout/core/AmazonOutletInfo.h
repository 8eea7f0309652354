#pragma once

#include <functional>
#include <memory>
#include <string_view>

namespace bs {

// The Amazon outlet: a weekly sale of the Amazon orders past the four of the wallet screen. One
// shared record, created by whichever part of the layer needs it first.
//
// The outlet exists only with at least `_stratIndex` + `_itemCount` (12) Amazon orders. With
// fewer, `Count` is 0 and there is no outlet: with 5 to 11 orders there would be rows without
// orders behind them, so that case counts as no outlet too.
class AmazonOutletInfo {
 public:
  static constexpr std::string_view key = "AmazonOutletInfo";

  // How many Amazon orders the wallet has; the data store installs it. Until it does, the wallet
  // has none.
  static inline std::function<int()> amazonOrderCount;

  // The shared record, or nullptr before anything asked for it.
  static AmazonOutletInfo* Am_Info();
  // The shared record, created from the current Amazon orders if there is none yet.
  static AmazonOutletInfo& Ensure();
  // Forgets the shared record; the next Ensure builds a fresh one.
  static void Reset();

  explicit AmazonOutletInfo(int amazonOrders);

  int _stratIndex = 4;  // first Amazon order the outlet sells
  int _itemCount = 8;   // outlet items
  int Count = 0;        // Amazon orders minus 4; 0: there is no outlet

 private:
  static std::unique_ptr<AmazonOutletInfo>& Shared();
};

}  // namespace bs
