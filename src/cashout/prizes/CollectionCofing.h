#pragma once

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "cashout/prizes/CollectTask.h"
#include "platform/engine/Component.h"
#include "platform/engine/Node.h"
#include "platform/engine/Sprite.h"

namespace bs {

class MessageEntity;
class Properties;

// The skin collection's tables, beside the view on the game screen: fifteen skins on three pages
// (names and description keys from the template), chips needed by position, each position's task
// and delivery time, and the 20-minute pause between chips. It also keeps the task counters
// ("ShootBall" or "AD" + skin name), which only the "AddCollectopnTask" message raises, and
// every kIconSeconds gives the entry button another of its pictures.
class CollectionCofing : public Component {
 public:
  static constexpr std::string_view CollectionTask = "AddCollectopnTask";
  static constexpr int kPages = 3;
  static constexpr int kPerPage = 5;
  static constexpr double kIconSeconds = 10;

  std::vector<std::vector<std::string>> AllInfoName;
  std::vector<std::vector<std::string>> AllInfo;
  std::vector<std::vector<SpritePtr>> AllSprite;
  std::vector<std::vector<SpritePtr>> AllRewardSprite;
  std::vector<int> MaxCountlist{20, 20, 15, 15, 10};
  std::vector<std::vector<CollectTask>> collectTaskslist;
  std::vector<std::vector<CollectTimes>> TimeSpanlist;
  std::vector<std::vector<CollectTimes>> TimeSpanDaylist;
  std::vector<SpritePtr> BGSprite;
  std::vector<SpritePtr> EnterIcon;
  Node* ShowViewBtn = nullptr;

  // Builds the page tables; the pictures follow the skin names ("Sprites/skins/<name>" and
  // "<name>Chip").
  void Init();
  int GetTaskCount(CollectTaskType collectTaskType, std::string_view DataName) const;
  // Creates the task key with 0 when it is absent.
  void OpentheTask(CollectTaskType collectTaskType, std::string_view DataName);
  bool CkeckIsOpentheTask(CollectTaskType collectTaskType, std::string_view DataName) const;
  void DeleteTaskCount(CollectTaskType collectTaskType, std::string_view DataName);
  // First value 1: every opened ShootBall task below its target gains one; any other value: every
  // opened AD task. Then the view refreshes its task bars.
  void AddCollectionTask(const MessageEntity* messageEntity);
  static std::string TaskKey(CollectTaskType type, std::string_view DataName);

  // Template properties: "Page1InfoName".."Page3InfoName", "Page1Info".."Page3Info" (lists of
  // five), "ShowViewBtn" (node path of the entry button), "BGSprite", "EnterIcon" (sprite lists).
  void Configure(Properties& p);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void ChangeIcon();

  std::vector<std::vector<std::string>> names_, infos_;
  NodeRef showViewRef_;
  // Its own generator: a seeded run's draws (wheel, chests) must not depend on how long the
  // game screen has been up.
  std::minstd_rand iconRandom_{20240315};
};

}  // namespace bs
