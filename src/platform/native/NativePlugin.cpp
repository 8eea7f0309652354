/*
 * Keeps one plugin and one haptics device for the whole process, creating the desktop version on
 * first use if none was installed.
 */
#include "platform/native/NativePlugin.h"

#include <utility>

#include "platform/native/DesktopNativePlugin.h"

namespace bs {
namespace {
std::unique_ptr<NativePlugin>& InstalledPlugin() {
  static std::unique_ptr<NativePlugin> plugin;
  return plugin;
}
std::unique_ptr<Haptics>& InstalledHaptics() {
  static std::unique_ptr<Haptics> haptics;
  return haptics;
}
}  // namespace

NativePlugin& Native() {
  auto& plugin = InstalledPlugin();
  // Default options hold no launcher, so this plugin only logs links.
  if (!plugin) plugin = std::make_unique<DesktopNativePlugin>(DesktopNativePlugin::Options{});
  return *plugin;
}

// The caller gets the previous plugin and its ownership; references from Native() die with it.
// After a null, Native() builds a new default.
std::unique_ptr<NativePlugin> SetNative(std::unique_ptr<NativePlugin> plugin) {
  return std::exchange(InstalledPlugin(), std::move(plugin));
}

Haptics& HapticsDevice() {
  auto& haptics = InstalledHaptics();
  if (!haptics) haptics = std::make_unique<DesktopHaptics>();
  return *haptics;
}

std::unique_ptr<Haptics> SetHapticsDevice(std::unique_ptr<Haptics> haptics) {
  return std::exchange(InstalledHaptics(), std::move(haptics));
}

}  // namespace bs
