#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Text.h"
#include "platform/render/FontLibrary.h"

namespace bs {

// Lays out and rasterises Text components into textures, cached by what they show: a label whose
// content, size and colours stay the same is rendered once, however long it stays on screen.
class TextRenderer {
 public:
  struct Block {
    SDL_Texture* texture = nullptr;
    int width = 0;   // pixels
    int height = 0;  // pixels
  };

  TextRenderer(SDL_Renderer* renderer, FontLibrary& fonts);
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // The text drawn at `pixelsPerUnit` screen pixels per canvas unit, wrapped (if it wraps) at
  // the node's rect width. Lines are aligned inside the block as the Text asks. Colours are those
  // of the runs, with the Text's own alpha divided out: the caller applies it (and any group
  // alpha) when drawing, so fading a label does not render it again. nullptr for empty text.
  const Block* Get(const Text& text, Vec2 rectSize, float pixelsPerUnit);

  // How the text comes out laid in a rect of `rectSize` canvas units: the size it is set in (its
  // best fit when it has one) and its lines at that size.
  struct Extent {
    int pixelSize = 0;
    int width = 0;      // pixels, the widest line, outline left out
    int height = 0;     // pixels, all lines, outline left out
    int lines = 0;
    bool cutWord = false;  // a word wider than the rect was broken between characters
  };
  Extent Measure(const Text& text, Vec2 rectSize, float pixelsPerUnit);

  // Width in pixels of `utf8` set on one line in the text's font at that scale, spaces included:
  // where a caret after it stands, measured as Get lays the words out.
  int LineWidth(const Text& text, std::string_view utf8, float pixelsPerUnit);
  // Height in pixels of one line of the text's font at that scale (0 without fonts).
  int LineHeight(const Text& text, float pixelsPerUnit);

  // Releases the textures no Get asked for during the last few frames, and the fonts of the
  // library that it no longer keeps.
  void EndFrame();
  size_t cachedCount() const { return cache_.size(); }
  // Counts the textures made and freed.
  uint64_t changes() const { return changes_; }

 private:
  struct Entry {
    Block block;
    uint64_t lastUsed = 0;
  };
  // Text drawn by one face in one script, direction and colour.
  struct Piece {
    std::string utf8;
    size_t face = 0;
    const char* script = "Zyyy";
    bool rtl = false;
    int width = 0;  // pixels
    Color color;
  };
  // A stretch never broken across lines, in one colour.
  struct Atom {
    std::string utf8;
    Color color;
    bool space = false;
    int width = 0;  // pixels, as measured for wrapping
  };

  // A line as drawn: its pieces from left to right.
  struct Line {
    std::vector<Piece> pieces;
    int width = 0;  // pixels
  };

  TTF_Font* Font(const Piece& piece, bool bold, int pixelSize, int outline);
  void Measure(Atom& atom, bool bold, int pixelSize);
  // Lines wrapped at maxWidthPx in reading order, without trailing spaces, then each put in the
  // order it shows on screen.
  // `cutWord`, when given, is set when a word had to be broken between characters.
  std::vector<Line> Layout(const Text& text, float maxWidthPx, int pixelSize,
                           bool* cutWord = nullptr);
  Extent LayOut(const Text& text, float maxWidthPx, int pixelSize);
  // The size Get sets the text in: its font size, or, with best fit, the largest size from there
  // down to its minimum at which it fits the rect.
  int FittedSize(const Text& text, Vec2 rectSize, float pixelsPerUnit);
  // A wrapped line's atoms (in reading order) cut into level runs, reordered for display, and
  // each run shaped in its direction.
  Line Arrange(const std::vector<Atom>& atoms, bool rtlParagraph, bool bold, int pixelSize);
  SDL_Surface* Rasterise(const Text& text, float maxWidthPx, int pixelSize, int outlinePx);

  SDL_Renderer* renderer_;
  FontLibrary& fonts_;
  std::unordered_map<std::string, Entry> cache_;
  uint64_t frame_ = 0;
  uint64_t changes_ = 0;
};

}  // namespace bs
