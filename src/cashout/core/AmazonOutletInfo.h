#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cashout/core/CashOutItemInfo.h"
#include "platform/engine/Clock.h"

namespace bs {

// The Amazon outlet: a weekly sale of the Amazon orders past the four of the wallet screen. One
// shared record, created by whichever part of the layer needs it first.
//
// The outlet exists only with at least `_stratIndex` + `_itemCount` (12) Amazon orders. With
// fewer, `Count` is 0 and there is no outlet: with 5 to 11 orders there would be rows without
// orders behind them, so that case counts as no outlet too.
//
// Outlet stages: 0 for sale, 1 ads to watch, 2 pending for 72 hours, 3 waiting for 30 days,
// 4 ready to claim; claiming (stage 5) pays the amount back and puts the item up for sale again.
//
// Stored as JSON under `key` while the outlet exists, date-times as local "YYYY-MM-DDTHH:MM:SS".
// A stored record that cannot be read, holds another number of items or a stage outside 0..4
// gives way to a fresh outlet, with one diagnostic line; nothing else of the save is touched.
class AmazonOutletInfo {
 public:
  static constexpr std::string_view key = "AmazonOutletInfo";
  static constexpr int kTwoStageHours = 72;
  static constexpr int kThreeStageDays = 30;

  // The Amazon orders of the wallet, in order; the data store installs it. Until it does, the
  // wallet has none.
  static inline std::function<std::vector<CashOutItemInfo>()> amazonOrders;

  // The shared record, or nullptr before anything asked for it.
  static AmazonOutletInfo* Am_Info();
  // The shared record, created from the current Amazon orders if there is none yet.
  static AmazonOutletInfo& Ensure();
  // Forgets the shared record; the next Ensure builds a fresh one.
  static void Reset();

  // Reads the stored record when there is a valid one, else copies orders 4 to 11.
  explicit AmazonOutletInfo(const std::vector<CashOutItemInfo>& orders);

  int _stratIndex = 4;  // first Amazon order the outlet sells
  int _itemCount = 8;   // outlet items
  std::vector<CashOutItemInfo> cashOutItemInfos;
  LocalDateTime TimeLeft;  // end of the current sale week
  int Count = 0;           // Amazon orders minus 4; 0: there is no outlet

  // Monday 00:00 of the current local week (a Sunday belongs to the week that began six days
  // before it), counted in calendar days so a daylight-saving change does not move it.
  LocalDateTime WeekStartTime() const;
  // WeekStartTime + 6 days: Sunday 00:00.
  LocalDateTime WeekEndTime() const;

  // Stores the record, only while the outlet exists.
  void Save();
  // Moves item `index` on by `stage`; see the class comment for what each new stage starts.
  void AddStage(int index, int stage);
  // `count` more ads for every item in stage 1; an item that reaches its target moves on.
  void AddAdCount(int count);
  // Moves the pending (stage 2) or the waiting (stage 3) end of every such item.
  void ReduceTwoStageTime(int hours);
  void ReduceThreeStageTime(int days);

  // Seconds from now until `when` (local), negative once it has passed.
  static int64_t SecondsUntil(const LocalDateTime& when);
  // Seconds left in the sale, never negative (0 on a Sunday, until Monday starts a new week). A
  // stored end that is past it starts the current week; one beyond this week's end (a clock set
  // back) comes back to it. Either change is saved.
  int64_t SaleSecondsLeft();

  // The record as stored, and back; nothing with an error text for a record that does not fit.
  std::string ToJson() const;
  static std::optional<AmazonOutletInfo> FromJson(std::string_view text, int itemCount,
                                                  std::string& error);

 private:
  AmazonOutletInfo() = default;
  static std::unique_ptr<AmazonOutletInfo>& Shared();
};

// "YYYY-MM-DDTHH:MM:SS", and back (strict, a real calendar date).
std::string FormatIsoDateTime(const LocalDateTime& dateTime);
std::optional<LocalDateTime> ParseIsoDateTime(std::string_view text);

}  // namespace bs
