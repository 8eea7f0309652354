#pragma once

#include <functional>
#include <string_view>

namespace bs {

// How the game's screens ask for a rewarded video. The ad facade installs its request here when
// the game is put together; a run without one answers every request with "no ad", so a screen
// keeps its state and shows its toast instead of waiting for an answer that never comes.
class RewardAdHook {
 public:
  using Callback = std::function<void()>;
  // (scenes, position, success, skip, no ad): exactly one of the three is called per request.
  using Request =
      std::function<void(std::string_view, std::string_view, Callback, Callback, Callback)>;

  static void Set(Request request);
  static bool IsSet();
  static void ShowRewardAd(std::string_view scenes, std::string_view position, Callback success,
                           Callback skip, Callback noAd);
};

}  // namespace bs
