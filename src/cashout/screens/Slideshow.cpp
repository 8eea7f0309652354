/*
 * Draws the made-up time, text and pause of one withdrawal announcement, keeping no state of its
 * own.
 */
#include "cashout/screens/Slideshow.h"

#include "cashout/core/DataManager.h"
#include "cashout/screens/ScreenSupport.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Random.h"

namespace bs {

std::string Slideshow::WithdrawalTime(Random& random) {
  const int minutesAgo = random.Range(0, kMaxMinutesAgo + 1);
  const LocalDateTime now = cashout::DataManager::Instance()->NowDateTime();
  // Subtracting in seconds carries across hours and days: 00:02:10 minus 5 minutes becomes
  // 23:57:10 of the day before.
  return FormatDateTime(FromCivilSeconds(CivilSeconds(now) - int64_t{60} * minutesAgo));
}

std::string Slideshow::Withdrew(std::string_view amount) {
  return ScreenSupport::Localised("Withdrew * in", amount);
}

double Slideshow::NextDelay(Random& random) { return random.Range(kMinDelay, kMaxDelay); }

}  // namespace bs
