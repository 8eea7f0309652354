/*
 * Keeps the process-wide price service in a function-local static; installing swaps, so the caller
 * receives ownership of the previous one.
 */
#include "platform/net/PriceService.h"

#include <utility>

namespace bs {
namespace {

std::unique_ptr<PriceService>& Installed() {
  static std::unique_ptr<PriceService> service;
  return service;
}

}  // namespace

PriceService* GetPriceService() { return Installed().get(); }

std::unique_ptr<PriceService> SetPriceService(std::unique_ptr<PriceService> service) {
  std::swap(Installed(), service);
  return service;
}

}  // namespace bs
