#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/native/NativePlugin.h"

namespace bs {

// The plugin on a desktop: links and the store page open in the system's opener (xdg-open),
// sharing keeps the text for whoever offers it to the user, vibration does nothing, and the
// country comes from the locale settings.
class DesktopNativePlugin : public NativePlugin {
 public:
  // Starts the opener with these arguments, as a vector (never through a shell); false when it
  // could not be started.
  using Launcher = std::function<bool(const std::vector<std::string>& args)>;
  // Reads an environment variable; nullptr when unset.
  using EnvLookup = std::function<const char*(const char*)>;
  using ShareHook = std::function<void(const std::string& text)>;

  static constexpr std::string_view kDefaultStoreUrl =
      "https://play.google.com/store/apps/details?id=com.billstack.game";

  struct Options {
    std::string storeUrl = std::string(kDefaultStoreUrl);
    // Empty: a line inviting to the game with the store address.
    std::string shareText;
    // Absent: nothing is started, the link is only logged.
    Launcher launcher;
    // Absent: the process environment.
    EnvLookup env;
  };

  explicit DesktopNativePlugin(Options options);

  void openURL(std::string_view url) override;
  void navigateToMarket() override;
  void shareApp() override;
  void vibrateLong() override {}
  std::string getISO3Country() override;

  // Called with the text each time the app is shared (the app puts it on the clipboard).
  void SetShareHook(ShareHook hook) { shareHook_ = std::move(hook); }
  const std::string& lastSharedText() const { return lastShared_; }

  // Only web and store links leave the game: http, https or market, then "://" and printable
  // ASCII without spaces, at most 2048 characters. Anything else (file:, javascript:, a
  // local program's own scheme, text with control characters) is refused.
  static bool IsSafeUrl(std::string_view url);
  // market://details?id=... as the store's web page, which a desktop browser can open.
  static std::string DesktopUrl(std::string_view url);
  // "pt_BR.UTF-8" -> "BRA"; "USA" for a locale without a known country.
  static std::string ISO3ForLocale(std::string_view locale);
  // Runs `program` (looked up in PATH unless it holds a '/') with the launcher's arguments,
  // detached from the game: the game neither waits for it nor leaves it a zombie.
  static Launcher SystemOpener(std::string program = "xdg-open");

 private:
  Options options_;
  ShareHook shareHook_;
  std::string lastShared_;
};

class DesktopHaptics : public Haptics {
 public:
  void Selection() override {}
};

}  // namespace bs
