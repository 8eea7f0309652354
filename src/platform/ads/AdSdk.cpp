/*
 * Keeps the installed ad SDK in a function-local static, built on first use, and replaces it by
 * swapping owners.
 */
#include "platform/ads/AdSdk.h"

#include <utility>

namespace bs {
namespace {

std::unique_ptr<AdSdk>& Installed() {
  static std::unique_ptr<AdSdk> sdk;
  return sdk;
}

}  // namespace

AdSdk* GetAdSdk() { return Installed().get(); }

std::unique_ptr<AdSdk> SetAdSdk(std::unique_ptr<AdSdk> sdk) {
  std::swap(Installed(), sdk);
  return sdk;
}

}  // namespace bs
