#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Math.h"

namespace bs {

// A picture known by its file. The engine never decodes pixels: the renderer loads the texture
// from `file`; the engine only needs the pixel size (native size, aspect, 9-slice borders).
struct Sprite {
  std::string name;  // resource path as asked for, "Sprites/coin"
  std::string file;  // file on disk, "/.../assets/sprites/coin.png"
  int width = 0;
  int height = 0;
};
using SpritePtr = std::shared_ptr<const Sprite>;

struct PixelSize {
  int width = 0;
  int height = 0;
};

// Reads width and height from a PNG's IHDR chunk; nothing when the file is not a PNG.
std::optional<PixelSize> ReadPngSize(const std::string& file);

}  // namespace bs
