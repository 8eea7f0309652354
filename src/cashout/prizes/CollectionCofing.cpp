/*
 * Holds the skin collection's tables and counts progress on its tasks in the preference store.
 * Configure reads the names and texts, and Init must then build the public tables from them before
 * any task can be counted. The tables are parallel, indexed by page and then by position on the
 * page. A CollectionTask message reaches AddCollectionTask, which raises the counters of opened
 * tasks and has the CollectView on the same node redraw. A repeating timer changes the entry
 * button's picture independently of all this.
 */
#include "cashout/prizes/CollectionCofing.h"

#include "cashout/prizes/CollectView.h"
#include "framework/MessageCenter.h"
#include "framework/MessageEntity.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Image.h"
#include "platform/engine/Resources.h"
#include "platform/engine/World.h"
#include "platform/store/PreferenceStore.h"

namespace bs {

BS_REGISTER_COMPONENT(CollectionCofing)

namespace {

constexpr std::string_view kSkinPictures = "Sprites/skins/";
// One second short of twenty minutes.
constexpr CollectTimes kChipPause{0, 19, 59};

CollectTask Shoot(int target) { return {CollectTaskType::ShootBall, target, "Shoot*Ball"}; }
CollectTask Watch(int target) { return {CollectTaskType::AD, target, "WatchAD*Times"}; }

// These words begin the stored keys, so changing one would cut off the counters already saved
// under it.
std::string_view TypeName(CollectTaskType type) {
  return type == CollectTaskType::ShootBall ? "ShootBall" : "AD";
}

}  // namespace

void CollectionCofing::Configure(Properties& p) {
  // The lists are sized first, since each property below is read straight into its page's slot.
  // Property names count pages from 1, the tables from 0: "Page1Info" fills infos_[0].
  names_.assign(kPages, {});
  infos_.assign(kPages, {});
  for (int page = 0; page < kPages; ++page) {
    const std::string number = std::to_string(page + 1);
    p.Get("Page" + number + "InfoName", names_[static_cast<std::size_t>(page)]);
    p.Get("Page" + number + "Info", infos_[static_cast<std::size_t>(page)]);
  }
  p.Get("ShowViewBtn", showViewRef_);
  std::vector<std::string> paths;
  if (p.Get("BGSprite", paths))
    for (const std::string& path : paths) BGSprite.push_back(Resources::LoadSprite(path));
  // The same vector serves both properties, so it is emptied to keep background paths out of the
  // icons.
  paths.clear();
  if (p.Get("EnterIcon", paths))
    for (const std::string& path : paths) EnterIcon.push_back(Resources::LoadSprite(path));
}

void CollectionCofing::Awake() { ShowViewBtn = showViewRef_.Get(); }

void CollectionCofing::Init() {
  AllInfoName = names_;
  AllInfo = infos_;
  AllSprite.assign(kPages, {});
  AllRewardSprite.assign(kPages, {});
  // For a skin named "Fox" this loads "Sprites/skins/Fox" and "Sprites/skins/FoxChip", in the
  // order of the names, so a position means the same skin in every table.
  for (std::size_t page = 0; page < AllInfoName.size(); ++page)
    for (const std::string& name : AllInfoName[page]) {
      AllSprite[page].push_back(Resources::LoadSprite(std::string(kSkinPictures) + name));
      AllRewardSprite[page].push_back(
          Resources::LoadSprite(std::string(kSkinPictures) + name + "Chip"));
    }
  // Position 1 asks for more balls on the middle page.
  collectTaskslist = {{Shoot(500), Shoot(600), Watch(30), Watch(20), Shoot(400)},
                      {Shoot(500), Shoot(800), Watch(30), Watch(20), Shoot(400)},
                      {Shoot(500), Shoot(600), Watch(30), Watch(20), Shoot(400)}};
  TimeSpanlist.assign(kPages, std::vector<CollectTimes>(kPerPage, kChipPause));
  // By position, one second short of two, three, two, one and one days; all pages share these
  // values.
  const std::vector<CollectTimes> days{
      {47, 59, 59}, {71, 59, 59}, {47, 59, 59}, {23, 59, 59}, {23, 59, 59}};
  TimeSpanDaylist.assign(kPages, days);
}

void CollectionCofing::Start() {
  MessageCenter::AddMsgListener(CollectionTask, {this, &CollectionCofing::AddCollectionTask});
  if (World* w = world())
    w->scheduler().InvokeRepeating(Life(), kIconSeconds, kIconSeconds, [this] { ChangeIcon(); });
}

void CollectionCofing::OnDestroy() {
  MessageCenter::RemoveMsgListener(CollectionTask, {this, &CollectionCofing::AddCollectionTask});
}

void CollectionCofing::ChangeIcon() {
  // The empty test also guards the draw below, where size() - 1 would wrap round to a huge index.
  if (EnterIcon.empty() || !ShowViewBtn) return;
  if (Image* image = ShowViewBtn->GetComponent<Image>())
    image->sprite =
        EnterIcon[std::uniform_int_distribution<std::size_t>(0, EnterIcon.size() - 1)(iconRandom_)];
}

// A ball task for "Fox" is kept under "ShootBallFox". Skins with the same name and task type would
// share one counter, so names must differ.
std::string CollectionCofing::TaskKey(CollectTaskType type, std::string_view DataName) {
  return std::string(TypeName(type)) + std::string(DataName);
}

int CollectionCofing::GetTaskCount(CollectTaskType collectTaskType,
                                   std::string_view DataName) const {
  return Prefs().GetInt(TaskKey(collectTaskType, DataName), 0);
}

// Leaves an existing counter alone, so opening a task again does not lose its progress.
void CollectionCofing::OpentheTask(CollectTaskType collectTaskType, std::string_view DataName) {
  if (!CkeckIsOpentheTask(collectTaskType, DataName))
    Prefs().SetInt(TaskKey(collectTaskType, DataName), 0);
}

// A task is open when its key exists, whatever the count: 0 means opened without progress, while
// GetTaskCount also gives 0 for a task never opened.
bool CollectionCofing::CkeckIsOpentheTask(CollectTaskType collectTaskType,
                                          std::string_view DataName) const {
  return Prefs().HasKey(TaskKey(collectTaskType, DataName));
}

void CollectionCofing::DeleteTaskCount(CollectTaskType collectTaskType, std::string_view DataName) {
  Prefs().DeleteKey(TaskKey(collectTaskType, DataName));
}

void CollectionCofing::AddCollectionTask(const MessageEntity* messageEntity) {
  const int* first = messageEntity ? messageEntity->Arg<int>(0) : nullptr;
  // A message without an int in first place counts as an ad.
  const CollectTaskType type =
      first && *first == 1 ? CollectTaskType::ShootBall : CollectTaskType::AD;
  for (std::size_t page = 0; page < AllInfoName.size(); ++page)
    for (std::size_t i = 0; i < AllInfoName[page].size(); ++i) {
      // Indexed by the name's place, so no page may list more than kPerPage names. Before Init the
      // name table is empty and the loop does nothing.
      const CollectTask& task = collectTaskslist[page][i];
      const std::string& name = AllInfoName[page][i];
      if (task._taskType != type || !CkeckIsOpentheTask(type, name)) continue;
      const int count = GetTaskCount(type, name);
      // The count stops at the target: 499 of 500 becomes 500, and further messages leave it
      // there.
      if (count < task.MaxCount) Prefs().SetInt(TaskKey(type, name), count + 1);
    }
  if (CollectView* view = node()->GetComponent<CollectView>()) view->RefreshAllTaskUI();
}

}  // namespace bs
