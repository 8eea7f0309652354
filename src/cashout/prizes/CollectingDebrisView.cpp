/*
 * Builds a page of item rows and a switch button for each puzzle group in DataManager, then slides
 * between the pages and runs the buy and reward panels. Awake resolves the nodes, Start hooks the
 * buttons and calls InitGroups once, and Update refreshes the rows of the shown group. switchBtns,
 * scales_, pages and collectingDebrisItems are parallel lists indexed by group, so one index
 * serves them all. A purchase goes from OpenBuyPanel, which sets buyIndex, through BuyRecord to
 * CashOutManager, and PieceTaken then shows the result. Changed records come back by message, and
 * only the row concerned is initialised again.
 */
#include "cashout/prizes/CollectingDebrisView.h"

#include <string>

#include "cashout/core/CashOutManager.h"
#include "cashout/core/DataManager.h"
#include "cashout/core/DataMessageNames.h"
#include "cashout/prizes/CollectingDebrisItem.h"
#include "cashout/screens/ScreenSupport.h"
#include "framework/MessageCenter.h"
#include "framework/MessageEntity.h"
#include "framework/WaitToDoSomething.h"
#include "platform/engine/Button.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Image.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Text.h"

namespace bs {

BS_REGISTER_COMPONENT(CollectingDebrisView)

namespace {

constexpr std::string_view kPictures = "Sprites/CollectingDebris/";

// An item named "Fox" gives "Sprites/CollectingDebris/FoxCard", so the record's name must match
// its picture's file name.
std::string CardPath(const CollectingDebrisItemInfo& info) {
  return std::string(kPictures) + info.name + "Card";
}

}  // namespace

void CollectingDebrisView::Configure(Properties& p) {
  p.Get("switchBtnPrefab", switchBtnPrefab);
  p.Get("pagePrefab", pagePrefab);
  p.Get("itemPrefab", itemPrefab);
  p.Get("switchBtnsParent", switchParentRef_);
  p.Get("pagesParent", pagesParentRef_);
  p.Get("skinBg", skinBgRef_);
  p.Get("closeBtn", closeRef_);
  p.Get("buyPanel", buyPanelRef_);
  p.Get("buyPanelCard", buyCardRef_);
  p.Get("diamondBuyBtn", diamondBuyRef_);
  p.Get("adBuyBtn", adBuyRef_);
  p.Get("rewardPanel", rewardPanelRef_);
  p.Get("rewardCard", rewardCardRef_);
  p.Get("buyCloseBtn", buyCloseRef_);
  p.Get("diamondCostText", costTextRef_);
}

// Nodes and widgets may be missing from the template: the code that uses them tests each pointer
// first. The buy panel's close button is resolved in Start instead, as it is needed only to hook
// its listener.
void CollectingDebrisView::Awake() {
  switchBtnsParent = switchParentRef_.Get();
  pagesParent = pagesParentRef_.Get();
  skinBg = ScreenSupport::ComponentOf<Image>(skinBgRef_);
  closeBtn = ScreenSupport::ComponentOf<Button>(closeRef_);
  buyPanel = buyPanelRef_.Get();
  buyPanelCard = ScreenSupport::ComponentOf<Image>(buyCardRef_);
  diamondBuyBtn = ScreenSupport::ComponentOf<Button>(diamondBuyRef_);
  adBuyBtn = ScreenSupport::ComponentOf<Button>(adBuyRef_);
  rewardPanel = rewardPanelRef_.Get();
  rewardCard = ScreenSupport::ComponentOf<Image>(rewardCardRef_);
  costText_ = ScreenSupport::ComponentOf<Text>(costTextRef_);
}

// Built when the screen first shows, not in Awake: the rows' own Awake binds their widgets only
// once the tree they join is active, and Init needs those widgets.
void CollectingDebrisView::Start() {
  // The pages slide inside their viewport, the parent of the pages' row.
  if (pagesParent && pagesParent->parent()) canvasWidth = pagesParent->parent()->size().x;
  // Closing only hides the node, so the groups built below are still there at the next opening.
  if (closeBtn) closeBtn->onClick.AddListener([this] { node()->SetActive(false); }, Life());
  if (Button* buyClose = ScreenSupport::ComponentOf<Button>(buyCloseRef_))
    buyClose->onClick.AddListener(
        [this] {
          if (buyPanel) buyPanel->SetActive(false);
        },
        Life());
  InitGroups();
  if (diamondBuyBtn)
    diamondBuyBtn->onClick.AddListener(
        [this] {
          // The record is looked up at the press, not when the listener is hooked, because
          // buyIndex and the shown group change between presses.
          CashOutManager* manager = CashOutManager::Instance();
          const CollectingDebrisItemInfo* record = BuyRecord();
          if (manager && record)
            manager->CollectingDebrisDiamondBuyBtnEvent(*record, [this] { PieceTaken(); });
        },
        Life());
  if (adBuyBtn)
    adBuyBtn->onClick.AddListener(
        [this] {
          CashOutManager* manager = CashOutManager::Instance();
          const CollectingDebrisItemInfo* record = BuyRecord();
          // The video pays later: the piece lands only while this screen still exists.
          if (manager && record)
            manager->CollectingDebrisADBuyBtnEvent(*record, [this, life = Life()] {
              if (life.Alive()) PieceTaken();
            });
        },
        Life());
  // Added after InitGroups, so the rows exist before the first update arrives. It stays until
  // OnDestroy, which lets a hidden screen keep its rows current.
  MessageCenter::AddMsgListener(DataMessageNames::DataMessage_UpdateCollectingDebrisItemInfo,
                                {this, &CollectingDebrisView::UpdateCollectingDebrisItemInfo});
}

void CollectingDebrisView::OnDestroy() {
  // Must name the same message, object and method as the registration in Start.
  MessageCenter::RemoveMsgListener(DataMessageNames::DataMessage_UpdateCollectingDebrisItemInfo,
                                   {this, &CollectingDebrisView::UpdateCollectingDebrisItemInfo});
}

void CollectingDebrisView::UI_OnEnable(const WindowArgs& obj) { UIBaseView::UI_OnEnable(obj); }

// Appends to the lists without clearing them, so it must run only once; a second call would add a
// second set of buttons and pages.
void CollectingDebrisView::InitGroups() {
  const auto& groups = cashout::DataManager::Instance()->CollectingDebrisGroups();
  if (groups.empty()) Log::Warning("CollectingDebrisView: the tuning table has no puzzle group");
  for (std::size_t g = 0; g < groups.size(); ++g) {
    const std::string number = std::to_string(g);
    Node* btn = Resources::Instantiate(switchBtnPrefab, switchBtnsParent);
    if (btn) {
      btn->SetName("PuzzleGroup" + number);
      if (Image* image = btn->GetComponent<Image>())
        image->sprite = Resources::LoadSprite(std::string(kPictures) + "Btn" + number);
      if (Button* button = btn->GetComponent<Button>())
        button->onClick.AddListener([this, g] { SwitchBtnEvent(static_cast<int>(g)); }, Life());
      if (btn->childCount() > 0) btn->child(0)->SetActive(false);
    }
    // A button that could not be made is stored as null too, which keeps the later groups at their
    // own index.
    switchBtns.push_back(btn);
    // An empty tween slot for this button; SwitchTwoGroups indexes scales_ after checking the size
    // of switchBtns only, so both lists must grow together.
    scales_.emplace_back();

    Node* page = Resources::Instantiate(pagePrefab, pagesParent);
    // The reference is good for this pass only: the next emplace_back may move the lists. The slot
    // is made even without a page, to keep the group indexes aligned.
    std::vector<CollectingDebrisItem*>& rows = collectingDebrisItems.emplace_back();
    if (page) {
      page->SetName("PuzzleItems" + number);
      // Pages stand side by side: with a canvasWidth of 1080, group 0 is at x 0, group 1 at 1080
      // and group 2 at 2160.
      page->SetLocalPosition(canvasWidth * static_cast<float>(g), page->localPosition().y);
      for (std::size_t n = 0; n < groups[g].size(); ++n) {
        Node* rowNode = Resources::Instantiate(itemPrefab, page);
        CollectingDebrisItem* row =
            rowNode ? rowNode->GetComponent<CollectingDebrisItem>() : nullptr;
        if (rowNode) rowNode->SetName("PuzzleItem" + std::to_string(n));
        if (row) row->Init(groups[g][n]);
        // Null rows are kept as well, so row n still belongs to record n when an update message
        // names it.
        rows.push_back(row);
      }
    }
    pages.push_back(page);
  }
  // Group 0 is marked directly, without a tween. SwitchBtnEvent(0) would return at once here,
  // since 0 is already the current index.
  currentGroupIndex = 0;
  if (!switchBtns.empty() && switchBtns[0]) {
    if (switchBtns[0]->childCount() > 0) switchBtns[0]->child(0)->SetActive(true);
    switchBtns[0]->SetLocalScale(kSelectedScale);
  }
  RefreshBg();
}

void CollectingDebrisView::SwitchBtnEvent(int btnIndex) {
  if (btnIndex == currentGroupIndex) return;
  // The old index is still needed for the marks and tweens, so currentGroupIndex changes only
  // after this call; RefreshBg then reads the new one.
  SwitchTwoGroups(currentGroupIndex, btnIndex);
  currentGroupIndex = btnIndex;
  RefreshBg();
}

void CollectingDebrisView::SwitchTwoGroups(int oldIndex, int newIndex) {
  auto mark = [this](int index, bool selected) {
    if (index < 0 || index >= static_cast<int>(switchBtns.size())) return;
    Node* btn = switchBtns[static_cast<std::size_t>(index)];
    if (!btn) return;
    if (btn->childCount() > 0) btn->child(0)->SetActive(selected);
    Vec3Tween& scale = scales_[static_cast<std::size_t>(index)];
    // A fast second switch can arrive while the button is still scaling. The old tween is stopped
    // first, so that two tweens do not pull the same button to different sizes.
    if (scale) scale->Kill();
    scale = DoScale(btn, selected ? kSelectedScale : 1.0f, kSwitchSeconds);
  };
  mark(oldIndex, false);
  mark(newIndex, true);
  if (!pagesParent) return;
  if (slide_) slide_->Kill();
  // The target is worked out from the group index, not from the present position, so a slide
  // interrupted halfway still ends exactly on a page. With a width of 1080, group 2 moves the
  // parent to x -2160, which cancels that page's own 2160; y and z keep their values.
  const Vec3 at = pagesParent->localPosition();
  slide_ = DoLocalMove(pagesParent, {-canvasWidth * static_cast<float>(newIndex), at.y, at.z},
                       kSwitchSeconds);
}

void CollectingDebrisView::RefreshBg() {
  if (skinBg)
    skinBg->sprite =
        Resources::LoadSprite(std::string(kPictures) + "Bg" + std::to_string(currentGroupIndex));
}

// Returns a pointer into DataManager's own list, not a copy. Callers use it at once and look it up
// again next time.
const CollectingDebrisItemInfo* CollectingDebrisView::BuyRecord() const {
  const auto& groups = cashout::DataManager::Instance()->CollectingDebrisGroups();
  if (currentGroupIndex < 0 || currentGroupIndex >= static_cast<int>(groups.size())) return nullptr;
  const auto& group = groups[static_cast<std::size_t>(currentGroupIndex)];
  if (buyIndex < 0 || buyIndex >= static_cast<int>(group.size())) return nullptr;
  return &group[static_cast<std::size_t>(buyIndex)];
}

void CollectingDebrisView::OpenBuyPanel(int index) {
  if (buyPanel) buyPanel->SetActive(true);
  // Must be set before BuyRecord, which reads it together with the shown group.
  buyIndex = index;
  const CollectingDebrisItemInfo* record = BuyRecord();
  if (!record) return;
  const SpritePtr card = Resources::LoadSprite(CardPath(*record));
  if (buyPanelCard) buyPanelCard->sprite = card;
  // The reward panel gets its card here already, so PieceTaken only has to show the panel.
  if (rewardCard) rewardCard->sprite = card;
  if (costText_) costText_->text = std::to_string(record->diamondCost);
}

// Runs as the callback of both kinds of purchase. It touches the panels only; the row's new count
// arrives separately through the update message.
void CollectingDebrisView::PieceTaken() {
  if (buyPanel) buyPanel->SetActive(false);
  if (!rewardPanel) return;
  rewardPanel->SetActive(true);
  if (WaitToDoSomething* waiter = WaitToDoSomething::Instance())
    waiter->WaitForTimeToDo(kRewardPanelSeconds, [panel = rewardPanel, life = Life()] {
      // The panel belongs to this screen, so the delayed call uses the copied pointer only while
      // the screen's life lasts.
      if (life.Alive()) panel->SetActive(false);
    });
}

// Works for a row of any group, shown or not. A message without two int values is ignored.
void CollectingDebrisView::UpdateCollectingDebrisItemInfo(const MessageEntity* msgEntity) {
  const int* gArg = msgEntity ? msgEntity->Arg<int>(0) : nullptr;
  const int* nArg = msgEntity ? msgEntity->Arg<int>(1) : nullptr;
  if (!gArg || !nArg) return;
  const int g = *gArg, n = *nArg;
  const auto& groups = cashout::DataManager::Instance()->CollectingDebrisGroups();
  // Rows were built from the table in Start, while the records are read now, so the indexes are
  // checked against both lists.
  if (g < 0 || g >= static_cast<int>(collectingDebrisItems.size()) ||
      g >= static_cast<int>(groups.size()))
    return;
  const auto& rows = collectingDebrisItems[static_cast<std::size_t>(g)];
  const auto& records = groups[static_cast<std::size_t>(g)];
  if (n < 0 || n >= static_cast<int>(rows.size()) || n >= static_cast<int>(records.size())) return;
  if (CollectingDebrisItem* row = rows[static_cast<std::size_t>(n)])
    row->Init(records[static_cast<std::size_t>(n)]);
}

// Rows of the other groups are left alone until their group is chosen. As currentGroupIndex
// changes at the press, the new page's rows are already refreshed while it slides in.
void CollectingDebrisView::Update() {
  if (currentGroupIndex < 0 || currentGroupIndex >= static_cast<int>(collectingDebrisItems.size()))
    return;
  // A copy of the list: a row's check may re-initialise rows while it runs.
  const std::vector<CollectingDebrisItem*> rows =
      collectingDebrisItems[static_cast<std::size_t>(currentGroupIndex)];
  for (CollectingDebrisItem* row : rows)
    if (row) row->RefreshItem();
}

}  // namespace bs
