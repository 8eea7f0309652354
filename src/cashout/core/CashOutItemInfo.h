#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Clock.h"

namespace bs {

// One withdrawal order with its stage data: a snapshot built from the service's item, the tuning
// table and the stored progress under currency + item name + key. Every change goes to the
// store and the record is rebuilt, so copies never go stale silently.
struct CashOutItemInfo {
  std::string currencyName;
  std::string itemName;     // the service item's name; "Special" for the special PayPal order
  int index = 0;            // position in the currency's order list
  int currentStage = 0;     // 0 Zero, 1 One, 2 Two, 3 Three, 4 Four
  std::int64_t enterStageStamp = 0;  // Unix seconds the current stage began
  int taskStageVideosCount = 0;
  double amount = 0;
  int one_stageTarget = 1;  // rewarded ads of stage One ("show_ad_number")
  int one_stageValidTime = 86400;
  int two_stageTarget = 0;
  int two_stageValidTime = 0;
  LocalDateTime two_stageTime;  // when the record was built
  int speedUpTime = 0;          // gathered in stage Three
  int three_stageValidTime = 0;
  int three_stageADAddSpeedUpTime = 0;
  LocalDateTime three_stageTime;  // when the record was built
  int three_stageButtonCD = 0;
  bool three_stageButton_1_Standby = false;
  std::int64_t three_stageButton_1_EnterStamp = 0;
  int three_stageButton_1_AddSpeedUpTime = 0;
  bool three_stageButton_2_Standby = false;
  std::int64_t three_stageButton_2_EnterStamp = 0;
  int three_stageButton_2_VideoCurrentCount = 0;
  int three_stageButton_2_VideoTotalCount = 3;
  int three_stageButton_2_AddSpeedUpTime = 0;

  // "currencyName: PayPal  itemName:PayPal_50 currentStage:1", for logs.
  std::string ToString() const;
};

// The withdrawal address stored for one currency; "" when none was entered.
struct CashOutEmailInfo {
  std::string currencyName;
  std::string email;
};

}  // namespace bs
