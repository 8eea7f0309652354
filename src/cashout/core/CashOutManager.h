#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "cashout/core/CashOutItemInfo.h"
#include "cashout/core/CollectingDebrisItemInfo.h"
#include "cashout/core/DiamondItemInfo.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Sprite.h"
#include "platform/reward/RewardRecords.h"

namespace bs {

class CountdownChestTarget;
class MessageEntity;

// The flow controller of the reward layer, one persistent scene component.
//
// Orders: a withdrawal order is requested by sending a review to the
// cash-reward service, then climbs stages One and Two by rewarded ads watched
// within each stage's time limit; an expired stage sends it back to Zero, and
// stage Three has no exit here. The PayPal wallet opens only past a newbie gate
// (an e-mail, a waiting period, a balance of the first order's amount); a
// player whose balance is too small for any order then gets the whole balance
// as one "Special" order.
//
// Rewards: every reward of the game is a popup window opened here for a
// currency and a reward event; the service's decision for that event says
// whether and how it is handed over. Frenzy swipes throw a burst of coins
// instead.
//
// Windows are opened by name through CashOutUIManager, with these arguments (by
// position):
//   "PP_AM/ReceiveView", "Diamond/DiamondReceiveView",
//   "iPhone12/PrizeReceiveView":
//       std::string currencyName, std::string eventName, WindowDelegate (true:
//       taken)
//   "FlyAwardView": std::string currencyName, Vec3 targetPos, SpritePtr sprite,
//   WindowDelegate "PP_AM/CashOutView", "iPhone12/PrizeCashOutView",
//   "BTC/BTCCashOutView": std::string currency "Diamond/DiamondCashOutView":
//   std::string currency, bool (the Diamond hint was showing)
//   "PP_AM/CashOutEmailView", "BTC/BTCEmailView": std::string currencyName, int
//   index "iPhone12/PrizeEmailView": int index
//   "PP_AM/AmazonOutletEmailView" (opened by the outlet panel): int index (-1:
//   the address alone), AmazonOutletPanel*
// Every other window is opened with no arguments.
//
// The game reaches it through CashOutExternalManager (the routes installed in
// Awake); the ad adapter reports every paid-out rewarded video to AddAdCount
// and starts the layer with IsInitCashOut.
class CashOutManager : public Component {
public:
  using Callback = std::function<void()>;

  // Ad placements of the stage Three speed-up buttons.
  static constexpr std::string_view kSpeedUpScenes = "CashOutItemSpeedUp";
  // Item name of the PayPal order that takes a balance too small for any other
  // order.
  static constexpr std::string_view kSpecialItemName = "Special";
  // The shared Amazon announcement state: 0 none yet, 1 super sale, 2 Prime
  // Day.
  static constexpr std::string_view kIsAmazonPrimeDayPanel =
      "IsAmazonPrimeDayPanel";
  static constexpr std::string_view kOpenEvaluationView = "OpenEvaluationView";

  static CashOutManager *instance;
  static CashOutManager *Instance() { return instance; }

  // Starts a coin burst from startPos to endPos (local positions of the
  // small-reward window) showing `sprite`; cb runs once when its last coin
  // lands. The small-reward window installs it while it exists; without it a
  // burst is dropped with a diagnostic and nothing is credited.
  static inline std::function<void(Vec3 startPos, Vec3 endPos, SpritePtr sprite,
                                   Callback cb)>
      showSmallRewards;

  ~CashOutManager() override;

  // --- Life cycle and orders ---

  // Once, when the layer starts: counts online time now and every second from
  // then on.
  void IsInitCashOut();
  // One rewarded video that paid out: counts for the PayPal and Amazon orders,
  // the puzzle tasks and the Amazon outlet. Nothing while the layer is closed.
  void AddAdCount();
  void AddAdCountByCurrencyName(std::string_view currencyName);
  // Moves an order on when its stage's target is reached, or back to Zero when
  // the stage's time ran out (the Special order disappears instead).
  void CheckCashOutItemStage(const CashOutItemInfo &cashOutItemInfo);
  // Requests the order: false, with nothing changed, when the balance is below
  // its amount or an address form has to be filled first.
  bool CashOutItemEnterOne_stage(std::string_view currencyName, int index);
  // Sends the review of an order without touching its stage: false when the
  // balance is below the item's value. `accepted` runs once the service has
  // taken the review (and the amount); a refused review runs nothing.
  // `emailIfNone` pays to when the currency has no stored address.
  bool CashOut_SendReviewByItem(std::string_view currencyName, int index,
                                Callback accepted = {},
                                std::string_view emailIfNone = {});
  // Speed-up buttons 1 and 2 of stage Three; any other index does nothing.
  void
  CashOutItemThree_stageButtonEvent(int index,
                                    const CashOutItemInfo &cashOutItemInfo);
  void CheckIsNewbieHour();
  void OpenCashOutEmailView(std::string_view currencyName, int index);
  // 0: stored and the flow goes on; 1: the first address is empty; 2: the two
  // differ. An index below 0 opens the PayPal wallet afterwards, any other
  // requests that order.
  int CashOutEmailViewRedeemBtnEvent(std::string_view currencyName,
                                     std::string_view email1,
                                     std::string_view email2, int index);
  void OpenBTCEmailView(std::string_view currencyName, int index);
  // The item's "show_ad_number" condition, 0 when it has none.
  int Get_Show_ad_number(std::string_view currencyName, int index);
  // The balance covers the item.
  bool IsCashOutCurrency(std::string_view currencyName, int index);
  void SwitchIsSkipAd();
  void AddIntervalDays();

  // Test operations; nothing in the game calls them.
  void TestNewbieView();
  void TestSeeAd();
  // 0 PayPal, 1 Amazon, 2 Diamond, 3 iPhone12, 4 BTC, each with its test event.
  void TestOpenReceiveView(int index);
  void TestSmallRewards();

  // --- Rewards ---

  // Opens the currency's reward popup for the event; the popup's outcome runs
  // successCallback (taken) or failCallback. A popup that does not show (the
  // service refuses the offer, or the popup is showing another reward) runs
  // failCallback at once. The first PayPal and Diamond rewards also open their
  // wallet's hint.
  void OpenReceiveView(std::string_view currencyName,
                       std::string_view eventName,
                       Callback successCallback = {},
                       Callback failCallback = {});
  void CollectCash(const CollectDecision &result);
  void CollectCash(std::string_view currency, double value);
  // Collects the event's reward with its amount replaced by `cover`; returns
  // `cover`.
  double CollectCash(std::string_view currency, std::string_view eventName,
                     double cover);
  bool SubCash(std::string_view currency, double value);
  // Every rewarded video of the layer; with the test switch on, success at once
  // without an ad.
  void ShowRewardAd(std::string_view scenes, std::string_view position,
                    Callback success, Callback fail, Callback noAd);
  // The interstitial of a declined reward. `cb` is not used.
  void NoThanksBtnEvent(std::string_view scenes, std::string_view position,
                        Callback cb);
  void OpenFlyRewardView(std::string_view currencyName, Vec3 targetPos,
                         SpritePtr sprite, Callback callback);
  // A frenzy coin burst to the wallet, credited when its last coin lands; never
  // a popup.
  void OpenSmallRewards(std::string_view currencyName,
                        std::string_view eventName, Vec3 startPos);
  // The wallet's screen; the PayPal wallet only past its newbie gate.
  void OpenCashOutView(std::string_view currencyName);
  void OpenTimeLeftView();

  // --- Feature actions the flows above rely on ---

  // The daily sign-in screen, refreshed first.
  void OpenSignInView();
  // Today's sign-in reward (PayPal, "SignPP"); counted once the popup pays.
  void ClaimSignInAward();
  // One more second online.
  void AddSignInOnlineTimeHasPassed();
  // The next online-time reward (Amazon, "OnlineAM"); counted once the popup
  // pays.
  void ClaimSignInOlineAward();
  // The three-day missions of the PayPal or the BTC variant; other currencies
  // open nothing.
  void OpenDayMissionView(std::string_view currencyName);
  // The missions' reward once every mission of the three days is done.
  void DayMissionWithdrawBtnEvent(std::string_view currencyName,
                                  std::string_view eventName);
  // One more swipe (0), double boost (1) or auto boost (2) for today's
  // missions.
  void AddDayMissionProgress(int i);
  void OpenPrizeEmailView(int index);
  // The prize wheel: a segment drawn uniformly from the eight.
  int RandomPrizeLuckSpinAward();
  // Today's free spin at once, every further spin of the day after a rewarded
  // ad; a skipped or missing ad runs the matching fail callback only.
  void PrizeLuckSpinBtnEvent(Callback successCallback, Callback failCallback1,
                             Callback fail2Callback2);
  // The segment's reward popup: PayPal, Amazon, or prize points for a device.
  void GetPrizeSpinAward(int index);
  // A bubble kind that none of `indexs` shows, uniformly; -1 when every kind
  // is taken.
  int RandomAwardOfPrizeBubble(const std::vector<int> &indexs);
  // The popped bubble's reward popup: PayPal (0), Amazon (1) or prize points.
  void GetAwardOfPrizeBubble(int index);
  // The prize address form's answers in field order: the position of the first
  // missing or empty one, or -1 once all are stored and the order requested.
  int CheckPrizeEmail(const std::vector<std::string> &test, int index);
  // Starts the prize order at `index` with the stored address; the balance was
  // checked before the form opened.
  void PrizeItemEnterOne_stage(int index);
  // One more counted task of `type` for every redeemed puzzle item still within
  // its time.
  void AddCollectingDebrisTaskProgress(int type);
  // A redeemed puzzle item whose time ran out before its task was done loses
  // every piece.
  void CheckCollectingDebrisTwo_stage(
      const CollectingDebrisItemInfo &collectingDebrisItemInfo);

  // --- Puzzle collection ---

  // The puzzle screen.
  void OpenCollectingDebrisView();
  // The item's cooldown since its last piece is over.
  bool CheckCollectingDebrisClaimBtn(
      const CollectingDebrisItemInfo &collectingDebrisItemInfo);
  // One piece for a watched rewarded video; a skipped video or none gives
  // nothing. successCallback runs once the piece is stored.
  void CollectingDebrisADBuyBtnEvent(
      const CollectingDebrisItemInfo &collectingDebrisItemInfo,
      Callback successCallback);
  // One piece for the item's diamond price; nothing when the balance is short.
  void CollectingDebrisDiamondBuyBtnEvent(
      const CollectingDebrisItemInfo &collectingDebrisItemInfo,
      Callback successCallback);
  // A complete item redeemed with a player ID starts its task; an empty ID
  // does nothing. The ID goes nowhere.
  void CollectingDebrisRedeemBtnEvent(
      const CollectingDebrisItemInfo &collectingDebrisItemInfo,
      std::string_view palyerID);
  // A finished task's item taken: only what the row shows changes.
  void CollectingDebrisGetBtnEvent(
      const CollectingDebrisItemInfo &collectingDebrisItemInfo);

  // --- Countdown chest ---

  // True from a press on the chest until its reward flow ends; the offer's time stands still
  // meanwhile.
  bool isPauseCountdownChest = false;

  // The chest's reward: the first chest ever is the free one, later ones go through a rewarded
  // ad first when the tuning table asks for it. Taken, the chest goes and the next award is due.
  void GetCountdownChestAward();
  // Registers the chest button on `obj` and hides it until its first offer.
  void SetCountdownChest(Node *obj);
  // Every frame, after the clock refresh: an offer comes after every CD time of play without
  // one and goes when its own time runs out; `deltaTime` is the frame's game time.
  void UpdateCountdownChest(double deltaTime);

  // --- Diamond orders ---

  // The redeem button of a diamond order: the button sound, then the request
  // when an account ID was typed.
  void DiamondCashOutItemRedeemBtnEvent(const DiamondItemInfo &diamondItemInfo,
                                        std::string_view id);
  // Requests the order for the game account `id`: false, with nothing changed,
  // when the Diamond balance is below its amount.
  bool DiamondCashOutItemEnterOne_stage(const DiamondItemInfo &diamondItemInfo,
                                        std::string_view id);
  // A requested order moves on once its ads are counted, or back to the start
  // when its time ran out. No flow counts ads for diamond orders.
  void CheckDiamondCashOutItemStage(const DiamondItemInfo &diamondItemInfo);

protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

public:
  // The rating view's confirm button: four or five stars open the store page.
  void EvaluationViewConfirmBtn(int starCount);

private:
  void Forget();
  void InstallRoutes();
  // Opens the rating view; the prompt counts against the installation's three
  // only when the view really shows.
  void OpenEvaluationView(const MessageEntity *msgEntity);
  // Stores the order's new stage, started now with no ads counted, and rebuilds
  // the record.
  void EnterStage(const CashOutItemInfo &info, int stage);
  void ExpireStage(const CashOutItemInfo &info);
  void SendReview(std::string_view currencyName, const RewardItem &item,
                  Callback accepted = {}, std::string_view emailIfNone = {});
  void PayPalNewbieHint();
  void DiamondNewbieHint();
  // Stores one more piece with its cooldown restarted, completing the item at
  // its target.
  void TakePuzzlePiece(const CollectingDebrisItemInfo &info,
                       const Callback &successCallback);
  // Runs `fn` only while this controller exists.
  Callback Guarded(Callback fn);

  // The registered chest while its object exists.
  CountdownChestTarget *CountdownChest() const;
  // Both chest times back to full.
  void ResetCountdownChestTimes();
  // A chest's reward taken: the chest goes and the award after chest `index` is due.
  void CountdownChestTaken(int index);

  Scheduler::Handle onlineTimer_;
  NodeRef countdownChestBtn;
};

} // namespace bs
