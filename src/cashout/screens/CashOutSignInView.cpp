/*
 * Shows the daily sign-in tiles and the online-time rewards, with all progress read from
 * DataManager and none of it kept here. Awake resolves the nodes, builds one paused pulse per
 * online icon and subscribes to two messages. Each show redraws everything; after that the
 * messages refresh the parts that changed, and Update rewrites the countdown every frame. Claim
 * presses only call the controller, and the tiles and icons change when its data messages arrive.
 */
#include "cashout/screens/CashOutSignInView.h"

#include <cstdio>

#include "cashout/core/CashOutManager.h"
#include "cashout/core/DataManager.h"
#include "cashout/core/DataMessageNames.h"
#include "cashout/screens/ScreenSupport.h"
#include "framework/LanguageMgr.h"
#include "framework/MessageCenter.h"
#include "platform/engine/Button.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Image.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/Text.h"
#include "platform/engine/World.h"

namespace bs {

BS_REGISTER_COMPONENT(CashOutSignInView)

using cashout::DataManager;

namespace {

// Accepts null, so the results of ClaimedMark and Cover can be passed straight in.
void Show(Node* node, bool visible) {
  if (node) node->SetActive(visible);
}

}  // namespace

void CashOutSignInView::Configure(Properties& p) {
  p.Get("bg", bgRef_);
  ScreenSupport::NodeList(p, "signInItems", signInRefs_);
  ScreenSupport::NodeList(p, "onlineItems", onlineRefs_);
  p.Get("closeBtn", closeRef_);
  p.Get("signInClaimBtn", signInClaimRef_);
  p.Get("onlineClaimBtn", onlineClaimRef_);
  p.Get("onlineClaimText", onlineTextRef_);
  p.Get("progress", progressRef_);
}

std::string CashOutSignInView::FormatOnlineTime(int seconds) {
  char text[32];
  // Minutes are not carried into hours: 3725 seconds gives 62 and 5, written "62m05s".
  std::snprintf(text, sizeof text, "%02dm%02ds", seconds / 60, seconds % 60);
  return text;
}

// Null when the tile, its holder or the mark itself is absent.
Node* CashOutSignInView::ClaimedMark(Node* tile) {
  if (!tile || tile->childCount() < 1) return nullptr;
  Node* holder = tile->child(0);
  return holder->childCount() > 0 ? holder->child(0) : nullptr;
}

Node* CashOutSignInView::Cover(Node* tile) {
  return tile && tile->childCount() > 1 ? tile->child(1) : nullptr;
}

void CashOutSignInView::Awake() {
  bg = bgRef_.Get();
  signInItems.clear();
  // Each reference adds an entry even when it yields null, because the position in the list is the
  // day number.
  for (const NodeRef& ref : signInRefs_) signInItems.push_back(ref.Get());
  onlineItems.clear();
  for (const NodeRef& ref : onlineRefs_) onlineItems.push_back(ref.Get());
  closeBtn = ScreenSupport::ComponentOf<Button>(closeRef_);
  signInClaimBtn = ScreenSupport::ComponentOf<Button>(signInClaimRef_);
  onlineClaimBtn = ScreenSupport::ComponentOf<Button>(onlineClaimRef_);
  onlineClaimText = ScreenSupport::ComponentOf<Text>(onlineTextRef_);
  progress = ScreenSupport::ComponentOf<Image>(progressRef_);

  if (closeBtn) closeBtn->onClick.AddListener([this] { node()->SetActive(false); }, Life());
  if (signInClaimBtn)
    signInClaimBtn->onClick.AddListener(
        [] {
          if (CashOutManager* manager = CashOutManager::Instance()) manager->ClaimSignInAward();
        },
        Life());
  if (onlineClaimBtn)
    onlineClaimBtn->onClick.AddListener(
        [] {
          if (CashOutManager* manager = CashOutManager::Instance())
            manager->ClaimSignInOlineAward();
        },
        Life());
  // Needs onlineItems filled, as it makes one pulse for each entry.
  InitOnlineItemAnim();
  MessageCenter::AddMsgListener(DataMessageNames::DataMessage_ClaimCashOutSignIn,
                                {this, &CashOutSignInView::ClaimCashOutSignIn});
  MessageCenter::AddMsgListener(DataMessageNames::DataMessage_UpdateCashOutOnlineData,
                                {this, &CashOutSignInView::UpdateCashOutOnlineData});
}

// Each removal names the same object and method as the registration in Awake; a listener left
// behind would point at a destroyed view.
void CashOutSignInView::OnDestroy() {
  MessageCenter::RemoveMsgListener(DataMessageNames::DataMessage_ClaimCashOutSignIn,
                                   {this, &CashOutSignInView::ClaimCashOutSignIn});
  MessageCenter::RemoveMsgListener(DataMessageNames::DataMessage_UpdateCashOutOnlineData,
                                   {this, &CashOutSignInView::UpdateCashOutOnlineData});
}

void CashOutSignInView::InitOnlineItemAnim() {
  onlineItemsSequence.clear();
  World* w = world();
  for (Node* icon : onlineItems) {
    std::shared_ptr<Sequence> pulse = w && icon ? w->tweens().CreateSequence(Life()) : nullptr;
    if (pulse) {
      // One beat grows the icon to 1.2 and back in two steps of 0.4 seconds, 0.8 in all. It is
      // built paused and runs only once UpdateOnlineItem finds the reward waiting.
      pulse->Append(DoScale(icon, kPulseScale, kPulseHalfSeconds))
          .Append(DoScale(icon, 1.0f, kPulseHalfSeconds));
      pulse->SetLoops(-1);
      pulse->Pause();
    }
    // A null pulse is stored too, so that index k means the same reward here and in onlineItems.
    onlineItemsSequence.push_back(std::move(pulse));
  }
}

void CashOutSignInView::OnEnable() {
  if (!isCreate) {
    isCreate = true;  // the build's own enable: no opening animation
    return;
  }
  if (!bg) return;
  if (pop_) pop_->Kill();
  bg->SetLocalScale(kPopFrom);
  pop_ = DoScale(bg, 1.0f, kPopSeconds);
  pop_->SetEase(Ease::InOutBack);
}

void CashOutSignInView::OnDisable() {
  // Pausing can leave an icon half swollen, so its scale is put back to 1. The next show restarts
  // the pulses that are still due.
  for (const auto& pulse : onlineItemsSequence)
    if (pulse) pulse->Pause();
  for (Node* icon : onlineItems)
    if (icon) icon->SetLocalScale(1.0f);
}

void CashOutSignInView::UI_OnEnable(const WindowArgs& obj) {
  UIBaseView::UI_OnEnable(obj);
  const DataManager* data = DataManager::Instance();
  if (signInClaimBtn) signInClaimBtn->node()->SetActive(data->IsCanClaimSignIn());
  const int count = data->SignInCount();
  // The count of claimed days is also the zero-based index of the next one. With a count of 2 and
  // a claim open, tiles 0 and 1 are marked, tile 2 is bare and the later ones are covered; with no
  // claim open, -1 matches no tile and tile 2 is covered as well.
  const int today = data->IsCanClaimSignIn() ? count : -1;
  for (int k = 0; k < static_cast<int>(signInItems.size()); ++k) {
    Show(ClaimedMark(signInItems[k]), k < count);
    Show(Cover(signInItems[k]), k >= count && k != today);
  }
  InitAllOnlineItems();
  UpdateOnlineClaimText();
  ScreenSupport::PlayEffect("DL_Btn");
}

void CashOutSignInView::Update() { UpdateOnlineClaimText(); }

void CashOutSignInView::ClaimCashOutSignIn(const MessageEntity*) {
  // The count is taken to include the day just claimed, so a count of 3 marks tile 2. Below 1
  // there is no such tile.
  const int count = DataManager::Instance()->SignInCount();
  if (count < 1) return;
  if (signInClaimBtn) signInClaimBtn->node()->SetActive(false);
  // A stored count past the cycle has no tile to mark.
  if (count <= static_cast<int>(signInItems.size()))
    Show(ClaimedMark(signInItems[count - 1]), true);
}

void CashOutSignInView::UpdateCashOutOnlineData(const MessageEntity*) { InitAllOnlineItems(); }

void CashOutSignInView::InitAllOnlineItems() {
  for (int k = 0; k < static_cast<int>(onlineItems.size()); ++k) UpdateOnlineItem(k);
  const DataManager* data = DataManager::Instance();
  const int reached = data->OnlineSuccessCount();
  // One reached threshold fills 0.165, two 0.495 and three 0.825. Zero is handled apart because
  // the formula would give -0.165.
  if (progress)
    progress->SetFillAmount(
        reached == 0 ? 0.0f : kFillFirst + static_cast<float>(reached - 1) * kFillStep);
  if (onlineClaimBtn) onlineClaimBtn->interactable = data->IsCanClaimOnline();
}

bool CashOutSignInView::UpdateOnlineItem(int index) {
  if (index < 0 || index >= static_cast<int>(onlineItems.size())) return false;
  Node* icon = onlineItems[index];
  Image* image = icon ? icon->GetComponent<Image>() : nullptr;
  // The choice yields a temporary shared_ptr, which the const reference keeps alive to the end of
  // the method.
  const std::shared_ptr<Sequence>& pulse =
      index < static_cast<int>(onlineItemsSequence.size()) ? onlineItemsSequence[index] : nullptr;
  const DataManager* data = DataManager::Instance();
  // Claimed is tested before reached, since a claimed index can pass both tests. With 1 claimed
  // and 3 reached, icon 0 is grey and still, icons 1 and 2 are bright and pulsing, and later ones
  // are grey.
  if (index < data->HadGetOnlineAwardCount()) {
    if (image) image->color = kGreyTint;
    if (pulse) pulse->Pause();
    if (icon) icon->SetLocalScale(1.0f);
    return false;
  }
  if (index < data->OnlineSuccessCount()) {
    // A pulse already running is left alone, so a refresh does not make the icon jump back to the
    // start of its beat.
    if (pulse && !pulse->IsPlaying()) pulse->Restart();
    if (image) image->color = kWaitingTint;
    return true;
  }
  if (image) image->color = kGreyTint;
  return false;
}

void CashOutSignInView::UpdateOnlineClaimText() {
  if (!onlineClaimText) return;
  const DataManager* data = DataManager::Instance();
  if (data->IsCanClaimOnline()) {
    // Looked up as the template's labels are, so it reads like the sign-in's own Claim.
    LanguageMgr* language = LanguageMgr::Instance();
    onlineClaimText->text = language ? language->GetValueToKey("Claim") : "Claim";
    return;
  }
  const std::vector<int>& thresholds = data->CashOutOnlineTime();
  const int next = data->OnlineSuccessCount();
  // The reached count is the index of the next threshold. Once all are reached there is nothing to
  // count down to, and the label keeps its last text.
  if (next < 0 || next >= static_cast<int>(thresholds.size())) return;
  // A threshold of 300 seconds with 55 passed leaves 245, shown as "04m05s".
  onlineClaimText->text = FormatOnlineTime(thresholds[next] - data->SignInOnlineTimeHasPassed());
}

}  // namespace bs
