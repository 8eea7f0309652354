#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "game/CashOutRoutes.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace bs {

// The one door from the tapper game into the reward layer; the game calls it only while
// DataManager's CashOutBool is true. Every call is forwarded along `routes`, which the reward
// layer's classes install. A call no route answers is reported and dropped: its callbacks never
// run and it returns 0, false or "0".
class CashOutExternalManager : public Component {
 public:
  using Callback = std::function<void()>;

  // The first manager of the scene; later ones remove their own node.
  static CashOutExternalManager* instance;
  static CashOutExternalManager* Instance() { return instance; }

  // Process-wide: the reward layer outlives the game scene that holds this manager.
  static inline CashOutRoutes routes;

  ~CashOutExternalManager() override;

  virtual void OpenReceiveView(std::string_view currencyName, std::string_view eventName,
                               Callback successCallback, Callback failCallback);
  virtual void ShowRewardAd(std::string_view scenes, std::string_view position, Callback success,
                            Callback fail, Callback noAd);
  virtual void AddDayMissionProgress(int i);
  virtual int GetDayMissionTodayIndex();
  virtual void OpenSmallRewards(std::string_view currencyName, std::string_view eventName,
                                Vec3 startPos);
  // The test panel of the reward layer.
  virtual void OpenPlugView();
  // The wallet of a currency: its balance, a payment into it, a payment out of it (false, with
  // nothing taken, when it holds less), and the display text of an amount.
  virtual double GetCashAmount(std::string_view currency);
  virtual void CollectCash(std::string_view currency, double value);
  virtual bool SubCash(std::string_view currency, double value);
  virtual std::string ShowCashText(double cash, int decimals, int type);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static void ReportMissingRoute(std::string_view call, std::string_view detail);
};

}  // namespace bs
