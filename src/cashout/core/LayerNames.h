#pragma once

#include <string_view>

namespace bs {

// The six canvas layers of the reward layer, back to front. Windows open on NormalLayer (full
// screens), InfoLayer (popups over a screen), TipLayer (hints, reward effects, rating prompt)
// and TopLayer (test panel); SceneLayer and BackgroudLayer hold no windows.
struct LayerNames {
  LayerNames() = delete;
  static constexpr std::string_view SceneLayer = "SceneLayer";
  static constexpr std::string_view BackgroudLayer = "BackgroudLayer";
  static constexpr std::string_view NormalLayer = "NormalLayer";
  static constexpr std::string_view InfoLayer = "InfoLayer";
  static constexpr std::string_view TipLayer = "TipLayer";
  static constexpr std::string_view TopLayer = "TopLayer";

  static bool IsLayerName(std::string_view name) {
    for (std::string_view layer :
         {SceneLayer, BackgroudLayer, NormalLayer, InfoLayer, TipLayer, TopLayer})
      if (layer == name) return true;
    return false;
  }
};

}  // namespace bs
