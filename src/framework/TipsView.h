#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "framework/Singleton.h"
#include "platform/engine/Math.h"
#include "platform/engine/Node.h"

namespace bs {

class Button;
class Image;
class Properties;
class Text;

// The toast and the loading overlay every screen uses.
//
// A toast is a copy of the toast template (its first copy, the child "TipsUI", is never shown):
// it rises from (0, -50) to (0, 50) while it fades in, fades out from 1.5 s and is gone after 2 s.
// Toasts are independent; several can be on screen at once. The overlay is the child "LoadUI"
// with its spinner "loading", turning at 100 degrees per second while it shows.
//
// The ad calls of TestShowAD belong to the game; it hands them over with SetAdCalls.
class TipsView : public Singleton<TipsView> {
 public:
  static constexpr const char* kDefaultToastTemplate = "Prefabs/Common/TipsUI";

  enum class RewardAdResult { Success, Skip, NoAd };
  struct AdCalls {
    // (tag, placement, on close)
    std::function<void(const std::string&, const std::string&, std::function<void()>)>
        showInterstitial;
    // (tag, placement, on outcome): exactly one outcome per request.
    std::function<void(const std::string&, const std::string&, std::function<void(RewardAdResult)>)>
        showRewarded;
  };
  static void SetAdCalls(AdCalls calls);

  // A toast of a localisation key (or of an English text that serves as one), in the current
  // language.
  void OpenTipsView(std::string_view text);
  // A toast of the text as given.
  void CreateTipsUI(std::string_view text);

  void OpenLoadUI();
  // The loading overlay with the key's text in the current language.
  void OpenLoadUI(std::string_view text);
  void CloseLoadUI();

  // One interstitial, then one rewarded ad, with a toast for each rewarded outcome.
  void TestShowAD();

  // Template properties: "toastTemplate" (resource path of the toast).
  void Configure(Properties& p);

  Button* test = nullptr;
  Button* test2 = nullptr;
  Image* _tipsUI = nullptr;
  Text* _tipsText = nullptr;
  Vec3 _startPos{0, -50, 0};
  Vec3 _endPos{0, 50, 0};
  NodeRef _loadUI;
  NodeRef _loading;
  float _loadingZ = 0;
  bool _loadingAnim = false;

 protected:
  void Awake() override;

 private:
  void Spin(double dt);
  void FadeOutAndDestroy(NodeRef toast);

  std::string toastTemplate_ = kDefaultToastTemplate;
};

}  // namespace bs
