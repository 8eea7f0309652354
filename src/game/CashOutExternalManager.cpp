#include "game/CashOutExternalManager.h"

#include <string>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"

namespace bs {

BS_REGISTER_COMPONENT(CashOutExternalManager)

CashOutExternalManager* CashOutExternalManager::instance = nullptr;

CashOutExternalManager::~CashOutExternalManager() {
  if (instance == this) instance = nullptr;
}

void CashOutExternalManager::Awake() {
  if (instance && instance != this) {
    node()->Destroy();
    return;
  }
  instance = this;
}

void CashOutExternalManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void CashOutExternalManager::ReportMissingLayer(std::string_view call, std::string_view detail) {
  Log::Warning(FormatIndexed(
      "CashOutExternalManager: {0}({1}) dropped: no reward layer in this run", {call, detail}));
}

void CashOutExternalManager::OpenReceiveView(std::string_view currencyName,
                                             std::string_view eventName, Callback, Callback) {
  ReportMissingLayer("OpenReceiveView", std::string(currencyName) + ", " + std::string(eventName));
}

void CashOutExternalManager::OpenSmallRewards(std::string_view currencyName,
                                              std::string_view eventName, Vec3) {
  ReportMissingLayer("OpenSmallRewards", std::string(currencyName) + ", " + std::string(eventName));
}

void CashOutExternalManager::AddDayMissionProgress(int i) {
  ReportMissingLayer("AddDayMissionProgress", std::to_string(i));
}

void CashOutExternalManager::OpenPlugView() { ReportMissingLayer("OpenPlugView", ""); }

}  // namespace bs
