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
  bool richText = true;
  // The text is shown as written (a number, an amount, a name) or written by code, never looked up
  // by its node's name; the language checks accept it without a key.
  bool untranslated = false;

  // The coloured runs to draw (one run of `color` when richText is off).
  std::vector<TextRun> Runs() const;

  // Template properties: Graphic's plus "text", "fontSize", "horizontalAlignment"
  // (Left|Center|Right), "verticalAlignment" (Top|Middle|Bottom), "lineSpacing", "bold",
  // "outlineColor", "outlineWidth", "wrap", "richText", "untranslated".
  void Configure(Properties& p);
};

}  // namespace bs
