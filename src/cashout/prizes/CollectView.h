#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "cashout/prizes/CollectTask.h"
#include "platform/engine/Component.h"
#include "platform/engine/NodeTweens.h"
#include "platform/engine/Scheduler.h"

namespace bs {

class Button;
class CollectionCofing;
class MessageEntity;
class Properties;

// The skin collection on the game screen: its "content" (built from `contentPrefab`) holds three
// pages of five skin rows (`InfoPrefabs`, each row named after its skin), the page buttons, the
// chip panel and the received-chip panel. A skin is collected one chip at a time, for a rewarded
// video or from the diamond button, with a pause between chips; a complete skin asks for a game
// ID, then runs its task within its delivery time, and resets when that time runs out. Progress
// lives in the skin's own preference keys (see the key helpers), so every countdown resumes with
// the time left after a restart. The entry button shows once the reward layer opens.
class CollectView : public Component {
 public:
  static constexpr std::string_view Tag = "CollectView";
  static constexpr double kSwitchSeconds = 0.5;
  static constexpr float kSelectedScale = 1.1f;
  static constexpr double kRewardPanelSeconds = 2;
  static constexpr double kFillSeconds = 0.3;

  std::vector<Button*> SwitchBtnList;
  std::map<std::string, PageInfo, std::less<>> PageInfoDict;
  std::map<std::string, Node*, std::less<>> PageTransformDict;
  Node* SwitchBtnParents = nullptr;
  Node* PageParents = nullptr;
  CollectionCofing* collectionCofing = nullptr;
  float _screenWidth = 0;
  Node* RewardPanel = nullptr;
  Node* DiamondBtn = nullptr;
  Node* SkinChip = nullptr;
  Node* BuyPanel = nullptr;
  Node* ShowViewBtn = nullptr;
  Node* GetRewardPageinfo = nullptr;
  std::string GetRewardDataName;
  Button* PreSwitchBtn = nullptr;
  std::string contentPrefab, InfoPrefabs;

  static std::string StampKey(std::string_view name);
  static std::string GetRewardKey(std::string_view name);
  static std::string FinalStampKey(std::string_view name);

  void Init();
  // "DataMessage_IsCahsOutBool": the entry button shows once the layer is open.
  void OpenCashOutView(const MessageEntity* messageEntity);
  void ShowCollectView();
  void InitAllPage();
  void SetPageInfo(int i, int j, const std::string& Name, const std::string& Info,
                   const SpritePtr& sprite);
  void CheckIsComplete(const std::string& DataName, Node* Pageinfo);
  void ConfirmGetReward(const std::string& DataName, Node* Pageinfo);
  void ShowTaskSlider(const std::string& DataName, Node* Pageinfo);
  void RefreshTaskUI(const std::string& DataName, Node* Pageinfo);
  void RefreshAllTaskUI();
  void GetFinalRewardBtn(const std::string& DataName, Node* Pageinfo);
  void RecordInfo(Node* Pageinfo, const std::string& DataName);
  void OnClickGetPuzzle();
  void ShowGetRewardView(const std::string& DataName, std::function<void()> callback);
  void RefreshPizzleUI(Node* Puzzle, const std::string& DataName);
  void InitSwitchBtns();
  void SwitchBtnsAnim(int index);
  void CheckIsCoolTime(const std::string& DataName, Node* Btns);
  void CheckDayIsCoolTime(Node* Pageinfo, const std::string& DataName, Node* CountDownText,
                          std::string_view AddText);
  void ResetPageInfo(Node* Pageinfo, const std::string& DataName);
  // Shows `CountDown` once a second from `remaining` down to 0, then runs CallBack; a negative
  // time runs it at once. Replaces any countdown already running in that text.
  void StartCountDownTime(Node* CountDown, int remaining, std::function<void()> CallBack,
                          std::string_view AddText);
  void AdBuyCard();
  void DiamondToCard();
  // A direct child of that name, else the first match below each child in order.
  static Node* FindChild(Node* trans, std::string_view goName);
  // The countdown text: "19:59", or with a prefix "<prefix>71h :59m :59s".
  static std::string CountDownLabel(int remaining, std::string_view AddText);

  // Template properties: "contentPrefab", "InfoPrefabs" (template paths), "ShowViewBtn" (node
  // path of the entry button).
  void Configure(Properties& p);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void ShowDiamonds();

  NodeRef showViewRef_;
  Node* content_ = nullptr;
  std::map<const Node*, Scheduler::Handle> countdowns_;
  std::vector<Vec3Tween> scales_;
  Vec3Tween slide_;
};

}  // namespace bs
