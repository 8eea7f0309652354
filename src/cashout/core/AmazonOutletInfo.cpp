/*
 * Keeps the shared outlet record, moves its items through their stages and stores it as JSON.
 * Ensure builds the record through the constructor, which takes over the stored items if FromJson
 * accepts them and otherwise copies them from the orders. AddStage changes only the record in
 * memory, while AddAdCount and the two Reduce methods save when they are done, so whoever calls
 * AddStage directly must also call Save. Dates are held as local times and go through Unix time
 * whenever seconds are added or compared.
 */
#include "cashout/core/AmazonOutletInfo.h"

#include <nlohmann/json.hpp>

#include "cashout/core/CashOutManager.h"
#include "framework/GameContext.h"
#include "framework/SingletonRegistry.h"
#include "framework/Tool.h"
#include "platform/engine/Log.h"
#include "platform/store/PreferenceStore.h"

namespace bs {
namespace {

using nlohmann::json;

constexpr int64_t kDay = 86400;

LocalDateTime LocalNow() { return Tool::ConverIntDataTime(Tool::GetStamp()); }

// Prefers the game's clock, so that a game running on a clock of its own converts with that one;
// the system clock serves only while there is none.
int64_t ToUnix(const LocalDateTime& local) {
  if (const Clock* clock = GameContext::clock()) return clock->FromLocal(local);
  return SystemClock().FromLocal(local);
}

// Adds elapsed seconds in Unix time, not on the calendar fields, so the local hour can shift when
// the span crosses a daylight-saving change.
LocalDateTime AddSeconds(const LocalDateTime& local, int64_t seconds) {
  return Tool::ConverIntDataTime(ToUnix(local) + seconds);
}

// --- The stored form of one item ---

json ItemJson(const CashOutItemInfo& i) {
  // These names must match the ones in ReadItem. It requires each of them, so a member renamed or
  // added on one side only makes stored records unreadable.
  return json{{"currencyName", i.currencyName},
              {"itemName", i.itemName},
              {"index", i.index},
              {"currentStage", i.currentStage},
              {"enterStageStamp", i.enterStageStamp},
              {"taskStageVideosCount", i.taskStageVideosCount},
              {"amount", i.amount},
              {"one_stageTarget", i.one_stageTarget},
              {"one_stageValidTime", i.one_stageValidTime},
              {"two_stageTarget", i.two_stageTarget},
              {"two_stageValidTime", i.two_stageValidTime},
              {"two_stageTime", FormatIsoDateTime(i.two_stageTime)},
              {"speedUpTime", i.speedUpTime},
              {"three_stageValidTime", i.three_stageValidTime},
              {"three_stageADAddSpeedUpTime", i.three_stageADAddSpeedUpTime},
              {"three_stageTime", FormatIsoDateTime(i.three_stageTime)},
              {"three_stageButtonCD", i.three_stageButtonCD},
              {"three_stageButton_1_Standby", i.three_stageButton_1_Standby},
              {"three_stageButton_1_EnterStamp", i.three_stageButton_1_EnterStamp},
              {"three_stageButton_1_AddSpeedUpTime", i.three_stageButton_1_AddSpeedUpTime},
              {"three_stageButton_2_Standby", i.three_stageButton_2_Standby},
              {"three_stageButton_2_EnterStamp", i.three_stageButton_2_EnterStamp},
              {"three_stageButton_2_VideoCurrentCount", i.three_stageButton_2_VideoCurrentCount},
              {"three_stageButton_2_VideoTotalCount", i.three_stageButton_2_VideoTotalCount},
              {"three_stageButton_2_AddSpeedUpTime", i.three_stageButton_2_AddSpeedUpTime}};
}

// Reads member `name` of `object` into `out`; false (with `error` set) when it is missing or of
// another type.
class Reader {
 public:
  // Holds references to the object and the error text, so both must outlive the reader. `where`
  // goes in front of each message, as in: item 3: "amount" is not a number.
  Reader(const json& object, std::string where, std::string& error)
      : object_(object), where_(std::move(where)), error_(error) {}

  bool Int(const char* name, int& out) {
    const json* v = Member(name);
    if (!v || !v->is_number_integer()) return Fail(name, "a whole number");
    // Read as 64 bits first, so that 3000000000 is refused instead of being cut down to an int. A
    // value written as 1.0 is refused too, since JSON holds it as a floating-point number.
    const auto value = v->get<int64_t>();
    if (value < INT32_MIN || value > INT32_MAX) return Fail(name, "a whole number");
    out = static_cast<int>(value);
    return true;
  }
  bool Int(const char* name, int64_t& out) {
    const json* v = Member(name);
    if (!v || !v->is_number_integer()) return Fail(name, "a whole number");
    out = v->get<int64_t>();
    return true;
  }
  bool Number(const char* name, double& out) {
    const json* v = Member(name);
    // Whole numbers pass as well: an amount stored as 5 is read as 5.0.
    if (!v || !v->is_number()) return Fail(name, "a number");
    out = v->get<double>();
    return true;
  }
  bool Bool(const char* name, bool& out) {
    const json* v = Member(name);
    if (!v || !v->is_boolean()) return Fail(name, "true or false");
    out = v->get<bool>();
    return true;
  }
  bool String(const char* name, std::string& out) {
    const json* v = Member(name);
    if (!v || !v->is_string()) return Fail(name, "a text");
    out = v->get<std::string>();
    return true;
  }
  bool DateTime(const char* name, LocalDateTime& out) {
    const json* v = Member(name);
    // The type is tested before get, which would throw on a value that is not a string.
    const std::optional<LocalDateTime> parsed =
        v && v->is_string() ? ParseIsoDateTime(v->get<std::string>()) : std::nullopt;
    if (!parsed) return Fail(name, "a date-time \"YYYY-MM-DDTHH:MM:SS\"");
    out = *parsed;
    return true;
  }

 private:
  const json* Member(const char* name) const {
    const auto it = object_.find(name);
    return it == object_.end() ? nullptr : &*it;
  }
  // Returns false so that a reading method can fail in one statement. A missing member and one of
  // the wrong type give the same message.
  bool Fail(const char* name, const char* what) {
    error_ = where_ + "\"" + name + "\" is not " + what;
    return false;
  }

  const json& object_;
  std::string where_;
  std::string& error_;
};

// The chain of && stops at the first bad member, so `error` names that one. `i` may then be partly
// filled and must be thrown away, as FromJson does.
bool ReadItem(const json& object, int position, CashOutItemInfo& i, std::string& error) {
  if (!object.is_object()) {
    error = "item " + std::to_string(position) + " is not an object";
    return false;
  }
  Reader r(object, "item " + std::to_string(position) + ": ", error);
  return r.String("currencyName", i.currencyName) && r.String("itemName", i.itemName) &&
         r.Int("index", i.index) && r.Int("currentStage", i.currentStage) &&
         r.Int("enterStageStamp", i.enterStageStamp) &&
         r.Int("taskStageVideosCount", i.taskStageVideosCount) && r.Number("amount", i.amount) &&
         r.Int("one_stageTarget", i.one_stageTarget) &&
         r.Int("one_stageValidTime", i.one_stageValidTime) &&
         r.Int("two_stageTarget", i.two_stageTarget) &&
         r.Int("two_stageValidTime", i.two_stageValidTime) &&
         r.DateTime("two_stageTime", i.two_stageTime) && r.Int("speedUpTime", i.speedUpTime) &&
         r.Int("three_stageValidTime", i.three_stageValidTime) &&
         r.Int("three_stageADAddSpeedUpTime", i.three_stageADAddSpeedUpTime) &&
         r.DateTime("three_stageTime", i.three_stageTime) &&
         r.Int("three_stageButtonCD", i.three_stageButtonCD) &&
         r.Bool("three_stageButton_1_Standby", i.three_stageButton_1_Standby) &&
         r.Int("three_stageButton_1_EnterStamp", i.three_stageButton_1_EnterStamp) &&
         r.Int("three_stageButton_1_AddSpeedUpTime", i.three_stageButton_1_AddSpeedUpTime) &&
         r.Bool("three_stageButton_2_Standby", i.three_stageButton_2_Standby) &&
         r.Int("three_stageButton_2_EnterStamp", i.three_stageButton_2_EnterStamp) &&
         r.Int("three_stageButton_2_VideoCurrentCount",
               i.three_stageButton_2_VideoCurrentCount) &&
         r.Int("three_stageButton_2_VideoTotalCount", i.three_stageButton_2_VideoTotalCount) &&
         r.Int("three_stageButton_2_AddSpeedUpTime", i.three_stageButton_2_AddSpeedUpTime);
}

}  // namespace

std::string FormatIsoDateTime(const LocalDateTime& dateTime) {
  std::string text = FormatDateTime(dateTime);
  // Position 10 is the separator after the ten characters of "YYYY-MM-DD".
  text[10] = 'T';
  return text;
}

std::optional<LocalDateTime> ParseIsoDateTime(std::string_view text) {
  // The length is tested first, which keeps text[10] in range. 19 is ten characters of date, one
  // separator and eight of time.
  if (text.size() != 19 || text[10] != 'T') return std::nullopt;
  std::string spaced(text);
  spaced[10] = ' ';
  return ParseDateTime(spaced);
}

// --- The shared record ---

std::unique_ptr<AmazonOutletInfo>& AmazonOutletInfo::Shared() {
  static std::unique_ptr<AmazonOutletInfo> shared;
  return shared;
}

AmazonOutletInfo* AmazonOutletInfo::Am_Info() { return Shared().get(); }

AmazonOutletInfo& AmazonOutletInfo::Ensure() {
  // The orders are read only when the record is created. Orders that arrive later change nothing
  // until Reset or a fresh game drops the record.
  if (!Shared()) {
    Shared() = std::make_unique<AmazonOutletInfo>(
        amazonOrders ? amazonOrders() : std::vector<CashOutItemInfo>{});
    // A fresh game reads the orders again.
    SingletonRegistry::Add("AmazonOutletInfo", {}, [] { Shared().reset(); });
  }
  return *Shared();
}

void AmazonOutletInfo::Reset() { Shared().reset(); }

AmazonOutletInfo::AmazonOutletInfo(const std::vector<CashOutItemInfo>& orders) {
  // 12 orders give 12 - 4 = 8, just enough; 11 give 7, which becomes 0. With 15 orders Count is
  // 11, though only eight items are sold.
  const int count = static_cast<int>(orders.size()) - _stratIndex;
  Count = count >= _itemCount ? count : 0;
  // Without an outlet the item list stays empty, and a stored record is neither read nor
  // overwritten.
  if (Count == 0) return;
  PreferenceStore& prefs = Prefs();
  if (prefs.HasKey(key)) {
    std::string error;
    if (std::optional<AmazonOutletInfo> stored =
            FromJson(prefs.GetString(key), _itemCount, error)) {
      // Only the items and the sale's end are taken over; Count keeps the value worked out from
      // the current orders.
      cashOutItemInfos = std::move(stored->cashOutItemInfos);
      TimeLeft = stored->TimeLeft;
      return;
    }
    Log::Warning("AmazonOutletInfo: the stored outlet cannot be used (" + error +
                 "): a fresh outlet starts");
  }
  // The fresh outlet is not stored here, so the old text stays in the preferences until the next
  // Save.
  TimeLeft = WeekEndTime();
  // Count is at least _itemCount here, so there are 12 orders or more and the range 4 to 11
  // exists.
  cashOutItemInfos.assign(orders.begin() + _stratIndex,
                          orders.begin() + _stratIndex + _itemCount);
}

// --- Weeks ---

LocalDateTime AmazonOutletInfo::WeekStartTime() const {
  const LocalDateTime now = LocalNow();
  // Counts whole calendar days since 1970-01-01 from local midnight. The double remainder below
  // keeps the weekday within 0 to 6 for days before that date too.
  const int64_t today = CivilSeconds({now.year, now.month, now.day, 0, 0, 0}) / kDay;
  // 1970-01-01 was a Thursday; Sunday is 0.
  const int weekday = static_cast<int>(((today + 4) % 7 + 7) % 7);
  // Days back to Monday: Sunday (0) goes back 6, Monday (1) none, Thursday (4) three.
  const int back = weekday == 0 ? 6 : weekday - 1;
  return FromCivilSeconds((today - back) * kDay);
}

LocalDateTime AmazonOutletInfo::WeekEndTime() const {
  return FromCivilSeconds(CivilSeconds(WeekStartTime()) + 6 * kDay);
}

int64_t AmazonOutletInfo::SecondsUntil(const LocalDateTime& when) {
  // `when` is converted on each call, so the result follows the clock and its current time zone.
  return ToUnix(when) - Tool::GetStamp();
}

int64_t AmazonOutletInfo::SaleSecondsLeft() {
  const LocalDateTime end = WeekEndTime();
  // On a Sunday this week's end has already passed, so the first test holds all day although
  // TimeLeft may be right. On Monday WeekEndTime jumps seven days ahead and a new sale starts.
  if (SecondsUntil(TimeLeft) < 0 || TimeLeft > end) {
    // Keeps a Sunday from storing the record again on each call.
    if (TimeLeft != end) {
      TimeLeft = end;
      Save();
    }
  }
  const int64_t left = SecondsUntil(TimeLeft);
  return left < 0 ? 0 : left;
}

// --- Changes ---

void AmazonOutletInfo::Save() {
  if (Count == 0) return;
  Prefs().SetString(key, ToJson());
}

// Does nothing for an index outside the list or a target stage outside 1 to 5. It does not check
// that ads were watched or that a waiting time is over: the caller decides when an item moves on.
void AmazonOutletInfo::AddStage(int index, int stage) {
  if (index < 0 || index >= static_cast<int>(cashOutItemInfos.size())) return;
  // Works on a copy that is written back at the end, so an unknown stage leaves the item
  // untouched.
  CashOutItemInfo info = cashOutItemInfos[index];
  CashOutManager* manager = CashOutManager::Instance();
  // Chosen by the stage the item arrives in, not the one it leaves: stage 1 moved on by 1 runs
  // case 2.
  switch (info.currentStage + stage) {
    case 1:
      // The number of ads is fixed when the item enters stage 1 and stored with it.
      info.one_stageTarget = manager ? manager->Get_Show_ad_number("Amazon", info.index) : 0;
      break;
    case 2:
      // Stores the moment the wait ends, 72 * 3600 = 259200 seconds from now, so the time goes on
      // running while the game is closed.
      info.two_stageTime = Tool::ConverIntDataTime(Tool::GetStamp() + kTwoStageHours * 3600);
      break;
    case 3:
      info.three_stageTime = Tool::ConverIntDataTime(Tool::GetStamp() + kThreeStageDays * kDay);
      break;
    case 4:
      break;
    case 5:
      // The item's money comes back to the wallet, and the item is for sale again.
      if (manager) manager->CollectCash("Amazon", "OnlineAM", info.amount);
      // The ad count is cleared, or the next round would start with the ads of this one. The stage
      // is set to 0 here because the shared step below would leave 5, which FromJson refuses.
      info.taskStageVideosCount = 0;
      info.currentStage = 0;
      cashOutItemInfos[index] = info;
      return;
    default:
      return;
  }
  info.currentStage += stage;
  cashOutItemInfos[index] = info;
}

void AmazonOutletInfo::AddAdCount(int count) {
  for (int i = 0; i < static_cast<int>(cashOutItemInfos.size()); ++i) {
    // The reference stays valid across AddStage, which overwrites the element in place and never
    // resizes the list.
    CashOutItemInfo& info = cashOutItemInfos[i];
    if (info.currentStage != 1) continue;
    // Each item in stage 1 gets the full count; it is not divided among them. With 4 of 5 ads
    // seen, 2 more make 6 and the item goes to stage 2. The new count must be in the list before
    // AddStage copies the item.
    info.taskStageVideosCount += count;
    if (info.taskStageVideosCount >= info.one_stageTarget) AddStage(i, 1);
  }
  Save();
}

// The hours are added as given: -2 brings the end two hours closer, 2 moves it two hours away. The
// cast makes the product 64 bits wide, as an int would overflow above 596523 hours.
void AmazonOutletInfo::ReduceTwoStageTime(int hours) {
  for (CashOutItemInfo& info : cashOutItemInfos)
    if (info.currentStage == 2)
      info.two_stageTime = AddSeconds(info.two_stageTime, static_cast<int64_t>(hours) * 3600);
  Save();
}

// Signed in the same way: -1 brings the end 86400 seconds closer. Items in other stages keep their
// times.
void AmazonOutletInfo::ReduceThreeStageTime(int days) {
  for (CashOutItemInfo& info : cashOutItemInfos)
    if (info.currentStage == 3)
      info.three_stageTime = AddSeconds(info.three_stageTime, static_cast<int64_t>(days) * kDay);
  Save();
}

// --- Stored form ---

std::string AmazonOutletInfo::ToJson() const {
  json items = json::array();
  for (const CashOutItemInfo& info : cashOutItemInfos) items.push_back(ItemJson(info));
  // The week's start and end are worked out at the moment of saving, while TimeLeft is the end the
  // sale is held to.
  const json record{{"_stratIndex", _stratIndex},
                    {"_itemCount", _itemCount},
                    {"cashOutItemInfos", std::move(items)},
                    {"TimeLeft", FormatIsoDateTime(TimeLeft)},
                    {"Count", Count},
                    {"WeekStartTime", FormatIsoDateTime(WeekStartTime())},
                    {"WeekEndTime", FormatIsoDateTime(WeekEndTime())}};
  return record.dump();
}

std::optional<AmazonOutletInfo> AmazonOutletInfo::FromJson(std::string_view text, int itemCount,
                                                           std::string& error) {
  // With the last argument false, bad JSON gives a discarded value instead of an exception, which
  // the next line tests for.
  const json record = json::parse(text, nullptr, false);
  if (record.is_discarded() || !record.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  // Uses the private default constructor. The public one reads the preferences and calls this
  // function, so it would not do here.
  AmazonOutletInfo info;
  Reader r(record, "", error);
  // The week members are written for readers of the save and ignored here.
  const int stratIndex = info._stratIndex;
  // Reading overwrites the default start index, which is why it was copied first. Count must be a
  // whole number for the record to pass, though the constructor does not take it over.
  if (!r.Int("_stratIndex", info._stratIndex) || !r.Int("_itemCount", info._itemCount) ||
      !r.DateTime("TimeLeft", info.TimeLeft) || !r.Int("Count", info.Count))
    return std::nullopt;
  if (info._stratIndex != stratIndex) {
    error = "the outlet starts at order " + std::to_string(info._stratIndex);
    return std::nullopt;
  }
  const auto items = record.find("cashOutItemInfos");
  if (items == record.end() || !items->is_array()) {
    error = "\"cashOutItemInfos\" is not a list";
    return std::nullopt;
  }
  // The list's real length and the stored _itemCount must both fit, since the loop below indexes
  // the list up to itemCount.
  if (static_cast<int>(items->size()) != itemCount || info._itemCount != itemCount) {
    error = std::to_string(items->size()) + " items instead of " + std::to_string(itemCount);
    return std::nullopt;
  }
  for (int k = 0; k < itemCount; ++k) {
    CashOutItemInfo item;
    if (!ReadItem((*items)[k], k, item, error)) return std::nullopt;
    // Stage 5 is refused as well: a claim puts the item straight back to 0, so 5 is never a
    // resting stage.
    if (item.currentStage < 0 || item.currentStage > 4) {
      error = "item " + std::to_string(k) + " is in stage " + std::to_string(item.currentStage);
      return std::nullopt;
    }
    // Ties each place to its order: with a start of 4, item 0 must carry index 4 and item 7 index
    // 11. A shuffled or repeated item rejects the whole record.
    if (item.index != info._stratIndex + k) {
      error = "item " + std::to_string(k) + " stands for order " + std::to_string(item.index);
      return std::nullopt;
    }
    info.cashOutItemInfos.push_back(std::move(item));
  }
  return info;
}

}  // namespace bs
