#pragma once

#include <string>
#include <string_view>

namespace bs {

class Random;

// The invented withdrawals of other players that the reward screens keep announcing: when one
// happened and how its line reads. The address is a TempEmail.
struct Slideshow {
  Slideshow() = delete;

  static constexpr int kMaxMinutesAgo = 5;
  // Seconds between two announcements, drawn uniformly.
  static constexpr float kMinDelay = 1.0f;
  static constexpr float kMaxDelay = 3.5f;

  // The game's date-time today (DataManager's NowDateTime) minus 0..5 whole minutes, as
  // "yyyy-MM-dd HH:mm:ss": the same form in every language, so no reader mistakes day and month.
  static std::string WithdrawalTime(Random& random);
  // The text of "Withdrew * in" with `*` replaced by `amount`.
  static std::string Withdrew(std::string_view amount);
  static double NextDelay(Random& random);
};

}  // namespace bs
