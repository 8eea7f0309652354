#pragma once

#include <map>
#include <string>
#include <string_view>

#include "cashout/core/UIBaseView.h"
#include "platform/engine/Component.h"
#include "platform/engine/Node.h"

namespace bs {

// Builds the reward layer's six canvas layers once the cash-reward service has opened, then
// loads, caches, shows and hides its windows. A window is built once per process from its
// template and reused: closing only hides it, and it keeps its fields between shows.
//
// The first manager survives scene changes; a later one removes its own object.
class CashOutUIManager : public Component {
 public:
  // The layer description, a text resource.
  static constexpr std::string_view UILayersPath = "Prefabs/UILayers";

  static CashOutUIManager* instance;
  static CashOutUIManager* Instance() { return instance; }

  ~CashOutUIManager() override;

  // A window as the cache holds it; empty once its object is gone.
  struct ViewRef {
    UIBaseView* view = nullptr;
    LifetimeRef life;
    UIBaseView* Get() const { return view && life.Alive() ? view : nullptr; }
  };

  // Layer name -> root object of the layer, filled by InitLayers.
  std::map<std::string, NodeRef, std::less<>> uiLayers;
  // Window name -> its one instance, filled by OpenWindow.
  std::map<std::string, ViewRef, std::less<>> windows;

  // Builds the layers of "UILayers" in order under this object; then, with the reward layer open
  // and an Amazon outlet in the wallet, shows the outlet's announcement of the current state.
  void InitLayers();
  // Shows the window on the layer, building it on first use. A window that is showing already
  // ignores the request (and its arguments: no callback in them will ever fire); a hidden one
  // moves to the layer asked for. An unknown layer or template is reported and nothing opens.
  void OpenWindow(std::string_view windowName, std::string_view layerName,
                  const WindowArgs& obj = {});
  // Hides the window if it was ever built: no animation, no callback.
  void CloseWindow(std::string_view windowName);
  // The window was built and is active in the hierarchy.
  bool ViewIsActive(std::string_view windowName) const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // Stops being the instance, and stops answering the game's calls.
  void Forget();
  UIBaseView* Window(std::string_view windowName) const;
  void BuildLayers();
  void OpenAmazonAnnouncement();
};

}  // namespace bs
