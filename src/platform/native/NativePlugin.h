#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace bs {

// The device's own services the game calls by name: the store page, links, sharing, a long
// vibration and the country of the device.
class NativePlugin {
 public:
  virtual ~NativePlugin() = default;

  virtual void openURL(std::string_view url) = 0;
  // The game's page in the store.
  virtual void navigateToMarket() = 0;
  virtual void shareApp() = 0;
  virtual void vibrateLong() = 0;
  // ISO 3166 alpha-3 code of the device's country ("USA").
  virtual std::string getISO3Country() = 0;
};

// Light haptic feedback.
class Haptics {
 public:
  virtual ~Haptics() = default;
  // One short "selection" pulse.
  virtual void Selection() = 0;
};

// The process-wide plugin and haptics. The app installs the desktop ones; if nothing was
// installed, the first call installs a desktop plugin that opens nothing (it only logs what it
// would open), so a test never starts a browser.
NativePlugin& Native();
std::unique_ptr<NativePlugin> SetNative(std::unique_ptr<NativePlugin> plugin);
Haptics& HapticsDevice();
std::unique_ptr<Haptics> SetHapticsDevice(std::unique_ptr<Haptics> haptics);

}  // namespace bs
