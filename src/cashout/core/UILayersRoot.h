#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bs {

// One canvas layer of the "UILayers" description.
struct UILayer {
  std::string name;       // one of LayerNames
  int planeDistance = 0;  // distance from the UI camera
  int orderInLayer = 0;   // canvas sorting order
};

// The "UILayers" description: {"UILayers": [{"name": ..., "planeDistance": ..., "orderInLayer":
// ...}, ...]}, layers in creation order.
struct UILayersRoot {
  std::vector<UILayer> UILayers;  // empty when the list is absent

  // Nothing, with the reason in `error`, for text that is not such a description: not JSON, a
  // layer that is not an object, a name that is no layer name or given twice, a number that is
  // not a whole number. Missing numbers read as 0.
  static std::optional<UILayersRoot> FromJson(std::string_view text, std::string& error);
};

}  // namespace bs
