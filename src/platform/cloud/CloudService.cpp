/*
 * Owns the one cloud service of the process and gives status values their names. Cloud and
 * SetCloud work on the same static pointer, which Cloud fills with a memory-only local service
 * when it is empty.
 */
#include "platform/cloud/CloudService.h"

#include <utility>

#include "platform/cloud/LocalCloudService.h"
#include "platform/engine/Log.h"

namespace bs {
namespace {
std::unique_ptr<CloudService>& Installed() {
  static std::unique_ptr<CloudService> service;
  return service;
}
}  // namespace

std::string_view DependencyStatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available:
      return "Available";
    case DependencyStatus::UnavailableDisabled:
      return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
      return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing:
      return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission:
      return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdateRequired:
      return "UnavailableUpdateRequired";
    case DependencyStatus::UnavailableUpdating:
      return "UnavailableUpdating";
    case DependencyStatus::UnavailableOther:
      return "UnavailableOther";
  }
  // Reached only by a value outside the enumerators.
  return "UnavailableOther";
}

CloudService& Cloud() {
  auto& service = Installed();
  if (!service) {
    Log::Warning("No cloud service installed; keeping analytics in memory only");
    service = std::make_unique<LocalCloudService>(LocalCloudService::Options{});
  }
  return *service;
}

// The caller receives the previous service and can put it back later. References obtained from
// Cloud() die with that object. Passing null makes the next Cloud() call install a local service
// again.
std::unique_ptr<CloudService> SetCloud(std::unique_ptr<CloudService> service) {
  return std::exchange(Installed(), std::move(service));
}

}  // namespace bs
