/*
 * Runs the outlet window: it builds the item rows when the window wakes, keeps the balance,
 * address and sale clock current, and moves items through their stages. The state is held in the
 * shared AmazonOutletInfo record and the rows only display it, so a change goes to the record
 * first and then reaches the rows through RefreshItemAmazonOutsUI, called directly or by message.
 * Buying takes the longest path: ItemStage opens the address form, the form's answer arrives in
 * SaveEvent, and the stage moves once the review callback runs.
 */
#include "cashout/screens/AmazonOutletPanel.h"

#include <any>

#include "ads/CAd.h"
#include "ads/CAdVandle.h"
#include "cashout/core/AmazonOutletInfo.h"
#include "cashout/core/CashOutManager.h"
#include "cashout/core/CashOutUIManager.h"
#include "cashout/core/DataManager.h"
#include "cashout/core/DataMessageNames.h"
#include "cashout/core/LayerNames.h"
#include "cashout/core/WindowNames.h"
#include "cashout/screens/AmazonOutletItem.h"
#include "cashout/screens/ScreenSupport.h"
#include "framework/MessageCenter.h"
#include "framework/WaitToDoSomething.h"
#include "game/TweenTimerTool.h"
#include "platform/engine/Button.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/LayoutGroup.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Text.h"
#include "platform/engine/World.h"
#include "platform/store/PreferenceStore.h"

namespace bs {

BS_REGISTER_COMPONENT(AmazonOutletPanel)

namespace {

// SetAddress writes this key and RefreshWalletAmount tests for it, so renaming it would make
// addresses already stored look as if none was entered.
constexpr std::string_view kAddressKey = "Address";
// Used both for the balance shown and for the review submitted, which keeps the two on the same
// currency.
constexpr std::string_view kAmazon = cashout::DataManager::P2Name;

// The static operations have no panel to call, so they announce the change; a panel listens from
// Awake until OnDestroy.
void Refresh() { MessageCenter::DispatchMessage(DataMessageNames::RefreshItemAmazonOutsUI); }

}  // namespace

// --- The outlet's operations ---

AmazonOutletInfo& AmazonOutletPanel::Am_Info() { return AmazonOutletInfo::Ensure(); }

// The record changes before the message goes out, because the listener redraws the rows from the
// record. The two time operations below keep the same order.
void AmazonOutletPanel::AddAdCount(int count) {
  Am_Info().AddAdCount(count);
  Refresh();
}

void AmazonOutletPanel::ReduceTwoStageTime(int hours) {
  Am_Info().ReduceTwoStageTime(hours);
  Refresh();
}

void AmazonOutletPanel::ReduceThreeStageTime(int days) {
  Am_Info().ReduceThreeStageTime(days);
  Refresh();
}

std::string AmazonOutletPanel::Address() { return Prefs().GetString(kAddressKey); }

void AmazonOutletPanel::SetAddress(std::string_view address) {
  Prefs().SetString(kAddressKey, address);
}

// Splits the seconds by division and remainder. For 457689: 457689 / 86400 = 5 days, 127 hours %
// 24 = 7, 7628 minutes % 60 = 8, and 9 seconds remain, giving 05, 07:08:09. Negative input counts
// as zero.
std::string AmazonOutletPanel::TimeLeftLine(int64_t seconds) {
  if (seconds < 0) seconds = 0;
  const int64_t days = seconds / 86400;
  const int hours = static_cast<int>(seconds / 3600 % 24);
  const int minutes = static_cast<int>(seconds / 60 % 60);
  const int secs = static_cast<int>(seconds % 60);
  const std::string value = ScreenSupport::TwoDigits(static_cast<int>(days)) + " " +
                            ScreenSupport::Localised("Day") + " " +
                            ScreenSupport::TwoDigits(hours) + ":" +
                            ScreenSupport::TwoDigits(minutes) + ":" +
                            ScreenSupport::TwoDigits(secs);
  return ScreenSupport::Localised("Time left: *", value);
}

// --- The window ---

void AmazonOutletPanel::Configure(Properties& p) {
  p.Get("loading", loadingRef_);
  p.Get("content", contentRef_);
  p.Get("amountText", amountRef_);
  p.Get("timeLeftText", timeLeftRef_);
  p.Get("addressText", addressRef_);
  p.Get("closeBtn", closeRef_);
  p.Get("addressBtn", addressBtnRef_);
  p.Get("itemPre", ItemPre);
  // The names decide how many items there are: a name without an icon gets a null sprite, and
  // surplus icons are ignored.
  std::vector<std::string> names, icons;
  p.Get("itemNames", names);
  p.Get("itemIcons", icons);
  ItemName.clear();
  for (std::size_t i = 0; i < names.size(); ++i)
    ItemName.push_back({names[i], i < icons.size() ? Resources::LoadSprite(icons[i]) : nullptr});
}

void AmazonOutletPanel::Awake() {
  Loading = loadingRef_.Get();
  Content = ScreenSupport::ComponentOf<LayoutGroup>(contentRef_);
  AmountText = ScreenSupport::ComponentOf<Text>(amountRef_);
  TimeLeftText = ScreenSupport::ComponentOf<Text>(timeLeftRef_);
  AddressText = ScreenSupport::ComponentOf<Text>(addressRef_);
  CloseBtn = ScreenSupport::ComponentOf<Button>(closeRef_);
  AddressBtn = ScreenSupport::ComponentOf<Button>(addressBtnRef_);
  ScreenSupport::Show(Loading, false);

  AmazonOutletInfo& info = Am_Info();
  _timeValue = info.SaleSecondsLeft();
  CountDown();
  countDown_ = TweenTimerTool::TweenTimer(1.0, [this] { CountDown(); }, -1, Life());

  // Rows are made for the full _itemCount, not just for Count; ShowRows later picks the visible
  // ones, so a change of Count needs no new rows.
  for (int i = 0; i < info._itemCount && Content; ++i) {
    Node* made = Resources::Instantiate(ItemPre, Content->node());
    AmazonOutletItem* row = made ? made->GetComponent<AmazonOutletItem>() : nullptr;
    // Every row comes from the same template, so one failure ends the loop instead of repeating
    // the error for each item.
    if (!row) {
      Log::Error("AmazonOutletPanel: \"" + ItemPre + "\" gives no outlet row");
      if (made) made->Destroy();
      break;
    }
    made->SetName("OutletItem" + std::to_string(i));
    // The two lists grow together, so one index finds the row, its lifetime in rowLives_ and its
    // item in the record.
    _itemAmazonOuts.push_back(row);
    rowLives_.push_back(row->Life());
    const ItemType item = i < static_cast<int>(ItemName.size()) ? ItemName[i] : ItemType{};
    row->Init(i, item, [this, i](int code) { ItemStage(i, code); });
    // Rows past Count, or without a record entry, keep their initial look until a later refresh
    // supplies data.
    if (i < info.Count && i < static_cast<int>(info.cashOutItemInfos.size()))
      row->RefreshUI(info.cashOutItemInfos[i]);
  }

  if (AddressBtn)
    AddressBtn->onClick.AddListener(
        [this] {
          // Address only. With the flag still set from an earlier buy, SaveEvent would show the
          // busy overlay and start its wait with nothing to purchase.
          _isSendReview = false;
          if (CashOutUIManager* ui = CashOutUIManager::Instance())
            ui->OpenWindow(WindowNames::AmazonOutletEmailView, LayerNames::InfoLayer,
                           {std::any(-1), std::any(this)});
        },
        Life());
  if (CloseBtn) CloseBtn->onClick.AddListener([this] { node()->SetActive(false); }, Life());

  // Unlike the click listeners, these are registered without Life(), so OnDestroy has to remove
  // the same object and method pairs.
  MessageCenter::AddMsgListener(DataMessageNames::DataMessage_CashChange,
                                {this, &AmazonOutletPanel::RefreshWalletAmount});
  MessageCenter::AddMsgListener(DataMessageNames::RefreshItemAmazonOutsUI,
                                {this, &AmazonOutletPanel::RefreshItemAmazonOutsUI});
  RefreshWalletAmount(nullptr);
}

void AmazonOutletPanel::OnDestroy() {
  MessageCenter::RemoveMsgListener(DataMessageNames::DataMessage_CashChange,
                                   {this, &AmazonOutletPanel::RefreshWalletAmount});
  MessageCenter::RemoveMsgListener(DataMessageNames::RefreshItemAmazonOutsUI,
                                   {this, &AmazonOutletPanel::RefreshItemAmazonOutsUI});
}

void AmazonOutletPanel::OnEnable() {
  if (!isCreate) {
    isCreate = true;  // the build's own enable: the window manager hides it at once
    return;
  }
  const AmazonOutletInfo& info = Am_Info();
  // With no items in the record the panel closes itself again, before it touches the rows or the
  // banner.
  if (info.Count == 0) {
    node()->SetActive(false);
    return;
  }
  // The record and balance may have changed while the panel was hidden, so everything is read
  // again now instead of waiting for a message or the next tick.
  ShowRows();
  RefreshItemAmazonOutsUI();
  RefreshWalletAmount(nullptr);
  CountDown();
  // Only a banner that shows is hidden, and so brought back when the panel hides.
  CAd& facade = CAd::instance();
  if (facade.isOK && facade.ad && facade.ad->BannerRequested()) {
    facade.ad->HideBannerAd(std::string(kBannerPlacement), std::string(kBannerPlacement));
    bannerHidden_ = true;
  }
}

void AmazonOutletPanel::OnDisable() {
  // Closing the panel during the purchase wait would otherwise leave the overlay on for the next
  // show.
  ScreenSupport::Show(Loading, false);
  // The flag keeps a hide from bringing up a banner this panel never took down, as after the first
  // enable or with an empty outlet.
  if (!bannerHidden_) return;
  bannerHidden_ = false;
  CAd& facade = CAd::instance();
  if (facade.isOK && facade.ad)
    facade.ad->ShowBannerAd(std::string(kBannerPlacement), std::string(kBannerPlacement));
}

// With five rows and a Count of 3, rows 0 to 2 are active and rows 3 and 4 are hidden.
void AmazonOutletPanel::ShowRows() {
  const int count = Am_Info().Count;
  for (std::size_t i = 0; i < _itemAmazonOuts.size(); ++i)
    if (AmazonOutletItem* row = Row(i)) row->node()->SetActive(static_cast<int>(i) < count);
}

// The lifetime is tested before the stored pointer is followed, because that pointer does not
// become null when the row's object goes. A row already being destroyed counts as gone too, so
// callers only need a null check.
AmazonOutletItem* AmazonOutletPanel::Row(std::size_t i) const {
  if (i >= _itemAmazonOuts.size() || !rowLives_[i].Alive()) return nullptr;
  return _itemAmazonOuts[i]->node()->IsDestroying() ? nullptr : _itemAmazonOuts[i];
}

// The message is not read, which is why Awake and OnEnable can pass null.
void AmazonOutletPanel::RefreshWalletAmount(const MessageEntity*) {
  cashout::DataManager* data = cashout::DataManager::Instance();
  // The language's currency sign around the data store's display text.
  ScreenSupport::SetText(AmountText, ScreenSupport::Cash(data->GetCashByCurrencyName(kAmazon)));
  ScreenSupport::SetText(AddressText,
                         Prefs().HasKey(kAddressKey)
                             ? ScreenSupport::Localised("Deliver to ") + Address()
                             : ScreenSupport::Localised("Add a delivery address"));
}

// Stops at the shorter of the two lists, and refreshes hidden rows as well, so they are current
// when ShowRows reveals them.
void AmazonOutletPanel::RefreshItemAmazonOutsUI(const MessageEntity*) {
  const AmazonOutletInfo& info = Am_Info();
  for (std::size_t i = 0; i < _itemAmazonOuts.size() && i < info.cashOutItemInfos.size(); ++i)
    if (AmazonOutletItem* row = Row(i)) row->RefreshUI(info.cashOutItemInfos[i]);
}

void AmazonOutletPanel::CountDown() {
  // Read from the wall clock every second, so a suspended game or a changed clock shows the
  // true time left; a week that is over starts the next one (SaleSecondsLeft saves it).
  _timeValue = Am_Info().SaleSecondsLeft();
  ScreenSupport::SetText(TimeLeftText, TimeLeftLine(_timeValue));
}

void AmazonOutletPanel::ItemStage(int i, int code) {
  // A buy leaves the stage alone; it only marks the form's answer as a purchase and passes the row
  // number along.
  if (code == 1) {
    _isSendReview = true;
    if (CashOutUIManager* ui = CashOutUIManager::Instance())
      ui->OpenWindow(WindowNames::AmazonOutletEmailView, LayerNames::InfoLayer,
                     {std::any(i), std::any(this)});
    return;
  }
  // The remaining known codes all move the item up by one stage; other values return before the
  // record is touched.
  if (code < 2 || code > 5) return;
  AmazonOutletInfo& info = Am_Info();
  info.AddStage(i, 1);
  info.Save();
  RefreshItemAmazonOutsUI();
}

// Stores the address in both cases and submits a purchase only when _isSendReview is set. The
// delayed part runs after this method has returned, so the new address is shown and saved before
// the review is sent.
void AmazonOutletPanel::SaveEvent(std::string_view email, std::string_view address, int index) {
  if (_isSendReview) {
    ScreenSupport::Show(Loading, true);
    // The email is copied into a string for the lambda, since the view passed in may no longer be
    // valid when the wait ends.
    if (World* w = world())
      w->scheduler().StartRoutine(
          Life(), WaitToDoSomething::WaitForTime(
                      kLoadingSeconds, [this, index, email = std::string(email)] {
                        ScreenSupport::Show(Loading, false);
                        AmazonOutletInfo& info = Am_Info();
                        // Checked after the wait, against the list as it is then; this also drops
                        // the address-only index -1.
                        if (index < 0 || index >= static_cast<int>(info.cashOutItemInfos.size()))
                          return;
                        CashOutManager* manager = CashOutManager::Instance();
                        if (!manager) return;
                        // The review is filed under the item's own index, while the callback finds
                        // the item by its position in the list; the two need not be equal.
                        const int order = info.cashOutItemInfos[index].index;
                        // The item moves on only once the service has taken the amount: a
                        // refused review leaves it for sale.
                        manager->CashOut_SendReviewByItem(
                            kAmazon, order,
                            [index] {
                              // Captures no panel pointer: it works on the shared record and
                              // redraws by message, so the purchase is recorded even if the panel
                              // has gone.
                              AmazonOutletInfo& outlet = AmazonOutletInfo::Ensure();
                              // Only an item still at stage 0 moves, straight to stage 2, so a
                              // repeated answer cannot advance it twice.
                              if (outlet.cashOutItemInfos[index].currentStage != 0) return;
                              outlet.AddStage(index, 2);
                              outlet.Save();
                              Refresh();
                            },
                            email);
                      }));
  }
  ScreenSupport::SetText(AddressText,
                         ScreenSupport::Localised("Deliver to ") + std::string(address));
  SetAddress(address);
}

}  // namespace bs
