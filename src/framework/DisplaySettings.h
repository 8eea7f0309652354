#pragma once

#include <cstdint>
#include <string_view>

#include "framework/SingletonNormal.h"
#include "platform/engine/Event.h"

namespace bs {

// How the tapper writes its amounts: with the letter suffixes ("1.23K", "12.3aa") or in
// scientific form ("1.23e3", "1.23e16"). Only the text on screen changes; stored amounts are
// money strings either way.
enum class NumberFormat : std::int32_t { Letters = 0, Scientific = 1 };

// The player's display settings: the number format and reduced motion. Each is read from the
// preference store when the instance is made and stored the moment it changes, so the next
// start finds it as left. A stored value that is no valid choice reads as the default (letters,
// motion on) with one warning, and stays as it is until the player picks again. Main thread only.
class DisplaySettings : public SingletonNormal<DisplaySettings> {
 public:
  static constexpr std::string_view NumberFormatKey = "Settings_NumberFormat";
  static constexpr std::string_view ReducedMotionKey = "Settings_ReducedMotion";

  NumberFormat numberFormat() const { return numberFormat_; }
  bool reducedMotion() const { return reducedMotion_; }

  // Store the choice and tell the listeners; choosing what is already set does neither.
  void SetNumberFormat(NumberFormat format);
  void SetReducedMotion(bool reduced);

  // Raised after either setting changed, so what shows it can redraw.
  Event<> onChanged;

  // Instance()->numberFormat() and Instance()->reducedMotion().
  static NumberFormat CurrentNumberFormat();
  static bool ReducedMotion();

 private:
  friend class SingletonNormal<DisplaySettings>;
  DisplaySettings();

  NumberFormat numberFormat_ = NumberFormat::Letters;
  bool reducedMotion_ = false;
};

}  // namespace bs
