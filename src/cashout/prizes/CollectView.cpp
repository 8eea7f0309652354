/*
 * Runs the skin collection: chips are gathered one by one with a pause between, a full set asks
 * for an ID, the ID starts a timed task, and a finished task can be claimed. Progress lives in the
 * preferences under keys built from the skin's name, and Init rebuilds the rows from it.
 * PageInfoDict is filled before a row is drawn, and the handlers look skins up there by name. When
 * a task's time runs out before its target is reached, ResetPageInfo takes the skin back to no
 * chips.
 */
#include "cashout/prizes/CollectView.h"

#include <algorithm>
#include <string>

#include "cashout/core/CashOutManager.h"
#include "cashout/core/DataManager.h"
#include "cashout/core/DataMessageNames.h"
#include "cashout/prizes/CollectionCofing.h"
#include "cashout/screens/ScreenSupport.h"
#include "framework/GameMessageUtil.h"
#include "framework/MessageCenter.h"
#include "framework/MessageEntity.h"
#include "framework/Tool.h"
#include "framework/WaitToDoSomething.h"
#include "game/GameManager.h"
#include "game/UpgradePanelSupport.h"
#include "game/WheelPanel.h"
#include "platform/engine/Button.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Image.h"
#include "platform/engine/InputField.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Text.h"
#include "platform/engine/World.h"
#include "platform/store/PreferenceStore.h"

namespace bs {

BS_REGISTER_COMPONENT(CollectView)

namespace {

constexpr float kPageY = -310;
// Five rows a page, top to bottom.
constexpr float kRowTop = 600;
// Row i sits at 600 - 300 * i, so five rows land at 600, 300, 0, -300 and -600.
constexpr float kRowStep = 300;

Text* TextAt(Node* row, std::string_view name) {
  Node* n = CollectView::FindChild(row, name);
  return n ? n->GetComponent<Text>() : nullptr;
}

// Gives 0 for an empty text, one that is not a number and one too large for the type, since stoll
// throws in the last two cases. CheckIsCoolTime takes 0 to mean that no chip was taken yet.
int64_t StoredStamp(const std::string& key) {
  const std::string text = Prefs().GetString(key);
  if (text.empty()) return 0;
  try {
    return std::stoll(text);
  } catch (const std::exception&) {
    return 0;
  }
}

}  // namespace

// For a skin "A" the keys are Tag + "StampA", Tag + "AGetReward" and Tag + "FinalStampA"; the chip
// count is under the bare "A". ResetPageInfo deletes these four, so a new per-skin key has to be
// deleted there too. Changing a format orphans the progress already stored.
std::string CollectView::StampKey(std::string_view name) {
  return std::string(Tag) + "Stamp" + std::string(name);
}
// The stage after the last chip: absent until the ID is confirmed, 1 while the task runs, 2 once
// the reward is claimed.
std::string CollectView::GetRewardKey(std::string_view name) {
  return std::string(Tag) + std::string(name) + "GetReward";
}
// Holds the moment the ID was confirmed. The task's remaining time is worked out from it each
// time, so the time spent with the game closed counts too.
std::string CollectView::FinalStampKey(std::string_view name) {
  return std::string(Tag) + "FinalStamp" + std::string(name);
}

void CollectView::Configure(Properties& p) {
  p.Get("contentPrefab", contentPrefab);
  p.Get("InfoPrefabs", InfoPrefabs);
  p.Get("ShowViewBtn", showViewRef_);
}

void CollectView::Awake() {
  ShowViewBtn = showViewRef_.Get();
  if (ShowViewBtn) ShowViewBtn->SetActive(false);
  content_ = Resources::Instantiate(contentPrefab, node());
  if (content_) content_->SetActive(false);
}

void CollectView::Start() {
  // Init comes first so that the show button already has its click handler when OpenCashOutView
  // reveals it.
  Init();
  MessageCenter::AddMsgListener(DataMessageNames::DataMessage_IsCahsOutBool,
                                {this, &CollectView::OpenCashOutView});
  // The flag may have been set before this listener was added, and then no message would arrive,
  // so it is checked once directly.
  if (cashout::DataManager* data = cashout::DataManager::Instance(); data && data->CashOutBool)
    OpenCashOutView(nullptr);
}

void CollectView::OnDestroy() {
  MessageCenter::RemoveMsgListener(DataMessageNames::DataMessage_IsCahsOutBool,
                                   {this, &CollectView::OpenCashOutView});
}

// Reads the flag from DataManager and ignores the message, which is why Start can pass nullptr. It
// only reveals the button; nothing here hides it again.
void CollectView::OpenCashOutView(const MessageEntity*) {
  cashout::DataManager* data = cashout::DataManager::Instance();
  if (data && data->CashOutBool && ShowViewBtn) ShowViewBtn->SetActive(true);
}

void CollectView::Init() {
  collectionCofing = node()->GetComponent<CollectionCofing>();
  if (!collectionCofing || !content_) {
    Log::Error("CollectView: the collection needs its tables and its content template");
    return;
  }
  // Has to precede InitAllPage, which indexes the tables of this component by page and position.
  collectionCofing->Init();
  RewardPanel = FindChild(content_, "RewardPanel");
  DiamondBtn = FindChild(content_, "DiamondBtn");
  SkinChip = FindChild(content_, "SkinChip");
  BuyPanel = FindChild(content_, "BuyPanel");
  SwitchBtnParents = FindChild(content_, "SwitchBtns");
  PageParents = FindChild(content_, "AllPage");
  if (ShowViewBtn)
    if (Button* show = ShowViewBtn->GetComponent<Button>())
      show->onClick.AddListener([this] { ShowCollectView(); }, Life());
  // A child that is absent or has no Button is skipped, so the template may leave a control out.
  // Life() ties the listener to this view.
  auto bind = [this](std::string_view name, std::function<void()> action) {
    if (Node* n = FindChild(content_, name))
      if (Button* b = n->GetComponent<Button>()) b->onClick.AddListener(std::move(action), Life());
  };
  bind("CollectClose", [this] { content_->SetActive(false); });
  bind("CollectBuyClose", [this] { ScreenSupport::Show(BuyPanel, false); });
  bind("CollectAdBuy", [this] { AdBuyCard(); });
  bind("CollectDiamondBuy", [this] { DiamondToCard(); });
  // The pages slide inside their viewport, the parent of "AllPage".
  _screenWidth =
      PageParents && PageParents->parent() ? PageParents->parent()->size().x : content_->size().x;
  if (SwitchBtnParents)
    for (std::size_t i = 0; i < SwitchBtnParents->childCount(); ++i)
      if (Button* b = SwitchBtnParents->child(i)->GetComponent<Button>())
        SwitchBtnList.push_back(b);
  // Both calls depend on _screenWidth: the pages are placed with it, and InitSwitchBtns ends by
  // sliding to the first page with it.
  InitAllPage();
  InitSwitchBtns();
}

void CollectView::ShowCollectView() {
  if (!content_) return;
  // A full screen: over the wallet band and the panels, as the safe box's panel is, but under
  // the idle wheel, which may still come up while it is open.
  node()->SetAsLastSibling();
  if (GameManager::instance && GameManager::instance->WheelPanel())
    UpgradePanelSupport::PlaceBelow(node(), GameManager::instance->WheelPanel()->node());
  content_->SetActive(true);
  ShowDiamonds();
}

void CollectView::ShowDiamonds() {
  cashout::DataManager* data = cashout::DataManager::Instance();
  if (data)
    ScreenSupport::SetText(TextAt(DiamondBtn, "num"),
                           ScreenSupport::Fixed(data->GetCashByCurrencyName("Diamond"), 2));
}

void CollectView::InitAllPage() {
  if (!PageParents) return;
  const auto& names = collectionCofing->AllInfoName;
  // Stops at the shorter of the two: spare pages in the template get no rows, and name lists
  // beyond the last page are not shown.
  for (std::size_t p = 0; p < PageParents->childCount() && p < names.size(); ++p) {
    Node* page = PageParents->child(p);
    // Pages stand side by side: with a width of 1080, page 2 is placed at x = 2160.
    page->SetLocalPosition(_screenWidth * static_cast<float>(p), kPageY);
    for (std::size_t i = 0; i < names[p].size(); ++i) {
      const std::string& name = names[p][i];
      // Must come before the row is drawn. The calls below read PageInfoDict with [], which would
      // create an entry with a maximum of 0 for an unknown name, and a skin with 0 needed chips
      // counts as complete.
      SetPageInfo(static_cast<int>(p), static_cast<int>(i), name, collectionCofing->AllInfo[p][i],
                  collectionCofing->AllSprite[p][i]);
      Node* row = Resources::Instantiate(InfoPrefabs, page);
      if (!row) continue;
      row->SetName(name);
      row->SetLocalPosition(0, kRowTop - kRowStep * static_cast<float>(i));
      if (Node* icon = FindChild(row, "Icon"))
        if (Image* image = icon->GetComponent<Image>())
          image->sprite = collectionCofing->AllSprite[p][i];
      ScreenSupport::SetText(TextAt(row, "Name"), name);
      ScreenSupport::SetText(TextAt(row, "Info"),
                             ScreenSupport::Localised(PageInfoDict[name].Info));
      auto bind = [this, row](std::string_view child, std::function<void()> action) {
        if (Node* n = FindChild(row, child))
          if (Button* b = n->GetComponent<Button>())
            b->onClick.AddListener(std::move(action), Life());
      };
      bind("GetBtn", [this, row, name] { RecordInfo(row, name); });
      bind("RedeemBtn", [this, row, name] { ConfirmGetReward(name, row); });
      bind("GetRewardBtn", [this, row, name] { GetFinalRewardBtn(name, row); });
      RefreshPizzleUI(FindChild(row, "Puzzle"), name);
      CheckIsCoolTime(name, FindChild(row, "Btns"));
      CheckIsComplete(name, row);
      // RefreshAllTaskUI walks this map, so only skins whose row was built are refreshed later.
      PageTransformDict[name] = row;
    }
  }
}

void CollectView::SetPageInfo(int i, int j, const std::string& Name, const std::string& Info,
                              const SpritePtr& sprite) {
  const auto p = static_cast<std::size_t>(i), n = static_cast<std::size_t>(j);
  PageInfo info;
  info.Name = Name;
  info.Info = Info;
  info.photo = sprite;
  info.RewardSprite = collectionCofing->AllRewardSprite[p][n];
  // Indexed by position alone, unlike the tables around it: the third skin of one page needs as
  // many chips as the third skin of another.
  info.MaxPuzzleCount = collectionCofing->MaxCountlist[n];
  info.collectTask = collectionCofing->collectTaskslist[p][n];
  info.ButtonTimes = collectionCofing->TimeSpanlist[p][n];
  info.TaskCountDownTimes = collectionCofing->TimeSpanDaylist[p][n];
  // The name is the key here and in the preferences, so names have to be unique across pages. A
  // repeated one would replace the earlier entry and share its progress.
  PageInfoDict[Name] = std::move(info);
}

void CollectView::InitSwitchBtns() {
  for (std::size_t i = 0; i < SwitchBtnList.size(); ++i) {
    SwitchBtnList[i]->onClick.AddListener([this, i] { SwitchBtnsAnim(static_cast<int>(i)); },
                                          Life());
    ScreenSupport::Show(FindChild(SwitchBtnList[i]->node(), "border"), false);
  }
  // One tween slot per tab, sized before the first SwitchBtnsAnim, which indexes it by tab.
  scales_.resize(SwitchBtnList.size());
  SwitchBtnsAnim(0);
}

void CollectView::SwitchBtnsAnim(int index) {
  if (index < 0 || index >= static_cast<int>(SwitchBtnList.size())) return;
  Button* btn = SwitchBtnList[static_cast<std::size_t>(index)];
  // Pressing the tab that is already open does nothing; otherwise the tab just marked would be
  // unmarked again as the previous one.
  if (btn == PreSwitchBtn) return;
  auto mark = [this](Button* b, bool selected) {
    for (std::size_t k = 0; k < SwitchBtnList.size(); ++k)
      if (SwitchBtnList[k] == b) {
        // A tween still running on this tab is stopped first, or two of them would set the same
        // scale during quick switching.
        if (scales_[k]) scales_[k]->Kill();
        scales_[k] = DoScale(b->node(), selected ? kSelectedScale : 1.0f, kSwitchSeconds);
      }
    ScreenSupport::Show(FindChild(b->node(), "border"), selected);
  };
  mark(btn, true);
  if (PreSwitchBtn) mark(PreSwitchBtn, false);
  PreSwitchBtn = btn;
  if (SkinChip && static_cast<std::size_t>(index) < collectionCofing->BGSprite.size())
    if (Image* bg = SkinChip->GetComponent<Image>())
      bg->sprite = collectionCofing->BGSprite[static_cast<std::size_t>(index)];
  if (!PageParents) return;
  if (slide_) slide_->Kill();
  // Read after the running slide is stopped, so y and z keep their current values and only x
  // moves. With a width of 1080, index 2 goes to x = -2160, which cancels the page's own offset of
  // 2160.
  const Vec3 at = PageParents->localPosition();
  slide_ = DoLocalMove(PageParents, {-_screenWidth * static_cast<float>(index), at.y, at.z},
                       kSwitchSeconds);
}

void CollectView::RefreshPizzleUI(Node* Puzzle, const std::string& DataName) {
  const PageInfo& info = PageInfoDict[DataName];
  const int chips = Prefs().GetInt(DataName, 0);
  ScreenSupport::SetText(TextAt(Puzzle, "Text"),
                         std::to_string(chips) + "/" + std::to_string(info.MaxPuzzleCount));
  Node* slider = FindChild(Puzzle, "Slider");
  Image* fill = slider ? slider->GetComponent<Image>() : nullptr;
  // The maximum is checked here because it is the divisor below. The count text has been set by
  // then and stays.
  if (!fill || info.MaxPuzzleCount <= 0) return;
  // The bar restarts from empty and then fills to the share owned: 3 of 12 chips shows "3/12" and
  // runs from 0 to 0.25.
  ScreenSupport::SetFill(fill, 0);
  DoFillAmount(fill, static_cast<float>(chips) / static_cast<float>(info.MaxPuzzleCount),
               kFillSeconds);
}

void CollectView::CheckIsCoolTime(const std::string& DataName, Node* Btns) {
  Node* getBtn = FindChild(Btns, "GetBtn");
  Node* countDown = FindChild(Btns, "CountDownText");
  const PageInfo& info = PageInfoDict[DataName];
  // Once the skin is complete no more chips are taken.
  if (Prefs().GetInt(DataName, 0) >= info.MaxPuzzleCount) {
    ScreenSupport::Show(Btns, false);
    return;
  }
  ScreenSupport::Show(Btns, true);
  const int pause = info.ButtonTimes.TotalSeconds();
  const int64_t stamp = StoredStamp(StampKey(DataName));
  // A skin with no stamp is treated as if its pause had just passed: a pause of 60 gives 61, which
  // is more than 60, so the button shows. At exactly 60 the countdown starts with 0 left and ends
  // on its first tick.
  const int64_t elapsed = stamp == 0 ? pause + 1 : Tool::GetStamp() - stamp;
  if (elapsed > pause) {
    ScreenSupport::Show(getBtn, true);
    ScreenSupport::Show(countDown, false);
    return;
  }
  ScreenSupport::Show(getBtn, false);
  ScreenSupport::Show(countDown, true);
  StartCountDownTime(
      countDown, static_cast<int>(pause - elapsed),
      [getBtn, countDown] {
        ScreenSupport::Show(getBtn, true);
        ScreenSupport::Show(countDown, false);
      },
      "");
}

// Remembers which skin the buy panel is for. OnClickGetPuzzle reads these two members when the
// chip is paid out, which for a video is later than the click.
void CollectView::RecordInfo(Node* Pageinfo, const std::string& DataName) {
  GetRewardPageinfo = Pageinfo;
  GetRewardDataName = DataName;
  ScreenSupport::Show(BuyPanel, true);
  if (Node* icon = FindChild(BuyPanel, "Icon"))
    if (Image* image = icon->GetComponent<Image>())
      image->sprite = PageInfoDict[DataName].RewardSprite;
}

void CollectView::AdBuyCard() {
  CashOutManager* manager = CashOutManager::Instance();
  if (!manager) return;
  // The video pays later: the chip lands only while the view still exists.
  manager->ShowRewardAd(
      "1", "CollectCard",
      [this, life = Life()] {
        if (!life.Alive()) return;
        OnClickGetPuzzle();
        ScreenSupport::Show(BuyPanel, false);
      },
      nullptr, nullptr);
}

void CollectView::DiamondToCard() {
  OnClickGetPuzzle();
  ShowDiamonds();
  ScreenSupport::Show(BuyPanel, false);
}

void CollectView::OnClickGetPuzzle() {
  Node* row = GetRewardPageinfo;
  // A copy, because the callback further down runs after the reward panel's delay and must still
  // name this skin.
  const std::string name = GetRewardDataName;
  if (!row || name.empty()) return;
  // Written before CheckIsCoolTime, which reads it back to start the pause. With the old stamp the
  // get button would stay available.
  Prefs().SetString(StampKey(name), std::to_string(Tool::GetStamp()));
  const int chips = std::clamp(Prefs().GetInt(name, 0), 0, PageInfoDict[name].MaxPuzzleCount) + 1;
  Prefs().SetInt(name, chips);
  // Needs the new count stored as well, since a full set hides the buttons instead of starting a
  // pause.
  CheckIsCoolTime(name, FindChild(row, "Btns"));
  if (chips >= PageInfoDict[name].MaxPuzzleCount)
    ScreenSupport::Show(FindChild(row, "EnterID"), true);
  // The count is already saved here; only the bar waits, so that it fills as the reward panel
  // closes.
  ShowGetRewardView(name, [this, row, name] { RefreshPizzleUI(FindChild(row, "Puzzle"), name); });
}

void CollectView::ShowGetRewardView(const std::string& DataName, std::function<void()> callback) {
  if (!RewardPanel) return;
  RewardPanel->SetActive(true);
  if (Node* icon = FindChild(FindChild(RewardPanel, "lightBG"), "Icon"))
    if (Image* image = icon->GetComponent<Image>())
      image->sprite = PageInfoDict[DataName].RewardSprite;
  if (WaitToDoSomething* waiter = WaitToDoSomething::Instance())
    waiter->WaitForTimeToDo(kRewardPanelSeconds,
                            [panel = RewardPanel, cb = std::move(callback), life = Life()] {
                              // The waiter is a shared object and not part of this view, so the
                              // view may be gone when the delay ends. The callback and the panel
                              // pointer are used only while it lives.
                              if (!life.Alive()) return;
                              cb();
                              panel->SetActive(false);
                            });
}

// Restores the stage of a full set when its row is built: no reward key shows the ID field, 1
// resumes the task, and another value, such as the 2 of a claimed reward, shows the finish mark. A
// skin short of chips is left alone.
void CollectView::CheckIsComplete(const std::string& DataName, Node* Pageinfo) {
  if (Prefs().GetInt(DataName, 0) < PageInfoDict[DataName].MaxPuzzleCount) return;
  const std::string key = GetRewardKey(DataName);
  if (!Prefs().HasKey(key))
    ScreenSupport::Show(FindChild(Pageinfo, "EnterID"), true);
  else if (Prefs().GetInt(key, 0) == 1)
    ShowTaskSlider(DataName, Pageinfo);
  else
    ScreenSupport::Show(FindChild(Pageinfo, "Finish"), true);
}

void CollectView::ConfirmGetReward(const std::string& DataName, Node* Pageinfo) {
  Node* enter = FindChild(Pageinfo, "EnterID");
  Node* field = FindChild(enter, "InputField");
  InputField* input = field ? field->GetComponent<InputField>() : nullptr;
  if (!input || input->text().empty()) {
    GameMessageUtil::NormalMessage(ScreenSupport::Localised("ID cannot be empty"));
    return;
  }
  Prefs().SetInt(GetRewardKey(DataName), 1);
  ScreenSupport::Show(enter, false);
  // Has to be stored before ShowTaskSlider, which takes the remaining time from it. A missing
  // stamp reads as 0, so the whole current stamp would count as elapsed.
  Prefs().SetString(FinalStampKey(DataName), std::to_string(Tool::GetStamp()));
  collectionCofing->OpentheTask(PageInfoDict[DataName].collectTask._taskType, DataName);
  ShowTaskSlider(DataName, Pageinfo);
}

void CollectView::ShowTaskSlider(const std::string& DataName, Node* Pageinfo) {
  Node* slider = FindChild(Pageinfo, "TaskSlider");
  ScreenSupport::Show(slider, true);
  RefreshTaskUI(DataName, Pageinfo);
  const CollectTask& task = PageInfoDict[DataName].collectTask;
  // The countdown starts only while the target is unmet, because its end resets the skin; a
  // finished task waits for its claim with no time limit.
  if (collectionCofing->GetTaskCount(task._taskType, DataName) < task.MaxCount)
    CheckDayIsCoolTime(Pageinfo, DataName, FindChild(slider, "CountDownText"),
                       ScreenSupport::Localised("Order Delivery Time :"));
}

void CollectView::CheckDayIsCoolTime(Node* Pageinfo, const std::string& DataName,
                                     Node* CountDownText, std::string_view AddText) {
  const int64_t elapsed = Tool::GetStamp() - StoredStamp(FinalStampKey(DataName));
  // With 172800 seconds allowed and 3600 elapsed, 169200 remain. If the time ran out while the
  // game was closed the result is negative, and StartCountDownTime runs the reset at once.
  const int64_t remaining = PageInfoDict[DataName].TaskCountDownTimes.TotalSeconds() - elapsed;
  StartCountDownTime(
      CountDownText, static_cast<int>(remaining),
      [this, Pageinfo, DataName] { ResetPageInfo(Pageinfo, DataName); }, AddText);
}

void CollectView::RefreshTaskUI(const std::string& DataName, Node* Pageinfo) {
  Node* slider = FindChild(Pageinfo, "TaskSlider");
  const CollectTask& task = PageInfoDict[DataName].collectTask;
  const int count = collectionCofing->GetTaskCount(task._taskType, DataName);
  const std::string title = ScreenSupport::Localised(task.TittleText);
  // Only the first star is replaced, with a blank put on each side: "Watch*ads" and a target of 5
  // give "Watch 5 ads". Without a star the number goes last, as in "Watch ads 5".
  const std::size_t star = title.find('*');
  const std::string target = std::to_string(task.MaxCount);
  ScreenSupport::SetText(TextAt(slider, "TittleText"),
                         star == std::string::npos
                             ? title + " " + target
                             : title.substr(0, star) + " " + target + " " + title.substr(star + 1));
  if (Node* bar = FindChild(slider, "Slider"))
    ScreenSupport::SetFill(bar->GetComponent<Image>(),
                           task.MaxCount > 0 ? static_cast<float>(count) / task.MaxCount : 0.0f);
  ScreenSupport::SetText(TextAt(slider, "CountText"), std::to_string(count) + " /" + target);
  const bool reached = count >= task.MaxCount;
  if (Node* final = FindChild(slider, "GetRewardBtn"))
    if (Button* b = final->GetComponent<Button>()) b->interactable = reached;
  // Stopping the countdown matters beyond the display: if it ran on, it would end in ResetPageInfo
  // and wipe a task that is done but not yet claimed.
  if (reached) {
    Node* countDown = FindChild(slider, "CountDownText");
    if (auto it = countdowns_.find(countDown); it != countdowns_.end())
      ScreenSupport::Cancel(it->second, *this);
    ScreenSupport::Show(countDown, false);
  }
}

void CollectView::RefreshAllTaskUI() {
  for (const auto& [name, row] : PageTransformDict) {
    const PageInfo& info = PageInfoDict[name];
    // The stored value has to be 1, so a skin with no confirmed ID (read as 0) and a claimed one
    // (2) are both passed over.
    if (info.isCompleteTask || Prefs().GetInt(GetRewardKey(name), 0) != 1) continue;
    if (collectionCofing->CkeckIsOpentheTask(info.collectTask._taskType, name))
      RefreshTaskUI(name, row);
  }
}

// Does not check the target itself; it relies on RefreshTaskUI keeping the button disabled until
// the count reaches it. The stored 2 makes CheckIsComplete show the finish mark at the next start.
void CollectView::GetFinalRewardBtn(const std::string& DataName, Node* Pageinfo) {
  Prefs().SetInt(GetRewardKey(DataName), 2);
  ScreenSupport::Show(FindChild(Pageinfo, "Finish"), true);
  GameMessageUtil::NormalMessage(ScreenSupport::Localised("The gift are processing."));
  PageInfoDict[DataName].isCompleteTask = true;
}

void CollectView::ResetPageInfo(Node* Pageinfo, const std::string& DataName) {
  // The keys go first because the redraw below reads the preferences again; in the other order the
  // row would show the old chips and pause.
  Prefs().DeleteKey(GetRewardKey(DataName));
  Prefs().DeleteKey(DataName);
  Prefs().DeleteKey(FinalStampKey(DataName));
  Prefs().DeleteKey(StampKey(DataName));
  collectionCofing->DeleteTaskCount(PageInfoDict[DataName].collectTask._taskType, DataName);
  ScreenSupport::Show(FindChild(Pageinfo, "TaskSlider"), false);
  RefreshPizzleUI(FindChild(Pageinfo, "Puzzle"), DataName);
  // With every chip gone, chips can be taken again at once.
  CheckIsCoolTime(DataName, FindChild(Pageinfo, "Btns"));
}

// With a prefix the hours are split off: 3725 seconds gives "01h :02m :05s" after it. Without one
// the minutes are not limited to 59, so the same time reads "62:05".
std::string CollectView::CountDownLabel(int remaining, std::string_view AddText) {
  const int h = remaining / 3600, m = remaining % 3600 / 60, s = remaining % 60;
  if (AddText.empty())
    return ScreenSupport::TwoDigits(remaining / 60) + ":" + ScreenSupport::TwoDigits(s);
  return std::string(AddText) + ScreenSupport::TwoDigits(h) + "h :" + ScreenSupport::TwoDigits(m) +
         "m :" + ScreenSupport::TwoDigits(s) + "s";
}

void CollectView::StartCountDownTime(Node* CountDown, int remaining, std::function<void()> CallBack,
                                     std::string_view AddText) {
  // One countdown per text node: starting another on the same node cancels the one before it, so
  // two never write to the same label.
  Scheduler::Handle& handle = countdowns_[CountDown];
  ScreenSupport::Cancel(handle, *this);
  if (remaining < 0) {
    CallBack();
    return;
  }
  World* w = world();
  if (!w) return;
  Text* text = CountDown ? CountDown->GetComponent<Text>() : nullptr;
  // The tick changes the count through this pointer, so the value carries over from one tick to
  // the next even if the stored callback is copied.
  auto left = std::make_shared<int>(remaining);
  handle = w->scheduler().InvokeRepeating(
      Life(), 0, 1,
      [this, CountDown, text, left, cb = std::move(CallBack), prefix = std::string(AddText)] {
        ScreenSupport::SetText(text, CountDownLabel(*left, prefix));
        // A start of 2 shows 2, 1 and 0 on three ticks, and the third one finishes; a start of 0
        // shows zero once and finishes on that tick.
        if (--*left >= 0) return;
        // Cancelled before the callback, which may start a new countdown on the same node. In the
        // other order this line would stop the new one.
        ScreenSupport::Cancel(countdowns_[CountDown], *this);
        cb();
      });
}

// Finds a descendant by name, without testing the start node itself. Direct children win over
// deeper ones; after that each child's subtree is searched in order, so a deep match under the
// first child beats a nearer one under the second. Names such as "Slider" and "CountDownText" are
// looked up under more than one part of a row, which is why callers start from that part. A null
// start gives nullptr, so calls can be nested.
Node* CollectView::FindChild(Node* trans, std::string_view goName) {
  if (!trans) return nullptr;
  for (std::size_t i = 0; i < trans->childCount(); ++i)
    if (trans->child(i)->name() == goName) return trans->child(i);
  for (std::size_t i = 0; i < trans->childCount(); ++i)
    if (Node* found = FindChild(trans->child(i), goName)) return found;
  return nullptr;
}

}  // namespace bs
