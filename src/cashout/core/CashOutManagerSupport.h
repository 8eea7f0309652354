#pragma once

// Small steps the sources of CashOutManager share: stored keys, the clock, sounds, toasts and
// the window manager. Only CashOutManager's own sources include this.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "cashout/core/CashOutUIManager.h"
#include "cashout/core/DataManager.h"
#include "cashout/core/DataNames.h"
#include "cashout/core/WindowDelegate.h"
#include "framework/MusicUtil.h"
#include "framework/TipsView.h"
#include "framework/Tool.h"
#include "platform/engine/Log.h"
#include "platform/store/PreferenceStore.h"

namespace bs::cashout_manager {

using cashout::DataManager;

constexpr std::string_view kPayPal = DataManager::P1Name;
constexpr std::string_view kAmazon = DataManager::P2Name;
constexpr std::string_view kDiamond = DataManager::P3Name;
constexpr std::string_view kIPhone12 = DataManager::P4Name;
constexpr std::string_view kBTC = DataManager::P5Name;

inline DataManager &Data() { return *DataManager::Instance(); }

inline std::string Key(std::string_view a, std::string_view b) {
  return std::string(a) + std::string(b);
}
inline std::string Key(std::string_view a, std::string_view b, std::string_view c) {
  return std::string(a) + std::string(b) + std::string(c);
}
// Order keys: currency + item name + suffix.
inline std::string OrderKey(const CashOutItemInfo &info, std::string_view suffix) {
  return Key(info.currencyName, info.itemName, suffix);
}

inline std::int64_t Now() { return Tool::GetStamp(); }

inline void StoreStamp(std::string_view key, std::int64_t unixSeconds) {
  DataManager::StoreStamp(key, unixSeconds);
}

// The stored count plus `amount`, kept within the counts the game keeps.
inline int AddedCount(int stored, int amount) {
  const std::int64_t sum = std::int64_t{stored} + amount;
  return static_cast<int>(std::clamp<std::int64_t>(sum, 0, DataManager::kMaxStoredCount));
}

inline void AddToInt(std::string_view key, int amount) {
  // Read at the border like every stored count: a bad one is reported and starts at 0.
  Prefs().SetInt(key, AddedCount(Data().StoredInt(key), amount));
}

inline std::string StoredEmail(std::string_view currencyName) {
  return Prefs().GetString(Key(currencyName, DataNames::Data_CashOutEmail));
}

inline void PlayEffect(std::string_view clip) {
  if (MusicUtil *music = MusicUtil::Instance())
    music->PlayEffectMusic(clip, false);
}

inline void Toast(std::string_view text) {
  if (TipsView *tips = TipsView::Instance())
    tips->OpenTipsView(text);
}

inline CashOutUIManager *Ui() { return CashOutUIManager::Instance(); }

inline void Open(std::string_view window, std::string_view layer,
          const WindowArgs &args = {}) {
  if (CashOutUIManager *ui = Ui()) {
    ui->OpenWindow(window, layer, args);
  } else {
    Log::Warning(FormatIndexed(
        "CashOutManager: \"{0}\" not opened: no window manager", {window}));
  }
}

inline void Close(std::string_view window) {
  if (CashOutUIManager *ui = Ui())
    ui->CloseWindow(window);
}

// The amount of the first order of the currency, 0 when it has none.
inline double FirstOrderAmount(std::string_view currencyName) {
  const auto &orders = Data().GetCashOutItemInfosByCurrencyName(currencyName);
  return orders.empty() ? 0 : orders.front().amount;
}

} // namespace bs::cashout_manager
