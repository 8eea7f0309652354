#pragma once

#include <SDL.h>

#include <filesystem>
#include <string>

#include "platform/engine/CanvasScaler.h"
#include "platform/engine/DrawList.h"
#include "platform/engine/Math.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/SpriteTextures.h"
#include "platform/render/TextRenderer.h"

namespace bs {

class Image;
class InputField;
class Text;
class World;

// Draws a world's canvases with an SDL renderer: every active image and text in draw-list order,
// mapped into a letterboxed viewport, clipped by masks, and the blinking caret of the text field
// being edited. Works the same on a window and on an
// offscreen surface, so screenshots show what the player sees.
class SceneRenderer {
 public:
  SceneRenderer(SDL_Renderer* renderer, FontLibrary& fonts);
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // The largest rect of the reference canvas's shape centred in an output of that many pixels;
  // the rest of the output stays black.
  static Rect FitViewport(int widthPx, int heightPx);
  // The mapping for the renderer's output as it is now.
  CanvasMapping OutputMapping() const;

  // Clears the output and draws the world.
  void Draw(const World& world, const CanvasMapping& mapping);
  // Writes what the output shows now as a PNG (parent folders are created).
  bool SavePng(const std::filesystem::path& file, std::string& error) const;

  SDL_Renderer* renderer() const { return renderer_; }
  size_t cachedTextCount() const { return texts_.cachedCount(); }

 private:
  void DrawImage(const DrawItem& item, const Image& image, const CanvasMapping& mapping);
  // `editing` is the focused field this text shows: its caret (and the input method's
  // composition) are drawn with it, and a text longer than the field scrolls to keep the caret in.
  void DrawText(const DrawItem& item, const Text& text, const CanvasMapping& mapping,
                const InputField* editing);
  // A plain rect in the item's colour, in the node's local units.
  void FillRect(const DrawItem& item, const Affine& world, Rect local,
                const CanvasMapping& mapping);
  void SetClip(const DrawItem& item, const CanvasMapping& mapping);

  SDL_Renderer* renderer_;
  SpriteTextures sprites_;
  TextRenderer texts_;
  std::vector<SDL_Vertex> vertices_;  // reused between draws
};

}  // namespace bs
