#pragma once

#include <SDL.h>

#include <filesystem>
#include <vector>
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
  // Works out the frame and draws it only when it differs from the last one drawn (or after
  // Invalidate); false when the output already shows it, so there is nothing to present. The
  // frame is compared as it would be sent to the renderer: textures, clip rects and vertices.
  bool DrawIfChanged(const World& world, const CanvasMapping& mapping);
  // The output lost what was drawn (a resized or exposed window): the next frame is drawn whole.
  void Invalidate() { lastValid_ = false; }
  // Whether the output keeps its pixels from one frame to the next (a software renderer drawing
  // into the window's own surface does; a GL back buffer does not): DrawIfChanged then redraws
  // only the part of the frame that changed.
  void SetOutputKeepsPixels(bool keeps) { keepsPixels_ = keeps; }
  // The window's faster ways to draw, both off by default (pictures are drawn as the files are,
  // every rect as two triangles): sprites loaded at the detail the screen shows rather than full
  // size, and, on a software renderer, upright textured rects copied instead of filled.
  void SetScreenDetailSprites(bool on) { screenDetail_ = on; }
  void SetCopyUprightRects(bool on) { copyQuads_ = on && softwareRenderer_; }
  // Where sprite pixels are read from instead of decoding their files, and stored after decoding
  // (none by default). Not owned; it must outlive the renderer's draws.
  void SetTextureCache(TextureCache* cache) { sprites_.SetCache(cache); }
  // Sprite textures kept loaded, in outputs full of pixels (4 bytes each): after each drawn frame
  // the ones drawn least recently are freed down to it, except those drawn in the last
  // `keepFrames` frames. Unlimited unless set. A picture freed is loaded again in the frame that
  // draws it, before it is drawn.
  void SetSpriteBudget(float screens, uint64_t keepFrames);
  // The parts of the output the last DrawIfChanged redrew (one rect, the whole output, for a
  // full frame); changes far apart are separate rects, so a glow on one side and the marquee on
  // the other do not redraw everything between them.
  const std::vector<SDL_Rect>& lastRedrawn() const { return lastRedrawn_; }
  // Writes what the output shows now as a PNG (parent folders are created).
  bool SavePng(const std::filesystem::path& file, std::string& error) const;

  SDL_Renderer* renderer() const { return renderer_; }
  size_t cachedTextCount() const { return texts_.cachedCount(); }
  // Pixels held by the sprite textures loaded so far.
  uint64_t spritePixels() const { return sprites_.pixels(); }
  // Bytes of the sprite textures loaded now, and how many were freed for the budget so far.
  uint64_t spriteBytes() const { return sprites_.bytes(); }
  uint64_t spriteEvictions() const { return sprites_.evictions(); }
  // The budget in bytes as last worked out, and the bytes of the textures drawn in the last
  // frame and the `keepFrames` before it, which stay loaded even over the budget.
  uint64_t spriteBudgetBytes() const { return sprites_.budget(); }
  uint64_t recentSpriteBytes() const { return sprites_.recentBytes(); }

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
  // One draw call of the frame being worked out.
  struct Command {
    SDL_Texture* texture;
    SDL_Rect clip;
    uint32_t first;  // into frameVertices_
    uint32_t count;
  };
  void Geometry(SDL_Texture* texture, const SDL_Vertex* vertices, size_t count);
  // Works out the frame into commands_ and frameVertices_.
  void Record(const World& world, const CanvasMapping& mapping);
  bool SameAsLast() const;
  // The screen rect a command of the frame (or of the last frame) covers, within its clip.
  SDL_Rect Bounds(const Command& c, const std::vector<SDL_Vertex>& vertices) const;
  // What differs between this frame and the last one drawn, as a few rects that do not overlap
  // much (none when nothing changed), or false when a whole frame must be drawn (different
  // command lists or textures).
  bool ChangedRects(std::vector<SDL_Rect>& out) const;
  // Draws the recorded frame, all of it or (dirty not null) only what falls in the dirty rects.
  void Submit(const std::vector<SDL_Rect>* dirty = nullptr);
  // Draws a command made of upright textured rects as texture copies; false (nothing drawn)
  // when it is not made of them.
  bool CopyQuads(const Command& c);
  struct Copy {
    SDL_Rect src;
    SDL_Rect dst;
    SDL_RendererFlip flip;
  };
  std::vector<Copy> copies_;

  SDL_Renderer* renderer_;
  SpriteTextures sprites_;
  TextRenderer texts_;
  std::vector<SDL_Vertex> vertices_;  // reused between draws
  SDL_Rect clip_{};
  std::vector<Command> commands_, lastCommands_;
  std::vector<SDL_Vertex> frameVertices_, lastVertices_;
  uint64_t lastTextureChanges_ = 0;
  bool lastValid_ = false;
  bool keepsPixels_ = false;
  bool softwareRenderer_ = false;
  bool copyQuads_ = false;  // software renderers copy upright rects rather than fill triangles
  bool screenDetail_ = false;
  float spriteBudgetScreens_ = 0;  // 0: no budget
  uint64_t spriteKeepFrames_ = 0;
  std::vector<SDL_Rect> lastRedrawn_, dirty_;
};

}  // namespace bs
