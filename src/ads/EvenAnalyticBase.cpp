/*
 * Keeps running counts in the preference store and turns them into milestone events. A derived
 * constructor calls Init to load the record; each addTime then updates both counts, looks up the
 * highest step reached, sends its event unless a stored marker shows it was handled, and saves the
 * record. Steps jumped over by one large addition are not sent.
 */
#include "ads/EvenAnalyticBase.h"

#include <optional>
#include <utility>

#include "ads/CData.h"
#include "ads/GamePlayer.h"
#include "framework/Tool.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/store/PreferenceStore.h"

namespace bs {
namespace {

LocalDateTime LocalNow() { return Tool::ConverIntDataTime(Tool::GetStamp()); }

// The first ten characters of "yyyy-MM-dd HH:mm:ss" are the date.
std::string DateText(const LocalDateTime& time) { return FormatDateTime(time).substr(0, 10); }

// The steps both lists end with.
void AppendCommonSteps(std::vector<int>& steps) {
  for (int step = 25; step <= 100; step += 5) steps.push_back(step);
  for (int step = 110; step <= 300; step += 10) steps.push_back(step);
  // The list must stay in ascending order, because HighestStep stops at the first step above the
  // count.
  for (int step : {320, 350, 370, 400, 420, 450, 470, 500, 600, 700}) steps.push_back(step);
}

}  // namespace

const std::vector<int>& EvenAnalyticBase::AdSteps() {
  static const std::vector<int> steps = [] {
    std::vector<int> list = {1, 5, 15};
    AppendCommonSteps(list);
    return list;
  }();
  return steps;
}

const std::vector<int>& EvenAnalyticBase::GameSteps() {
  static const std::vector<int> steps = [] {
    std::vector<int> list;
    for (int step = 1; step <= 20; ++step) list.push_back(step);
    AppendCommonSteps(list);
    return list;
  }();
  return steps;
}

EvenAnalyticBase::EvenAnalyticBase(std::string meTag, std::string meTagEnd, bool send1, bool send2,
                                   bool send3, const std::vector<int>& fixTL)
    : meTag(std::move(meTag)),
      meTagEnd(std::move(meTagEnd)),
      send1(send1),
      send2(send2),
      send3(send3),
      fixTL(fixTL) {}

void EvenAnalyticBase::Init() {
  const std::string key = RecordKey();
  std::optional<CashOutEvenData> loaded;
  if (Prefs().HasKey(key)) {
    // With these arguments the parser returns a discarded value for bad text instead of throwing;
    // get can still throw for a missing or mistyped field, hence the try.
    const nlohmann::json json = nlohmann::json::parse(Prefs().GetString(key), nullptr, false);
    try {
      if (!json.is_discarded()) loaded = json.get<CashOutEvenData>();
    } catch (const nlohmann::json::exception&) {
    }
    // A record without a readable time is dropped whole, since addTime needs that date to tell
    // whether nowNum belongs to today.
    if (loaded && !ParseDateTime(loaded->NowTimeStr())) loaded.reset();
    if (!loaded) Log::Warning("Milestone record " + key + " is unreadable; counting from zero");
  }
  if (loaded) {
    myData = std::move(*loaded);
  } else {
    myData = CashOutEvenData{0, 0, FormatDateTime(LocalNow())};
  }
  Prefs().SetString(key, nlohmann::json(myData).dump());
}

std::string EvenAnalyticBase::EventName(std::size_t index) const {
  std::string digits = std::to_string(fixTL.at(index));
  // Pads to four digits: step 5 with the tag "fly_game_end_" and the ending "_day" gives
  // "fly_game_end_0005_day". Longer numbers are not cut.
  if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
  return fxTag + meTag + digits + meTagEnd;
}

int EvenAnalyticBase::HighestStep(double count) const {
  int highest = -1;
  // With GameSteps a count of 27 gives index 20, which is step 25, because the next step is 30. A
  // count of 0 gives -1, and both send methods ignore that.
  for (std::size_t i = 0; i < fixTL.size() && fixTL[i] <= count; ++i) highest = static_cast<int>(i);
  return highest;
}

void EvenAnalyticBase::SendOnce(int index) {
  if (index < 0) return;
  const std::string name = EventName(static_cast<std::size_t>(index));
  // The event name includes meTagEnd, so counters that share one record still have markers of
  // their own.
  const std::string marker = playerPrefsTag + name;
  if (Prefs().HasKey(marker)) return;
  CData::LogEvent(name);
  Prefs().SetInt(marker, 1);
}

void EvenAnalyticBase::SendOncePerDay(int index, const std::string& today) {
  if (index < 0) return;
  const std::string name = EventName(static_cast<std::size_t>(index));
  const std::string marker = playerPrefsTag + name;
  // The marker holds the date of the last send, so a step can go out again on another day but not
  // twice on the same one.
  if (Prefs().HasKey(marker) && Prefs().GetString(marker) == today) return;
  CData::LogEvent(name);
  Prefs().SetString(marker, today);
}

bool EvenAnalyticBase::addTime(double a) {
  // Read once, so that the day check, the daily markers and the stored time agree even when
  // midnight passes during the call.
  const LocalDateTime now = LocalNow();
  const std::string today = DateText(now);
  const std::optional<LocalDateTime> last = ParseDateTime(myData.NowTimeStr());
  const bool sameDay = last && DateText(*last) == today;
  // The calendar date decides, not elapsed time: after an update at 23:59, one at 00:01 starts the
  // day's count again at a.
  myData.NowNum(sameDay ? myData.NowNum() + a : a);
  myData.TotalNum(myData.TotalNum() + a);

  if (send1) SendOnce(HighestStep(myData.TotalNum()));
  if (send2) SendOncePerDay(HighestStep(myData.NowNum()), today);
  // send3 is tested first, so the other counters do not load GamePlayer here. The 24 hours can
  // span two dates, and a step may then go out on both.
  if (send3 && GamePlayer::Instance()->is24NewPlayer()) {
    SendOncePerDay(HighestStep(myData.TotalNum()), today);
  }

  // Must follow the day check above, which needs the time of the previous update.
  myData.NowTimeStr(FormatDateTime(now));
  Prefs().SetString(RecordKey(), nlohmann::json(myData).dump());
  return true;
}

}  // namespace bs
