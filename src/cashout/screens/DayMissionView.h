#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "cashout/core/DayMissionItemInfo.h"
#include "cashout/core/UIBaseView.h"
#include "platform/engine/Math.h"
#include "platform/engine/Node.h"
#include "platform/engine/NodeTweens.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Sprite.h"
#include "platform/net/PriceService.h"
#include "platform/reward/RewardRecords.h"

namespace bs {

class Button;
class Image;
class MessageEntity;
class Properties;
class Text;

// The three-day mission screen ("DayMissionView" on "NormalLayer"): one big withdrawal, a PayPal
// amount or 0.1 BTC, once every mission of days 0 to 2 is done. It lists today's missions, marks
// today among the three day tabs, floats invented withdrawal notices of other players up every
// few seconds and, in the BTC variant, shows the reward's value in US dollars.
//
// Arguments: [currency name ("PayPal" or "BTC"), reward event name]. Pictures and colours of the
// variant are entry 0 (PayPal) or 1 (BTC) of their lists. Stable names: "DayMissionCloseButton",
// "DayMissionWithdrawButton", "DayMissionAmountText", "DayMissionUsdText"; mission row n is child
// n of "DayMissionItems".
class DayMissionView : public UIBaseView {
 public:
  static constexpr double kPopSeconds = 0.5;
  static constexpr float kPopFrom = 0.5f;
  static constexpr double kPriceRetrySeconds = 4;
  static constexpr std::string_view kBtcAmount = "0.1";
  static constexpr std::string_view kNoPrice = " ≈ 0 USD";

  std::string currencyName;
  std::string eventName;
  CollectDecision canShowResult;
  Node* bg = nullptr;
  // The three day tabs, day 0 first; child 0 of a tab is its "today" highlight.
  std::vector<Node*> missionMenus;
  // Child 0 the name, child 1 the progress, child 2 the tick box (frame child 0, tick child 1).
  std::vector<Node*> missionItems;
  std::vector<DayMissionItemInfo> dayMissionItemInfos;
  Button* closeBtn = nullptr;
  Button* withdrawBtn = nullptr;
  Text* amountText = nullptr;
  Text* infoText = nullptr;
  // Template of one notice: an image with a text child.
  std::string tipsUI;
  Vec3 startPos{0, 700, 0};
  Vec3 endPos{0, 800, 0};
  float time = 1;
  Text* usdAmountText = nullptr;
  Image* bgImage = nullptr;
  Image* logoImage = nullptr;
  Image* t1_bgImage = nullptr;
  Image* taskBgImage = nullptr;
  Image* closeBtnImage = nullptr;
  Image* withdrawImage = nullptr;
  Text* text1 = nullptr;
  Text* text2 = nullptr;
  std::vector<SpritePtr> bgSprites, logoSprites, t1_bgSprites, t2_bgSprites, t3_bgSprites,
      taskBgSprites, closeBtnSprites, kuangSprites, signSprites;
  std::vector<Color> textColors, withdrawBgColors;

  void UI_OnEnable(const WindowArgs& obj) override;
  // "DataMessage_UpdateDayMissionItemInfo" with [i]: row i again, shown or not.
  void UpdateMissionItemInfo(const MessageEntity* msgEntity);
  // "DataMessage_DayMissionIsWithdrawSuccess": the missions are over.
  void DayMissionIsWithdrawSuccess(const MessageEntity* msgEntity);
  void UpdateMission();
  void UpdateItem(int i);
  void InitMaterials();
  // One notice now and the next one 1 to 3.5 s later, while the screen shows.
  void Slideshow();
  void CreateTips(std::string_view tips);
  // The dollar line from the bitcoin price, while the screen shows.
  void UsConversion();
  // Asks the price service and waits in game time for its answer.
  Routine InternalHttpGet(std::function<void(const PriceAnswer&)> callBack);

  // Template properties: node paths "bg", "missionMenus" (list), "missionItems" (list),
  // "closeBtn", "withdrawBtn", "amountText", "infoText", "usdAmountText", "bgImage", "logoImage",
  // "t1_bgImage", "taskBgImage", "closeBtnImage", "withdrawImage", "text1", "text2"; "tipsUI" (a
  // template path); "startPos", "endPos", "time"; sprite lists "bgSprites", "logoSprites",
  // "t1_bgSprites", "t2_bgSprites", "t3_bgSprites", "taskBgSprites", "closeBtnSprites",
  // "kuangSprites", "signSprites"; colour lists "textColors", "withdrawBgColors".
  void Configure(Properties& p);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  // 1 for the BTC variant, 0 for PayPal.
  std::size_t Variant() const;
  bool Showing() const;
  void ShowPrice(const PriceAnswer& answer);

  NodeRef bgRef_, closeRef_, withdrawRef_, amountRef_, infoRef_, usdRef_, bgImageRef_, logoRef_,
      t1Ref_, taskBgRef_, closeImageRef_, withdrawImageRef_, text1Ref_, text2Ref_;
  std::vector<NodeRef> menuRefs_, itemRefs_;
  Vec3Tween pop_;
  Scheduler::Handle nextSlide_;
  Scheduler::Handle priceRetry_;
};

}  // namespace bs
