#include "cashout/core/AmazonOutletInfo.h"

#include "framework/SingletonRegistry.h"

namespace bs {

std::unique_ptr<AmazonOutletInfo>& AmazonOutletInfo::Shared() {
  static std::unique_ptr<AmazonOutletInfo> shared;
  return shared;
}

AmazonOutletInfo* AmazonOutletInfo::Am_Info() { return Shared().get(); }

AmazonOutletInfo& AmazonOutletInfo::Ensure() {
  if (!Shared()) {
    Shared() = std::make_unique<AmazonOutletInfo>(amazonOrderCount ? amazonOrderCount() : 0);
    // A fresh game reads the orders again.
    SingletonRegistry::Add("AmazonOutletInfo", {}, [] { Shared().reset(); });
  }
  return *Shared();
}

void AmazonOutletInfo::Reset() { Shared().reset(); }

AmazonOutletInfo::AmazonOutletInfo(int amazonOrders) {
  const int count = amazonOrders - _stratIndex;
  Count = count >= _itemCount ? count : 0;
}

}  // namespace bs
