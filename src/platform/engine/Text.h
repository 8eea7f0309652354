#pragma once

#include <string>
#include <vector>

#include "platform/engine/Graphic.h"
#include "platform/engine/RichText.h"

namespace bs {

// A label. Fonts, shaping and metrics belong to the renderer; this holds what to show.
class Text : public Graphic {
 public:
  enum class HAlign { Left, Center, Right };
  enum class VAlign { Top, Middle, Bottom };

  Text() { raycastTarget = false; }  // labels do not swallow presses meant for their button

  std::string text;
  float fontSize = 40;
  HAlign horizontalAlignment = HAlign::Center;
  VAlign verticalAlignment = VAlign::Middle;
  float lineSpacing = 1.0f;  // multiple of the font's line height
  bool bold = false;
  Color outlineColor{0, 0, 0, 1};
  float outlineWidth = 0;  // canvas units; 0 = no outline
  bool wrap = true;        // wrap at the rect's width, else overflow horizontally
  // Best fit: a text too wide for its rect is set smaller, down to `bestFitMinSize` (0: 60 % of
  // `fontSize`), until it fits on one line, or, when it wraps, in as many lines as the rect is
  // tall enough for, no word broken. A text that fits is drawn at `fontSize` as without it.
  bool bestFit = false;
  float bestFitMinSize = 0;
  bool richText = true;
  // The text is shown as written (a number, an amount, a name) or written by code, never looked up
  // by its node's name; the language checks accept it without a key.
  bool untranslated = false;

  // The coloured runs to draw (one run of `color` when richText is off).
  std::vector<TextRun> Runs() const;
  // The smallest size best fit may set the text in, canvas units.
  float MinFitSize() const { return bestFitMinSize > 0 ? bestFitMinSize : fontSize * 0.6f; }

  // Template properties: Graphic's plus "text", "fontSize", "horizontalAlignment"
  // (Left|Center|Right), "verticalAlignment" (Top|Middle|Bottom), "lineSpacing", "bold",
  // "outlineColor", "outlineWidth", "wrap", "bestFit", "bestFitMinSize", "richText",
  // "untranslated".
  void Configure(Properties& p);
};

}  // namespace bs
