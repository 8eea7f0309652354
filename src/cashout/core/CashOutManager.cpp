/*
 * Runs the cash-out feature: it moves withdrawal orders through their stages, opens the matching
 * windows and credits rewards. Game and ad code reach it through routes that Awake installs and
 * Forget clears, both tied to the single live instance. Order progress lives in the preference
 * store under currency, item name and field, while DataManager hands out records built from it, so
 * a write has to be followed by an update of the record before the next check reads it. A finished
 * ad enters through AddAdCount, is counted for each running order, and CheckCashOutItemStage then
 * decides whether that order advances or expires.
 */
#include "cashout/core/CashOutManager.h"

#include "cashout/core/AmazonOutletInfo.h"
#include "cashout/core/CashOutManagerSupport.h"

#include <algorithm>
#include <any>
#include <string>
#include <utility>
#include <vector>

#include "ads/CAd.h"
#include "ads/CAdVandle.h"
#include "cashout/core/CashOutEvent.h"
#include "cashout/core/CashOutStartUp.h"
#include "cashout/core/CashOutUIManager.h"
#include "cashout/core/DataManager.h"
#include "cashout/core/DataMessageNames.h"
#include "cashout/core/DataNames.h"
#include "cashout/core/LayerNames.h"
#include "cashout/core/WindowDelegate.h"
#include "cashout/core/WindowNames.h"
#include "framework/GameContext.h"
#include "framework/LanguageMgr.h"
#include "framework/MessageCenter.h"
#include "framework/MusicUtil.h"
#include "framework/SingletonRegistry.h"
#include "framework/TipsView.h"
#include "framework/Tool.h"
#include "game/CashOutExternalManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/reward/CashRewardService.h"
#include "platform/store/PreferenceStore.h"

namespace bs {

BS_REGISTER_COMPONENT(CashOutManager)

CashOutManager *CashOutManager::instance = nullptr;

using namespace cashout_manager;

CashOutManager::~CashOutManager() { Forget(); }

// A second controller destroys its own node and returns before it registers anything, so the
// routes, the chest tick and the singleton entry stay those of the first one.
void CashOutManager::Awake() {
  if (instance && instance != this) {
    node()->Destroy();
    return;
  }
  instance = this;
  GameContext::DontDestroyOnLoad(node());
  MessageCenter::AddMsgListener(kOpenEvaluationView,
                                {this, &CashOutManager::OpenEvaluationView});
  InstallRoutes();
  // The chest counts the frame's game time, which the scheduler hands out; its tick runs after
  // every Update, so after the clock refresh of this frame.
  world()->scheduler().OnUpdate(
      Life(), [this](double dt) { UpdateCountdownChest(dt); });
  SingletonRegistry::Add("CashOutManager", Life(), [this] {
    // The world is fetched before the node is destroyed, so the flush does not have to go through
    // this component while it is on its way out.
    World *w = world();
    node()->Destroy();
    if (w)
      w->FlushDestroys();
  });
}

void CashOutManager::OnDestroy() {
  MessageCenter::RemoveMsgListener(kOpenEvaluationView,
                                   {this, &CashOutManager::OpenEvaluationView});
  Forget();
}

// Runs from both OnDestroy and the destructor. The instance test makes the second run do nothing,
// and it also keeps a rejected duplicate from clearing the routes that the live controller
// installed.
void CashOutManager::Forget() {
  if (instance != this)
    return;
  instance = nullptr;
  CashOutRoutes &routes = CashOutExternalManager::routes;
  routes.OpenReceiveView = nullptr;
  routes.ShowRewardAd = nullptr;
  routes.AddDayMissionProgress = nullptr;
  routes.OpenSmallRewards = nullptr;
  routes.CollectCash = nullptr;
  routes.SubCash = nullptr;
  CAdVandle::CashReward &ads = CAdVandle::cashReward();
  ads.openSmallRewardView = nullptr;
  ads.isInitCashOut = nullptr;
  ads.addAdCount = nullptr;
  CashOutStartUp::RemoveAdapterHooks();
}

void CashOutManager::InstallRoutes() {
  // The routes outlive no controller: each one looks the controller up when it
  // is called.
  CashOutRoutes &routes = CashOutExternalManager::routes;
  // With no live controller the call is dropped and neither callback runs, so callers cannot count
  // on an answer after teardown.
  routes.OpenReceiveView = [](std::string_view currencyName,
                              std::string_view eventName,
                              Callback successCallback, Callback failCallback) {
    if (instance)
      instance->OpenReceiveView(currencyName, eventName,
                                std::move(successCallback),
                                std::move(failCallback));
  };
  routes.ShowRewardAd = [](std::string_view scenes, std::string_view position,
                           Callback success, Callback fail, Callback noAd) {
    if (instance)
      instance->ShowRewardAd(scenes, position, std::move(success),
                             std::move(fail), std::move(noAd));
  };
  routes.AddDayMissionProgress = [](int i) {
    if (instance)
      instance->AddDayMissionProgress(i);
  };
  routes.OpenSmallRewards = [](std::string_view currencyName,
                               std::string_view eventName, Vec3 startPos) {
    if (instance)
      instance->OpenSmallRewards(currencyName, eventName, startPos);
  };
  routes.CollectCash = [](std::string_view currency, double value) {
    if (instance)
      instance->CollectCash(currency, value);
  };
  // This route has to return a value, so a missing controller gives false and SubCash is not
  // tried.
  routes.SubCash = [](std::string_view currency, double value) {
    return instance && instance->SubCash(currency, value);
  };
  CAdVandle::CashReward &ads = CAdVandle::cashReward();
  ads.openSmallRewardView = [] {
    Open(WindowNames::SmallRewardView, LayerNames::TipLayer);
  };
  ads.isInitCashOut = [] {
    if (instance)
      instance->IsInitCashOut();
  };
  ads.addAdCount = [] {
    if (instance)
      instance->AddAdCount();
  };
  CashOutStartUp::InstallAdapterHooks();
}

// The stage checks and the stage stamps are measured against the timestamp refreshed here, so time
// in this feature advances once per frame and not within one.
void CashOutManager::Update() {
  DataManager &data = Data();
  data.UpdateCurrentTimestamp();
  data.UpdateNowDateTime();
}

void CashOutManager::OpenEvaluationView(const MessageEntity *) {
  Open(WindowNames::EvaluationView, LayerNames::TipLayer);
  // Opening can fail or be dropped, so the ad layer hears about the review view only when the
  // window is really active.
  if (CashOutUIManager *ui = Ui();
      ui && ui->ViewIsActive(WindowNames::EvaluationView))
    CAd::instance().ReviewViewOpened();
}

void CashOutManager::EvaluationViewConfirmBtn(int starCount) {
  // Four stars or more go on to the review request; three or fewer end here without one.
  if (starCount > 3)
    CAd::instance().RequestReview();
}

// Wraps a callback so that it is skipped once this controller is gone, which matters for ads and
// service answers that come back late. An empty callback stays empty, so receivers can still test
// it before calling.
CashOutManager::Callback CashOutManager::Guarded(Callback fn) {
  if (!fn)
    return {};
  return [life = Life(), fn = std::move(fn)] {
    if (life.Alive())
      fn();
  };
}

// --- Life cycle and orders ---

void CashOutManager::IsInitCashOut() {
  if (World *w = world()) {
    // The old timer is cancelled first; otherwise a repeated call would leave two timers running
    // and online time would be added twice per second. The direct call below does the first step
    // at once, and the timer follows one second later.
    w->scheduler().Cancel(onlineTimer_);
    AddSignInOnlineTimeHasPassed();
    onlineTimer_ = w->scheduler().InvokeRepeating(
        Life(), 1.0, 1.0, [this] { AddSignInOnlineTimeHasPassed(); });
  }
}

// Entry point for one finished ad. While CashOutBool is off the ad counts for nothing; otherwise
// the same ad counts for the PayPal orders, the Amazon orders, the debris task and the outlet, and
// the message at the end lets the outlet screen redraw with the new numbers.
void CashOutManager::AddAdCount() {
  if (!Data().CashOutBool)
    return;
  AddAdCountByCurrencyName(kPayPal);
  AddAdCountByCurrencyName(kAmazon);
  AddCollectingDebrisTaskProgress(0);
  // The outlet's items in stage 1 count the same ad.
  AmazonOutletInfo::Ensure().AddAdCount(1);
  MessageCenter::DispatchMessage(DataMessageNames::RefreshItemAmazonOutsUI);
}

void CashOutManager::AddAdCountByCurrencyName(std::string_view currencyName) {
  DataManager &data = Data();
  // This copy only supplies the number of orders. Inside the loop each record is fetched again by
  // index, because the checks and writes there make the copied ones out of date.
  const std::vector<CashOutItemInfo> orders =
      data.GetCashOutItemInfosByCurrencyName(currencyName);
  for (int index = 0; index < static_cast<int>(orders.size()); ++index) {
    // An expired stage goes back before this ad may count for it.
    CheckCashOutItemStage(
        data.GetCashOutItemInfoByCurrencyNameIndex(currencyName, index));
    // Fetched after the check because that may just have changed the stage. An order in stage 1
    // with a valid time of 86400 that has run for 86400 seconds is now back in stage 0, so the
    // switch skips it and this ad is not counted.
    const CashOutItemInfo info =
        data.GetCashOutItemInfoByCurrencyNameIndex(currencyName, index);
    switch (info.currentStage) {
    case 1:
      // The value 1 means the panel is due. Setting it to 2 before opening makes the panel appear
      // for one ad only, not for every later ad or for the next order in this loop.
      if (Prefs().GetInt(kIsAmazonPrimeDayPanel) == 1) {
        Prefs().SetInt(kIsAmazonPrimeDayPanel, 2);
        Open(WindowNames::AmazonPrimeDayPanel, LayerNames::NormalLayer);
        MessageCenter::DispatchMessage(
            DataMessageNames::DataMessage_IsCahsOutBool);
      }
      AddToInt(OrderKey(info, DataNames::Data_TaskStageVideosCount), 1);
      break;
    case 2:
      AddToInt(OrderKey(info, DataNames::Data_TaskStageVideosCount), 1);
      break;
    case 3:
      // Stage 3 has no ad target. An ad adds the order's speed-up amount to the stored total
      // instead of raising a count.
      AddToInt(OrderKey(info, DataNames::Data_CashOutItemSpeedUpTime),
               info.three_stageADAddSpeedUpTime);
      break;
    default:
      // Orders in stage 0 or 4 took nothing from this ad, so the rebuild and the second check are
      // skipped for them.
      continue;
    }
    // The check below reads the record and not the store, so the record must be rebuilt first.
    // With a target of 3 and a stored count of 2, this ad stores 3, the rebuilt record shows 3,
    // and the check moves the order to the next stage with its count back at 0.
    data.UpdateCashOutItemInfo(currencyName, index, false);
    // A target reached by this ad moves the order on at once.
    CheckCashOutItemStage(
        data.GetCashOutItemInfoByCurrencyNameIndex(currencyName, index));
  }
}

// Judges the record it is given, so callers should pass a fresh one. Expiry is tested before the
// target: an order whose time is up goes back even if its ad count has reached the target. Both
// limits are inclusive, and stages 0, 3 and 4 pass through unchanged.
void CashOutManager::CheckCashOutItemStage(const CashOutItemInfo &info) {
  const std::int64_t elapsed = Data().CurrentTimestamp() - info.enterStageStamp;
  switch (info.currentStage) {
  case 1:
    if (elapsed >= info.one_stageValidTime) {
      ExpireStage(info);
    } else if (info.taskStageVideosCount >= info.one_stageTarget) {
      EnterStage(info, 2);
    }
    break;
  case 2:
    if (elapsed >= info.two_stageValidTime) {
      ExpireStage(info);
    } else if (info.taskStageVideosCount >= info.two_stageTarget) {
      EnterStage(info, 3);
    }
    break;
  default:
    break;
  }
}

// Starts a stage with a new time stamp and an ad count of 0, so ads watched for the previous stage
// cannot count again. The record is rebuilt last, once all keys are written.
void CashOutManager::EnterStage(const CashOutItemInfo &info, int stage) {
  PreferenceStore &prefs = Prefs();
  prefs.SetInt(OrderKey(info, DataNames::Data_CashOutStageIndex), stage);
  StoreStamp(OrderKey(info, DataNames::Data_CashOutStageEnterTime), Now());
  prefs.SetInt(OrderKey(info, DataNames::Data_TaskStageVideosCount), 0);
  // The total gathered by ads and buttons must start from zero, or a value left from an earlier
  // run of the same order would carry over.
  if (stage == 3)
    prefs.SetInt(OrderKey(info, DataNames::Data_CashOutItemSpeedUpTime), 0);
  Data().UpdateCashOutItemInfo(info.currencyName, info.index, false);
}

void CashOutManager::ExpireStage(const CashOutItemInfo &info) {
  if (info.itemName == kSpecialItemName) {
    // The special order is not requested again: it goes away with its amount.
    MessageCenter::DispatchMessage(
        DataMessageNames::DataMessage_DestorySpecialCashOutItem);
    Prefs().SetFloat(DataNames::Data_FirstCashOutPayPalAmount, 0);
    return;
  }
  // Back in stage 0 the order can be requested again. The old time stamp may stay, because the
  // check ignores stage 0 and CashOutItemEnterOne_stage writes a new one.
  Prefs().SetInt(OrderKey(info, DataNames::Data_CashOutStageIndex), 0);
  Prefs().SetInt(OrderKey(info, DataNames::Data_TaskStageVideosCount), 0);
  Data().UpdateCashOutItemInfo(info.currencyName, info.index, false);
}

// Hands one item to the reward service with the stored address, or with emailIfNone when none is
// stored. Without a service it only logs, and accepted never runs. A refusal is logged too and
// does not reach the caller.
void CashOutManager::SendReview(std::string_view currencyName,
                                const RewardItem &item, Callback accepted,
                                std::string_view emailIfNone) {
  CashRewardService *service = GetCashRewardService();
  if (!service) {
    Log::Warning(
        "CashOutManager: no cash-reward service to send the review to");
    return;
  }
  std::string email = StoredEmail(currencyName);
  if (email.empty())
    email = std::string(emailIfNone);
  service->ReviewItem(
      email, email, item,
      [currency = std::string(currencyName),
       accepted = Guarded(std::move(accepted))](const std::string &, int) {
        DataManager::Instance()->UpdateCurrencyCash(currency);
        if (accepted)
          accepted();
      },
      [](std::int64_t code, const std::string &message) {
        Log::Info(FormatIndexed("CashOutManager: review refused ({0}): {1}",
                                {std::to_string(code), message}));
      });
}

// Tries to start an order and returns true only when stage 1 has been written. False means either
// that the balance is too small or that a window was opened to ask for an address first; the
// iPhone12 prize always takes that second way. A balance equal to the price is enough.
bool CashOutManager::CashOutItemEnterOne_stage(std::string_view currencyName,
                                               int index) {
  PlayEffect("DL_Btn2");
  DataManager &data = Data();
  const RewardItem item = data.GetRdmItemByIndex(currencyName, index);
  if (data.GetCashByCurrencyName(currencyName) < item.value)
    return false;
  if (currencyName == kIPhone12) {
    OpenPrizeEmailView(index);
    return false;
  }
  // With no stored address the order stops here. CashOutEmailViewRedeemBtnEvent saves the address
  // and calls this method again with the same index, which then gets past this test.
  if (currencyName == kAmazon && StoredEmail(kAmazon).empty()) {
    OpenCashOutEmailView(kAmazon, index);
    return false;
  }
  if (currencyName == kBTC && StoredEmail(kBTC).empty()) {
    OpenBTCEmailView(kBTC, index);
    return false;
  }
  SendReview(currencyName, item);
  // The order starts at once; the review's answer only refreshes the balance.
  const std::string prefix = Key(currencyName, item.name);
  Prefs().SetInt(Key(prefix, DataNames::Data_CashOutStageIndex), 1);
  StoreStamp(Key(prefix, DataNames::Data_CashOutStageEnterTime), Now());
  data.UpdateCurrencyCash(currencyName);
  data.UpdateCashOutItemInfo(currencyName, index, false);
  return true;
}

// Sends the review without writing any stage, so a caller that needs progress has to record it,
// for example in accepted. True means that the balance covered the price, not that the service
// agreed.
bool CashOutManager::CashOut_SendReviewByItem(std::string_view currencyName,
                                              int index, Callback accepted,
                                              std::string_view emailIfNone) {
  PlayEffect("DL_Btn2");
  DataManager &data = Data();
  const RewardItem item = data.GetRdmItemByIndex(currencyName, index);
  if (data.GetCashByCurrencyName(currencyName) < item.value)
    return false;
  SendReview(currencyName, item, std::move(accepted), emailIfNone);
  data.UpdateCurrencyCash(currencyName);
  return true;
}

void CashOutManager::CashOutItemThree_stageButtonEvent(
    int index, const CashOutItemInfo &info) {
  // Only the two speed-up buttons exist; any other index shows no ad.
  if (index != 1 && index != 2)
    return;
  const std::string_view position = index == 1 ? "Button1" : "Button2";
  // The order record is captured by value because the reward is applied after the ad ends, when
  // the caller's reference may be gone. Its amounts and limits are therefore those of the moment
  // the button was pressed.
  ShowRewardAd(
      kSpeedUpScenes, position, Guarded([this, index, info] {
        PreferenceStore &prefs = Prefs();
        const std::string speedUp =
            OrderKey(info, DataNames::Data_CashOutItemSpeedUpTime);
        if (index == 1) {
          // The first button pays after a single ad, and its stamp records when that happened.
          AddToInt(speedUp, info.three_stageButton_1_AddSpeedUpTime);
          StoreStamp(
              OrderKey(
                  info,
                  DataNames::Data_CashOutItemThree_stageButton_1_EnterStamp),
              Now());
        } else {
          const std::string countKey = OrderKey(
              info,
              DataNames::Data_CashOutItemThree_stageButton_2_VideoCurrentCount);
          // The count is read from the store and not from the captured record, which dates from
          // before the ad. With a total of 3, the first two ads store 1 and 2; the third adds the
          // speed-up time, sets the stamp and stores 0 for the next round.
          int count = AddedCount(prefs.GetInt(countKey), 1);
          if (count >= info.three_stageButton_2_VideoTotalCount) {
            AddToInt(speedUp, info.three_stageButton_2_AddSpeedUpTime);
            StoreStamp(
                OrderKey(
                    info,
                    DataNames::Data_CashOutItemThree_stageButton_2_EnterStamp),
                Now());
            count = 0;
          }
          prefs.SetInt(countKey, count);
        }
        CheckCashOutItemStage(info);
        Data().UpdateCashOutItemInfo(info.currencyName, info.index, false);
      }),
      nullptr, nullptr);
}

// Ends the newcomer period once its time is over. The stored flag makes this happen once: later
// calls leave at the first test, and calls before the time is up leave at the second.
void CashOutManager::CheckIsNewbieHour() {
  DataManager &data = Data();
  if (data.IsEnterPayPalCashOutView())
    return;
  if (data.CurrentTimestamp() - data.EnterFirstTime() <
      data.TimeLeftViewValidTime())
    return;
  PreferenceStore &prefs = Prefs();
  prefs.SetInt(DataNames::Data_IsEnterPayPalCashOutView, 1);
  const double balance = data.GetCashByCurrencyName(kPayPal);
  // Zero makes no order, and a balance that already covers the first order is left for the normal
  // way. If the first order costs 50, a balance of 30 becomes a special order of 30, while a
  // balance of 50 makes none.
  if (balance > 0 && balance < FirstOrderAmount(kPayPal)) {
    // Too little for any order: the whole balance becomes the special order,
    // already in One.
    const std::string prefix = Key(kPayPal, kSpecialItemName);
    prefs.SetInt(Key(prefix, DataNames::Data_CashOutStageIndex), 1);
    StoreStamp(Key(prefix, DataNames::Data_CashOutStageEnterTime), Now());
    prefs.SetFloat(DataNames::Data_FirstCashOutPayPalAmount,
                   static_cast<float>(balance));
    if (CashRewardService *service = GetCashRewardService()) {
      const std::string email = StoredEmail(kPayPal);
      service->ReviewAll(email, email, kPayPal, nullptr, nullptr);
    }
    data.UpdateCurrencyCash(kPayPal);
  }
  // Runs in both cases, so that the cached special order matches the store whether or not one was
  // just created.
  data.UpdateSpecialPayPalItemInfo();
}

void CashOutManager::OpenCashOutEmailView(std::string_view currencyName,
                                          int index) {
  Open(WindowNames::CashOutEmailView, LayerNames::InfoLayer,
       {std::string(currencyName), index});
}

// Returns 0 when the address was saved, 1 when it is empty and 2 when the two entries differ; on 1
// and 2 nothing is stored and the window stays open. 0 says nothing about the order, which may
// still fail on its balance.
int CashOutManager::CashOutEmailViewRedeemBtnEvent(
    std::string_view currencyName, std::string_view email1,
    std::string_view email2, int index) {
  if (email1.empty())
    return 1;
  if (email1 != email2)
    return 2;
  // The address and its cached copy are both updated before the order is tried again, since that
  // attempt looks the address up and would open this window once more if it found none.
  Prefs().SetString(Key(currencyName, DataNames::Data_CashOutEmail), email1);
  Data().UpdateCashOutEmailInfo(currencyName, false);
  Close(WindowNames::CashOutEmailView);
  // A negative index means that no order is waiting for the address, so the PayPal screen opens;
  // otherwise the interrupted order goes on.
  if (index < 0) {
    OpenCashOutView(kPayPal);
  } else {
    CashOutItemEnterOne_stage(currencyName, index);
  }
  return 0;
}

void CashOutManager::OpenBTCEmailView(std::string_view currencyName,
                                      int index) {
  Open(WindowNames::BTCEmailView, LayerNames::InfoLayer,
       {std::string(currencyName), index});
}

// Takes the value of the first matching condition, and returns 0 if the item has none.
int CashOutManager::Get_Show_ad_number(std::string_view currencyName,
                                       int index) {
  const RewardItem item = Data().GetRdmItemByIndex(currencyName, index);
  for (const RewardCondition &condition : item.conditions)
    if (condition.name == "show_ad_number")
      return condition.value;
  return 0;
}

// Uses the same comparison as the methods that start an order, so a button enabled by this result
// will not be turned down for its balance unless the balance changes in between.
bool CashOutManager::IsCashOutCurrency(std::string_view currencyName,
                                       int index) {
  DataManager &data = Data();
  return data.GetCashByCurrencyName(currencyName) >=
         data.GetRdmItemByIndex(currencyName, index).value;
}

void CashOutManager::SwitchIsSkipAd() { Data().SwitchIsSkipAd(); }

void CashOutManager::AddIntervalDays() { Data().AddIntervalDays(); }

void CashOutManager::TestNewbieView() {
  Open(WindowNames::CashOutNewbieView, LayerNames::TipLayer);
}

void CashOutManager::TestSeeAd() {
  ShowRewardAd(
      "Demo", "Buy", [] { Toast("看完广告回调"); },
      [] { Toast("看完广告失败回调"); }, [] { Toast("没有广告回调"); });
}

void CashOutManager::TestOpenReceiveView(int index) {
  struct Pair {
    std::string_view currency;
    std::string_view event;
  };
  static constexpr Pair kPairs[] = {{kPayPal, CashOutEvent::TestPP},
                                    {kAmazon, CashOutEvent::TestAM},
                                    {kDiamond, CashOutEvent::TestDA},
                                    {kIPhone12, CashOutEvent::Testip},
                                    {kBTC, CashOutEvent::TestBT}};
  // Indexes 0 to 4 pick a row of the table, so 2 tests the diamond popup; anything else is
  // ignored.
  if (index < 0 || index >= static_cast<int>(std::size(kPairs)))
    return;
  const Pair pair = kPairs[index];
  const std::string what =
      std::string(pair.currency) + " " + std::string(pair.event);
  OpenReceiveView(
      pair.currency, pair.event,
      [what] { Log::Info("Test receive view taken: " + what); },
      [what] { Log::Info("Test receive view declined: " + what); });
}

void CashOutManager::TestSmallRewards() {
  Random &random = GameContext::RandomOrFresh();
  const Vec2 point = random.InsideUnitCircle();
  // The point lies within a circle of radius 1 and is scaled to 500 units around the origin, so
  // (0.6, -0.8) starts the burst at (300, -400).
  OpenSmallRewards(kPayPal, CashOutEvent::TestPP,
                   Vec3{point.x * 500, point.y * 500, 0});
}

// --- Rewards ---

void CashOutManager::PayPalNewbieHint() {
  // The flag is stored and then its cached copy refreshed, so the next reward finds it set and
  // shows no hint. DiamondNewbieHint works the same way with its own flag.
  DataManager &data = Data();
  if (data.IsPassCashOutNewbie())
    return;
  Open(WindowNames::CashOutNewbieView, LayerNames::TipLayer);
  Prefs().SetInt(DataNames::Data_PassCashOutNewbie, 1);
  data.UpdateIsPassCashOutNewbie();
}

void CashOutManager::DiamondNewbieHint() {
  DataManager &data = Data();
  if (data.IsPassDiamondNewbie())
    return;
  Open(WindowNames::DiamondNewbieView, LayerNames::TipLayer);
  Prefs().SetInt(DataNames::Data_PassDiamondNewbie, 1);
  data.UpdateIsPassDiamondNewbie();
}

// Picks the popup for the currency and folds both callbacks into one delegate that receives taken
// or not taken. An unknown currency returns at once, and neither callback runs.
void CashOutManager::OpenReceiveView(std::string_view currencyName,
                                     std::string_view eventName,
                                     Callback successCallback,
                                     Callback failCallback) {
  std::string_view window;
  if (currencyName == kPayPal || currencyName == kAmazon ||
      currencyName == kBTC) {
    window = WindowNames::ReceiveView;
  } else if (currencyName == kDiamond) {
    window = WindowNames::DiamondReceiveView;
  } else if (currencyName == kIPhone12) {
    window = WindowNames::PrizeReceiveView;
  } else {
    return;
  }
  Callback success = std::move(successCallback);
  if (currencyName == kPayPal || currencyName == kDiamond) {
    // The caller hears first, then the wallet's hint shows (once per install).
    const bool payPal = currencyName == kPayPal;
    // The caller's callback runs even if this controller has been destroyed meanwhile; only the
    // hint, which needs the controller, depends on the life test.
    success = [this, caller = std::move(success), payPal, life = Life()] {
      if (caller)
        caller();
      if (!life.Alive())
        return;
      if (payPal) {
        PayPalNewbieHint();
      } else {
        DiamondNewbieHint();
      }
    };
  }
  WindowDelegate outcome{[success = std::move(success),
                          fail = std::move(failCallback)](bool taken) {
    if (taken) {
      if (success)
        success();
    } else if (fail) {
      fail();
    }
  }};
  // The window manager drops an open of a popup that is still showing another
  // reward, arguments and all; the opener still hears that nothing was taken,
  // so whatever waits on the answer (a boost after its video) goes on.
  if (CashOutUIManager *ui = Ui(); ui && ui->ViewIsActive(window)) {
    Log::Info(FormatIndexed(
        "CashOutManager: {0} {1} not shown: the popup shows another reward",
        {currencyName, eventName}));
    outcome.Invoke(false);
    return;
  }
  PlayEffect("RecvieView2");
  Open(window, LayerNames::InfoLayer,
       {std::string(currencyName), std::string(eventName), std::move(outcome)});
}

void CashOutManager::CollectCash(const CollectDecision &result) {
  Data().CollectCash(result);
}

void CashOutManager::CollectCash(std::string_view currency, double value) {
  Data().CollectCash(currency, value);
}

// Credits the amount given as cover in place of the one in the decision: if the decision says 5
// and cover is 10, then 10 is collected. The rest of the decision is kept, including its currency,
// which may differ from the one asked for.
double CashOutManager::CollectCash(std::string_view currency,
                                   std::string_view eventName, double cover) {
  DataManager &data = Data();
  CollectDecision decision =
      data.GetCanShowResultOfCollect(currency, eventName);
  decision.value = cover;
  // Collecting refreshes the decision's wallet; the currency asked for is
  // refreshed as well.
  data.CollectCash(decision);
  if (decision.currency != currency)
    data.UpdateCurrencyCash(currency);
  return cover;
}

bool CashOutManager::SubCash(std::string_view currency, double value) {
  return Data().SubCash(currency, value);
}

// A call ends in one of three ways: with ads skipped, success runs at once and the reward is given
// without an ad; with no adapter, noAd runs; otherwise the adapter takes over all three callbacks.
void CashOutManager::ShowRewardAd(std::string_view scenes,
                                  std::string_view position, Callback success,
                                  Callback fail, Callback noAd) {
  if (Data().IsSkipAd()) {
    Log::Info(" ShowRewardAd IsSkipAd:True");
    if (success)
      success();
    return;
  }
  CAdVandle *ad = CAd::instance().ad.get();
  if (!ad) {
    Log::Warning(
        "CashOutManager: no ad adapter: the rewarded ad ends without an ad");
    if (noAd)
      noAd();
    return;
  }
  ad->ShowRewardAd(std::string(scenes), std::string(position),
                   std::move(success), std::move(fail), std::move(noAd));
}

void CashOutManager::NoThanksBtnEvent(std::string_view scenes,
                                      std::string_view position, Callback) {
  if (CAdVandle *ad = CAd::instance().ad.get())
    ad->ShowAdAnyway(std::string(scenes), std::string(position), [] {});
}

void CashOutManager::OpenFlyRewardView(std::string_view currencyName,
                                       Vec3 targetPos, SpritePtr sprite,
                                       Callback callback) {
  // The window manager drops an open of a window that is still showing, and the
  // reward of a second flight would go with it: that one is credited at once.
  if (CashOutUIManager *ui = CashOutUIManager::Instance();
      ui && ui->ViewIsActive(WindowNames::FlyAwardView)) {
    if (callback)
      callback();
    return;
  }
  // The delegate's answer is ignored, because the flight is only a show: the reward is credited
  // whichever way the window reports its end.
  WindowDelegate done{[callback = std::move(callback)](bool) {
    if (callback)
      callback();
  }};
  Open(WindowNames::FlyAwardView, LayerNames::TipLayer,
       {std::string(currencyName), targetPos, std::move(sprite),
        std::move(done)});
}

// The decision is made once, at the start, and travels with the burst, so the amount credited on
// arrival is the one decided here even if a new query would give another. If it says nothing may
// be shown, there is neither burst nor credit.
void CashOutManager::OpenSmallRewards(std::string_view currencyName,
                                      std::string_view eventName,
                                      Vec3 startPos) {
  DataManager &data = Data();
  const CollectDecision decision =
      data.GetCanShowResultOfCollect(currencyName, eventName);
  if (!decision.canShow)
    return;
  Vec3 target = data.P1Pos();
  std::string_view sprite = "P1/Coin";
  // Stays empty for currencies other than PayPal, Amazon and Diamond. Their burst flies to the
  // default target with the default coin, and nothing is credited at its end.
  Callback completion;
  if (currencyName == kPayPal || currencyName == kAmazon ||
      currencyName == kDiamond) {
    if (currencyName == kAmazon) {
      target = data.P2Pos();
      sprite = "P2/Coin";
    } else if (currencyName == kDiamond) {
      target = data.P3Pos();
      sprite = "P3/Coin";
    }
    const bool payPal = currencyName == kPayPal;
    completion = Guarded([this, decision, payPal] {
      CollectCash(decision);
      if (payPal)
        PayPalNewbieHint();
    });
  }
  // The credit hangs on the completion, so without a window to run it this reward is not collected
  // either.
  if (!showSmallRewards) {
    Log::Warning(FormatIndexed(
        "CashOutManager: no small-reward window: the {0} burst is dropped",
        {eventName}));
    return;
  }
  LanguageMgr *language = LanguageMgr::Instance();
  showSmallRewards(startPos, target,
                   language ? language->GetImg(sprite) : nullptr,
                   std::move(completion));
}

// Opens the screen that belongs to the currency; an unknown one opens nothing. PayPal has
// conditions: without a stored address, or while the newcomer period lasts and the balance is
// below the first order, the time-left view opens instead.
void CashOutManager::OpenCashOutView(std::string_view currencyName) {
  DataManager &data = Data();
  const WindowArgs currency{std::string(currencyName)};
  if (currencyName == kPayPal) {
    Close(WindowNames::CashOutNewbieView);
    if (StoredEmail(kPayPal).empty()) {
      OpenTimeLeftView();
      return;
    }
    // Has to run before the flag is read below, because it sets that flag when the newcomer period
    // is over.
    CheckIsNewbieHour();
    if (!data.IsEnterPayPalCashOutView()) {
      if (data.GetCashByCurrencyName(kPayPal) < FirstOrderAmount(kPayPal)) {
        OpenTimeLeftView();
        return;
      }
      // The balance reaches the first order before the period has ended, so the period is closed
      // early. With a first order of 50, a balance of 50 gets here, while 49 still sees the
      // time-left view.
      Prefs().SetInt(DataNames::Data_IsEnterPayPalCashOutView, 1);
      data.UpdateSpecialPayPalItemInfo();
    } else if (data.IsSpecialPayPalItem()) {
      // The special order is checked before the screen opens, so one whose time has run out is
      // dealt with first and not shown as still running.
      CheckCashOutItemStage(data.SpecialPayPalItemInfo());
    }
    Open(WindowNames::CashOutView, LayerNames::NormalLayer, currency);
    Close(WindowNames::TimeLeftView);
  } else if (currencyName == kAmazon) {
    Open(WindowNames::CashOutView, LayerNames::NormalLayer, currency);
  } else if (currencyName == kDiamond) {
    // Read before the hint is closed below, since the diamond screen is told whether the player
    // came from it.
    const bool hintShowing =
        Ui() && Ui()->ViewIsActive(WindowNames::DiamondNewbieView);
    Open(WindowNames::DiamondCashOutView, LayerNames::NormalLayer,
         {std::string(currencyName), hintShowing});
    Close(WindowNames::DiamondNewbieView);
  } else if (currencyName == kIPhone12) {
    // The free spin is brought up to date first, so that the prize screen opens with its current
    // state.
    data.UpdatePrizeFreeSpin();
    Open(WindowNames::PrizeCashOutView, LayerNames::NormalLayer, currency);
  } else if (currencyName == kBTC) {
    Open(WindowNames::BTCCashOutView, LayerNames::NormalLayer, currency);
  }
}

void CashOutManager::OpenTimeLeftView() {
  Open(WindowNames::TimeLeftView, LayerNames::NormalLayer);
}

} // namespace bs
