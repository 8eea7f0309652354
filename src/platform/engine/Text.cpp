/*
 * Holds a label's content and settings and turns its string into coloured runs, either by parsing
 * markup or as one run in the label's own colour.
 */
#include "platform/engine/Text.h"

#include "platform/engine/ComponentRegistry.h"

namespace bs {

std::vector<TextRun> Text::Runs() const {
  if (richText) return ParseRichText(text, color);
  // Plain empty text gives no runs, not one empty run; with richText on, that case is left to
  // ParseRichText.
  if (text.empty()) return {};
  return {TextRun{text, color}};
}

void Text::Configure(Properties& p) {
  Graphic::Configure(p);
  p.Get("text", text);
  p.Get("fontSize", fontSize);
  p.GetEnum("horizontalAlignment", horizontalAlignment,
            {{"Left", HAlign::Left}, {"Center", HAlign::Center}, {"Right", HAlign::Right}});
  p.GetEnum("verticalAlignment", verticalAlignment,
            {{"Top", VAlign::Top}, {"Middle", VAlign::Middle}, {"Bottom", VAlign::Bottom}});
  p.Get("lineSpacing", lineSpacing);
  p.Get("bold", bold);
  p.Get("outlineColor", outlineColor);
  p.Get("outlineWidth", outlineWidth);
  p.Get("wrap", wrap);
  p.Get("bestFit", bestFit);
  p.Get("bestFitMinSize", bestFitMinSize);
  p.Get("richText", richText);
  p.Get("untranslated", untranslated);
}

}  // namespace bs
