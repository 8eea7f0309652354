#pragma once

#include <functional>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace bs {

// The one door from the tapper game into the reward layer. The game calls it only while
// DataManager's CashOutBool is true. The reward layer's flows are not part of this build yet: a
// call that arrives anyway is reported and dropped, its callbacks never run.
class CashOutExternalManager : public Component {
 public:
  using Callback = std::function<void()>;

  // The first manager of the scene; later ones remove their own node.
  static CashOutExternalManager* instance;

  ~CashOutExternalManager() override;

  virtual void OpenReceiveView(std::string_view currencyName, std::string_view eventName,
                               Callback successCallback, Callback failCallback);
  virtual void OpenSmallRewards(std::string_view currencyName, std::string_view eventName,
                                Vec3 startPos);
  virtual void AddDayMissionProgress(int i);
  virtual void OpenPlugView();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static void ReportMissingLayer(std::string_view call, std::string_view detail);
};

}  // namespace bs
