#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Random.h"

namespace bs {

class AssetsConfig;
class AutoView;
class ComboControl;
class FixControl;
class FlashTwiceView;
class HeatingModeControl;
class PlayerBusinessData;
class PlayerFinantialData;
class PlayerInfo;
class PlayerSafeBoxData;
class ReadingData;
class SafeBoxView;
class ScoreControl;
class TouchControl;
class WheelPanel;
class WheelRewardView;

// Root of the game scene: holds every tapper component, starts them in dependency order, and
// counts upgrade purchases towards the upgrade reward of the reward layer.
class GameManager : public Component {
 public:
  // Set while a game scene exists.
  static GameManager* instance;

  ~GameManager() override;

  // The start-up sequence; runs once when the scene starts (from Start), after every component of
  // the scene exists.
  void Init();

  bs::AssetsConfig* AssetsConfig() const { return assetsConfig; }
  bs::TouchControl* TouchControl() const { return touchControl; }
  bs::ScoreControl* ScoreControl() const { return scoreControl; }
  bs::ReadingData* ReadingData() const { return readingData; }
  bs::PlayerBusinessData* PlayerBusinessData() const { return playerBusinessData; }
  bs::PlayerFinantialData* PlayerFinantialData() const { return playerFinantialData; }
  bs::PlayerInfo* PlayerInfo() const { return playerInfo; }
  bs::ComboControl* ComboControl() const { return comboControl; }
  bs::WheelPanel* WheelPanel() const { return wheelPanel; }
  bs::WheelRewardView* WheelRewardView() const { return wheelRewardView; }
  bs::PlayerSafeBoxData* PlayerSafeBoxData() const { return playerSafeBoxData; }
  bs::SafeBoxView* SafeBoxView() const { return safeBoxView; }
  bs::FlashTwiceView* FlashTwiceView() const { return flashTwiceView; }
  bs::AutoView* AutoView() const { return autoView; }
  bs::HeatingModeControl* HeatingModeControl() const { return heatingModeControl; }
  bs::FixControl* FixControl() const { return fixControl; }

  // Purchases counted towards the next upgrade reward; starts at 0 on every launch.
  int UpGradeCashout() const { return upGradeCashout; }
  void UpGradeCashout(int value);
  // Every second successful purchase of a launch offers the "FinPP" reward popup.
  void CheckUpGradeCashout();

  // The test panel of the reward layer; only while that layer is open.
  void ShowPulgPanel();

  // 0 .. length - 1 in a uniformly random order.
  static std::vector<int> RandomTheNum(int length);

  // The random numbers of the game's rules (draws, positions, shuffles): the host's seeded
  // generator when one is bound, so a seeded headless run plays the same game every time.
  static Random& Rng();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  bs::AssetsConfig* assetsConfig = nullptr;
  bs::TouchControl* touchControl = nullptr;
  bs::ScoreControl* scoreControl = nullptr;
  bs::ReadingData* readingData = nullptr;
  bs::PlayerBusinessData* playerBusinessData = nullptr;
  bs::PlayerFinantialData* playerFinantialData = nullptr;
  bs::PlayerInfo* playerInfo = nullptr;
  bs::ComboControl* comboControl = nullptr;
  bs::WheelPanel* wheelPanel = nullptr;
  bs::WheelRewardView* wheelRewardView = nullptr;
  bs::PlayerSafeBoxData* playerSafeBoxData = nullptr;
  bs::SafeBoxView* safeBoxView = nullptr;
  bs::FlashTwiceView* flashTwiceView = nullptr;
  bs::AutoView* autoView = nullptr;
  bs::HeatingModeControl* heatingModeControl = nullptr;
  bs::FixControl* fixControl = nullptr;
  int upGradeCashout = 0;
};

}  // namespace bs
