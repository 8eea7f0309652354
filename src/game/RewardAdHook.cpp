/*
 * Holds the one installed ad request and passes each call for a rewarded video on to it, or
 * reports at once that there is no ad.
 */
#include "game/RewardAdHook.h"

#include <utility>

namespace bs {

namespace {

// Created on first use, so Set works however early it is called.
RewardAdHook::Request& Installed() {
  static RewardAdHook::Request request;
  return request;
}

}  // namespace

void RewardAdHook::Set(Request request) { Installed() = std::move(request); }

bool RewardAdHook::IsSet() { return static_cast<bool>(Installed()); }

void RewardAdHook::ShowRewardAd(std::string_view scenes, std::string_view position,
                                Callback success, Callback skip, Callback noAd) {
  if (const Request& request = Installed()) {
    request(scenes, position, std::move(success), std::move(skip), std::move(noAd));
    return;
  }
  // Runs before ShowRewardAd returns, so a caller must be ready for the answer at once.
  if (noAd) noAd();
}

}  // namespace bs
