/*
 * Turns a Text into one texture and keeps it under a key built from what it shows. On a miss, Get
 * runs Rasterise, which has Layout split the text into atoms, measure and wrap them, then has
 * Arrange put each line in display order before the glyphs are blended into one surface. The
 * measuring calls go through the same atom widths and line breaks, so the sizes they report follow
 * what is drawn. EndFrame moves the frame counter that entries are aged by, so it belongs once
 * after each drawn frame, when the blocks handed out are no longer needed.
 */
#include "platform/render/TextRenderer.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "platform/engine/Log.h"
#include "platform/engine/RichText.h"
#include "platform/render/Bidi.h"

namespace bs {
namespace {

// How long (in frames) a label nobody draws keeps its texture: a blinking label is not
// rasterised again on every blink.
constexpr uint64_t kKeepFrames = 120;

// The ranges also take in kana, Hangul syllables and full-width forms, so a line may break on
// either side of those too. U+3000 lies inside them and is a break space as well, so each one
// becomes a space atom of its own.
bool IsIdeograph(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
         (c >= 0x20000 && c <= 0x2FFFF);
}

// The no-break space U+00A0 is not listed, so it stays inside its word and no line breaks there.
bool IsBreakSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

SDL_Color ToSdl(const Color& c) {
  auto byte = [](float v) {
    // Clamped before the cast, since a Uint8 would wrap: 1.2 would come out as 306 and be stored
    // as 50. In range, 0.5 gives 127.5, rounded to 128.
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
  };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// Non-premultiplied "over" of src onto dst at (x, y); both surfaces are ARGB8888. SDL's own blit
// darkens glyph edges drawn onto a transparent surface, which shows as a grey fringe.
void BlendOver(SDL_Surface* dst, const SDL_Surface* src, int x, int y, float alpha) {
  for (int sy = 0; sy < src->h; ++sy) {
    int dy = y + sy;
    // Rows and columns outside dst are skipped, so x and y may be negative or the source may
    // overhang the block.
    if (dy < 0 || dy >= dst->h) continue;
    auto* srow =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + sy * src->pitch);
    auto* drow = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + dy * dst->pitch);
    for (int sx = 0; sx < src->w; ++sx) {
      int dx = x + sx;
      if (dx < 0 || dx >= dst->w) continue;
      Uint32 s = srow[sx];
      float sa = static_cast<float>(s >> 24) / 255.0f * alpha;
      // Besides saving work, this keeps oa above zero for the division in channel.
      if (sa <= 0) continue;
      Uint32 d = drow[dx];
      float da = static_cast<float>(d >> 24) / 255.0f;
      float oa = sa + da * (1 - sa);
      // Each colour is weighted by its alpha and divided by the resulting alpha. White at half
      // alpha over an empty pixel gives 255 * 0.5 / 0.5 = 255 with alpha 128, so the edge stays
      // white.
      auto channel = [&](int shift) {
        float sc = static_cast<float>((s >> shift) & 0xFF);
        float dc = static_cast<float>((d >> shift) & 0xFF);
        float oc = (sc * sa + dc * da * (1 - sa)) / oa;
        return static_cast<Uint32>(std::lround(std::clamp(oc, 0.0f, 255.0f))) << shift;
      };
      drow[dx] = (static_cast<Uint32>(std::lround(oa * 255.0f)) << 24) | channel(16) | channel(8) |
                 channel(0);
    }
  }
}

}  // namespace

// Both are kept without being owned and have to outlive this object.
TextRenderer::TextRenderer(SDL_Renderer* renderer, FontLibrary& fonts)
    : renderer_(renderer), fonts_(fonts) {}

// Has to run while the renderer still exists, because SDL_DestroyRenderer frees the renderer's
// textures itself.
TextRenderer::~TextRenderer() {
  for (auto& [key, entry] : cache_)
    if (entry.block.texture) SDL_DestroyTexture(entry.block.texture);
}

// Script and direction are state of the TTF_Font and stay until set again, so a font is fetched
// through here right before each measuring or drawing of a piece. Sizing a piece under another
// script or direction could give a width that its drawn glyphs do not have.
TTF_Font* TextRenderer::Font(const Piece& piece, bool bold, int pixelSize, int outline) {
  TTF_Font* font = fonts_.Get(bold, piece.face, pixelSize, outline);
  if (font) {
    TTF_SetFontScriptName(font, piece.script);
    TTF_SetFontDirection(font, piece.rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
  }
  return font;
}

void TextRenderer::Measure(Atom& atom, bool bold, int pixelSize) {
  // Starts from zero because callers measure the same atom again after its text has grown or been
  // replaced. A run without a font, or one that cannot be sized, adds nothing.
  atom.width = 0;
  for (auto& run : fonts_.SplitRuns(atom.utf8, bold)) {
    Piece piece{std::move(run.utf8), run.face, run.script, run.rtl, 0, atom.color};
    if (TTF_Font* font = Font(piece, bold, pixelSize, 0)) {
      int w = 0, h = 0;
      if (TTF_SizeUTF8(font, piece.utf8.c_str(), &w, &h) == 0) atom.width += w;
    }
  }
}

// Takes one wrapped line in reading order and returns its pieces from left to right, each with its
// final width. The widths are taken again here because script and direction are only settled once
// the visual runs are known.
TextRenderer::Line TextRenderer::Arrange(const std::vector<Atom>& atoms, bool rtlParagraph,
                                         bool bold, int pixelSize) {
  std::u32string chars;
  // The atom each character came from, index for index with chars, so that a visual run can be cut
  // back into atoms and find their colours.
  std::vector<size_t> atomOf;
  for (size_t a = 0; a < atoms.size(); ++a) {
    for (char32_t c : DecodeUtf8(atoms[a].utf8)) {
      chars.push_back(c);
      atomOf.push_back(a);
    }
  }
  Line line;
  for (const BidiRun& run : VisualRuns(chars, rtlParagraph)) {
    // Cut where the atoms are (so colours stay and words shape as they measured), then by face.
    std::vector<Piece> pieces;
    for (size_t i = run.begin; i < run.end;) {
      size_t j = i;
      std::string utf8;
      for (; j < run.end && atomOf[j] == atomOf[i]; ++j) AppendUtf8(utf8, chars[j]);
      for (auto& part : fonts_.SplitRuns(utf8, bold))
        pieces.push_back(
            {std::move(part.utf8), part.face, part.script, run.rtl(), 0, atoms[atomOf[i]].color});
      // j is at least i + 1, since a character always matches its own atom, so the loop moves on.
      i = j;
    }
    if (run.rtl()) {
      // Spaces and punctuation between Arabic words are shaped as Arabic, so they mirror.
      auto lettered = std::find_if(pieces.begin(), pieces.end(), [](const Piece& p) {
        return std::strcmp(p.script, "Arab") == 0 || std::strcmp(p.script, "Hebr") == 0;
      });
      // The first Arabic or Hebrew piece gives its script to the whole run. A run with neither
      // keeps the scripts SplitRuns found.
      if (lettered != pieces.end()) {
        const char* script = lettered->script;
        for (Piece& piece : pieces) piece.script = script;
      }
      // Pieces were gathered in reading order, but the first one read stands rightmost. Widths 30,
      // 10, 40 become 40, 10, 30, placed at 0, 40 and 50. The order inside a piece is left to the
      // shaping, through its direction.
      std::reverse(pieces.begin(), pieces.end());
    }
    for (Piece& piece : pieces) {
      if (TTF_Font* font = Font(piece, bold, pixelSize, 0)) {
        int w = 0, h = 0;
        if (TTF_SizeUTF8(font, piece.utf8.c_str(), &w, &h) == 0) piece.width = w;
      }
      // A piece that has no font stays in the line with width 0.
      line.width += piece.width;
      line.pieces.push_back(std::move(piece));
    }
  }
  return line;
}

// Works in three steps: cut the text into atoms per paragraph, wrap them greedily in reading
// order, then trim and arrange each line. Wrapping comes before reordering, because which words
// share a line depends on reading order and not on where they show.
std::vector<TextRenderer::Line> TextRenderer::Layout(const Text& text, float maxWidthPx,
                                                     int pixelSize, bool* cutWord) {
  // Paragraphs of atoms: stretches never broken across lines (a word, a run of spaces, or one
  // ideograph, since CJK text has no spaces and breaks between any two characters).
  std::vector<std::vector<Atom>> paragraphs(1);
  std::vector<std::u32string> paragraphTexts(1);
  // Alpha is fixed at 1 because the caller applies the text's own alpha when drawing; using it
  // here would apply it twice.
  Color base{text.color.r, text.color.g, text.color.b, 1};
  std::vector<TextRun> runs =
      text.richText ? ParseRichText(text.text, base) : std::vector<TextRun>{{text.text, base}};
  for (const TextRun& run : runs) {
    // Reset for each run, so a colour change inside a word starts a new atom and a line may break
    // there.
    bool open = false;  // the last atom may still grow
    bool lastIdeograph = false;
    for (char32_t c : DecodeUtf8(run.text)) {
      // Both vectors grow together, since they are read by the same index below. "a\n\nb" gives
      // three paragraphs, and the empty middle one still yields an empty line.
      if (c == '\n') {
        paragraphs.emplace_back();
        paragraphTexts.emplace_back();
        open = false;
        continue;
      }
      paragraphTexts.back().push_back(c);
      bool space = IsBreakSpace(c);
      bool ideograph = IsIdeograph(c);
      auto& atoms = paragraphs.back();
      // open is tested first, so back() is not called on a paragraph without atoms. "go 漢字"
      // becomes four atoms: "go", the space, and one for each ideograph. lastIdeograph also splits
      // off a letter that follows an ideograph.
      if (!open || atoms.back().space != space || ideograph || lastIdeograph) {
        atoms.push_back({});
        atoms.back().color = run.color;
        atoms.back().space = space;
        open = true;
      }
      AppendUtf8(atoms.back().utf8, c == '\t' ? U' ' : c);
      lastIdeograph = ideograph;
    }
  }

  std::vector<std::vector<Atom>> lines;
  std::vector<bool> rtlLines;
  for (size_t p = 0; p < paragraphs.size(); ++p) {
    auto& paragraph = paragraphs[p];
    // Decided on the whole paragraph before wrapping, so a wrapped line that happens to hold only
    // Latin words keeps the paragraph's direction.
    const bool rtl = IsRtlParagraph(paragraphTexts[p]);
    lines.emplace_back();
    int width = 0;
    for (auto& atom : paragraph) {
      Measure(atom, text.bold, pixelSize);
      // The first atom of a line is placed whatever its width, so no blank line comes before it.
      // At a limit of 100, a word of 60 and a space of 10 leave no room for a word of 50: 70 + 50
      // = 120 starts a new line.
      if (!lines.back().empty() && width + atom.width > maxWidthPx) {
        lines.emplace_back();
        width = 0;
        if (atom.space) continue;  // a wrapped line does not start with the space it broke at
      }
      if (!atom.space && atom.width > maxWidthPx) {
        // A word wider than the whole line is cut between characters.
        if (cutWord) *cutWord = true;
        std::u32string chars = DecodeUtf8(atom.utf8);
        Atom part;
        part.color = atom.color;
        // The grown part is measured whole each time, since kerning and shaping make widths more
        // than a sum of characters. The part must hold something before a break, so a character
        // wider than the line still gets placed. With 25 pixels a character and a limit of 60,
        // "abcde" becomes "ab", "cd", "e".
        for (char32_t c : chars) {
          Atom grown = part;
          AppendUtf8(grown.utf8, c);
          Measure(grown, text.bold, pixelSize);
          if (!part.utf8.empty() && width + grown.width > maxWidthPx) {
            lines.back().push_back(std::move(part));
            lines.emplace_back();
            width = 0;
            part = Atom{};
            part.color = atom.color;
            AppendUtf8(part.utf8, c);
            Measure(part, text.bold, pixelSize);
          } else {
            part = std::move(grown);
          }
        }
        // The last part leaves its line open, so the next atoms follow behind it.
        width += part.width;
        lines.back().push_back(std::move(part));
        continue;
      }
      width += atom.width;
      lines.back().push_back(std::move(atom));
    }
    // Fills in only the lines this paragraph added: two left-to-right lines followed by one
    // right-to-left line give false, false, true.
    rtlLines.resize(lines.size(), rtl);
  }
  std::vector<Line> arranged;
  // Trailing spaces go before Arrange measures the line, or they would push centred and
  // right-aligned text aside.
  for (size_t i = 0; i < lines.size(); ++i) {
    while (!lines[i].empty() && lines[i].back().space) lines[i].pop_back();
    arranged.push_back(Arrange(lines[i], rtlLines[i], text.bold, pixelSize));
  }
  return arranged;
}

// The caller owns the returned surface. It is nullptr when there is no font, nothing with a width
// to draw, or no surface can be made.
SDL_Surface* TextRenderer::Rasterise(const Text& text, float maxWidthPx, int pixelSize,
                                     int outlinePx) {
  if (fonts_.Empty()) return nullptr;
  // Face 0 sets the line height and baseline for the whole block, whichever faces the pieces use.
  TTF_Font* primary = fonts_.Get(text.bold, 0, pixelSize);
  if (!primary) return nullptr;
  std::vector<Line> lines = Layout(text, maxWidthPx, pixelSize);

  int contentWidth = 0;
  for (const Line& line : lines) contentWidth = std::max(contentWidth, line.width);
  if (contentWidth <= 0) return nullptr;

  const int ascent = TTF_FontAscent(primary);
  const int lineHeight =
      std::max(1, static_cast<int>(std::lround(TTF_FontLineSkip(primary) * text.lineSpacing)));
  const int width = contentWidth + 2 * outlinePx;
  // The last line takes the full font height instead of a line step. Three lines at a step of 20,
  // font height 24 and outline 2 give 2 * 20 + 24 + 4 = 68. Layout returns at least one line, so
  // the step count is not negative.
  const int height =
      static_cast<int>(lines.size() - 1) * lineHeight + TTF_FontHeight(primary) + 2 * outlinePx;
  SDL_Surface* block =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!block) return nullptr;
  SDL_FillRect(block, nullptr, 0);

  // Outlines first, for every line, so no outline covers a neighbour's fill.
  for (int pass = outlinePx > 0 ? 0 : 1; pass < 2; ++pass) {
    const bool fill = pass == 1;
    for (size_t li = 0; li < lines.size(); ++li) {
      const Line& line = lines[li];
      const int w = line.width;
      int x = outlinePx;
      if (text.horizontalAlignment == Text::HAlign::Center) x += (contentWidth - w) / 2;
      if (text.horizontalAlignment == Text::HAlign::Right) x += contentWidth - w;
      const int top = outlinePx + static_cast<int>(li) * lineHeight;
      for (const Piece& piece : line.pieces) {
        TTF_Font* font = Font(piece, text.bold, pixelSize, fill ? 0 : outlinePx);
        // The plain font is needed in the outline pass too, because both passes take the baseline
        // from its ascent.
        TTF_Font* plain = fill ? font : Font(piece, text.bold, pixelSize, 0);
        if (font && plain && !piece.utf8.empty()) {
          Color color = fill ? piece.color : text.outlineColor;
          SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, piece.utf8.c_str(), ToSdl(color));
          // BlendOver reads pixels as 32-bit ARGB, so the glyphs must be in that format first.
          SDL_Surface* argb =
              glyphs ? SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
          if (argb) {
            // Faces of other scripts have other ascents: line their baselines up.
            int y = top + ascent - TTF_FontAscent(plain);
            // Outlined glyphs are larger by the outline on each side, so they start that much
            // further up and left. With an outline of 2, the fill of the first piece starts at x =
            // 2 and its outline at 0.
            int offset = fill ? 0 : outlinePx;
            BlendOver(block, argb, x - offset, y - offset, 1.0f);
            SDL_FreeSurface(argb);
          }
          if (glyphs) SDL_FreeSurface(glyphs);
        }
        // Advances even when the piece could not be drawn, so the ones after it stay where Arrange
        // put them.
        x += piece.width;
      }
    }
  }
  return block;
}

namespace {

// At least 1 pixel, however small the scale: 24 units at 1.5 give 36, and 0.3 of a pixel gives 1.
int PixelSize(const Text& text, float pixelsPerUnit) {
  return std::max(1, static_cast<int>(std::lround(text.fontSize * pixelsPerUnit)));
}

}  // namespace

// Takes utf8 as plain characters, without reading markup, and uses the font size itself rather
// than a best fit.
int TextRenderer::LineWidth(const Text& text, std::string_view utf8, float pixelsPerUnit) {
  if (pixelsPerUnit <= 0) return 0;
  const int pixelSize = PixelSize(text, pixelsPerUnit);
  // Word by word and space by space, as Layout measures (and Arrange shapes) them.
  int width = 0;
  Atom atom;
  auto flush = [&] {
    if (atom.utf8.empty()) return;
    Measure(atom, text.bold, pixelSize);
    width += atom.width;
    atom.utf8.clear();
  };
  bool lastIdeograph = false;
  for (char32_t c : DecodeUtf8(utf8)) {
    const bool space = IsBreakSpace(c);
    const bool ideograph = IsIdeograph(c);
    // Splits at the same places as Layout. Summing over other pieces could differ by kerning and
    // put the caret beside the drawn text.
    if (space != atom.space || ideograph || lastIdeograph) flush();
    atom.space = space;
    AppendUtf8(atom.utf8, c == '\t' ? U' ' : c);
    lastIdeograph = ideograph;
  }
  flush();
  return width;
}

int TextRenderer::LineHeight(const Text& text, float pixelsPerUnit) {
  if (pixelsPerUnit <= 0 || fonts_.Empty()) return 0;
  return fonts_.LineHeight(text.bold, PixelSize(text, pixelsPerUnit));
}

// Uses the same line step and height as Rasterise, without the outline; the two have to change
// together.
TextRenderer::Extent TextRenderer::LayOut(const Text& text, float maxWidthPx, int pixelSize) {
  Extent extent;
  extent.pixelSize = pixelSize;
  if (fonts_.Empty()) return extent;
  TTF_Font* primary = fonts_.Get(text.bold, 0, pixelSize);
  if (!primary) return extent;
  std::vector<Line> lines = Layout(text, maxWidthPx, pixelSize, &extent.cutWord);
  for (const Line& line : lines) extent.width = std::max(extent.width, line.width);
  extent.lines = static_cast<int>(lines.size());
  const int lineHeight =
      std::max(1, static_cast<int>(std::lround(TTF_FontLineSkip(primary) * text.lineSpacing)));
  extent.height = (extent.lines - 1) * lineHeight + TTF_FontHeight(primary);
  return extent;
}

int TextRenderer::FittedSize(const Text& text, Vec2 rectSize, float pixelsPerUnit) {
  const int full = PixelSize(text, pixelsPerUnit);
  if (!text.bestFit || fonts_.Empty()) return full;
  // The small subtraction keeps float error from raising the minimum by a pixel: 12.000001 would
  // otherwise round up to 13. The clamp keeps the minimum from exceeding the full size.
  const int least = std::clamp(
      static_cast<int>(std::ceil(text.MinFitSize() * pixelsPerUnit - 0.001f)), 1, full);
  const float widthPx = std::max(1.0f, rectSize.x * pixelsPerUnit);
  const float heightPx = std::max(1.0f, rectSize.y * pixelsPerUnit);
  const float wrapAt = text.wrap ? widthPx : std::numeric_limits<float>::max();
  // One line fits when it is no wider than the rect; more lines must also fit its height.
  auto fits = [&](int size) {
    const Extent e = LayOut(text, wrapAt, size);
    return e.width <= widthPx && !e.cutWord && (e.lines <= 1 || e.height <= heightPx);
  };
  if (fits(full)) return full;
  // The largest size that fits, taking smaller sizes to fit no worse than larger ones; the
  // minimum when none does.
  int lo = least, hi = full - 1;
  int best = least;
  // With sizes 10 to 20 and 13 the largest that fits, 20 has failed already; 14 fails, then 11, 12
  // and 13 fit, and 13 is returned. Each probe lays the whole text out again.
  while (lo <= hi) {
    const int mid = lo + (hi - lo) / 2;
    if (fits(mid)) {
      best = mid;
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  return best;
}

// Nothing is cached here: each call lays the text out, several times over when a best fit has to
// be searched for.
TextRenderer::Extent TextRenderer::Measure(const Text& text, Vec2 rectSize, float pixelsPerUnit) {
  if (text.text.empty() || pixelsPerUnit <= 0) return {};
  const int pixelSize = FittedSize(text, rectSize, pixelsPerUnit);
  const float maxWidthPx =
      text.wrap ? std::max(1.0f, rectSize.x * pixelsPerUnit) : std::numeric_limits<float>::max();
  return LayOut(text, maxWidthPx, pixelSize);
}

const TextRenderer::Block* TextRenderer::Get(const Text& text, Vec2 rectSize, float pixelsPerUnit) {
  if (text.text.empty() || pixelsPerUnit <= 0) return nullptr;
  const int pixelSize = PixelSize(text, pixelsPerUnit);
  const int outlinePx =
      text.outlineWidth > 0
          ? std::max(1, static_cast<int>(std::lround(text.outlineWidth * pixelsPerUnit)))
          : 0;
  const float maxWidthPx =
      text.wrap ? std::max(1.0f, rectSize.x * pixelsPerUnit) : std::numeric_limits<float>::max();

  char numbers[256];
  // Whatever changes the pixels has to be part of the key, or a stale texture is shown. The text's
  // own alpha is left out so that fading reuses the entry, and the width is -1 without wrapping so
  // that resizing the rect does too.
  std::snprintf(numbers, sizeof numbers, "%d|%d|%.0f|%d|%d|%d|%.3f|%g,%g,%g|%g,%g,%g,%g", pixelSize,
                outlinePx, text.wrap ? maxWidthPx : -1.0f,
                static_cast<int>(text.horizontalAlignment), text.bold ? 1 : 0,
                text.richText ? 1 : 0, text.lineSpacing, text.color.r, text.color.g, text.color.b,
                text.outlineColor.r, text.outlineColor.g, text.outlineColor.b, text.outlineColor.a);
  std::string key = std::string(numbers) + "|" + text.text;
  if (text.bestFit) {
    // The size it is set in follows the whole rect.
    char fit[96];
    std::snprintf(fit, sizeof fit, "fit|%.1f|%.1f|%.3f|", rectSize.x * pixelsPerUnit,
                  rectSize.y * pixelsPerUnit, text.MinFitSize() * pixelsPerUnit);
    key = fit + key;
  }

  auto it = cache_.find(key);
  if (it == cache_.end()) {
    Entry entry;
    // The search for a fitting size runs only on a miss; the key already holds the rect and
    // minimum it depends on.
    const int setSize = text.bestFit ? FittedSize(text, rectSize, pixelsPerUnit) : pixelSize;
    if (SDL_Surface* surface = Rasterise(text, maxWidthPx, setSize, outlinePx)) {
      entry.block.texture = SDL_CreateTextureFromSurface(renderer_, surface);
      entry.block.width = surface->w;
      entry.block.height = surface->h;
      SDL_FreeSurface(surface);
      if (entry.block.texture) {
        ++changes_;
        SDL_SetTextureBlendMode(entry.block.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.block.texture, SDL_ScaleModeLinear);
      } else {
        Log::Warning(std::string("cannot make a text texture: ") + SDL_GetError());
      }
    }
    // An entry without a texture is stored too, so a blank or failed text is not rasterised again
    // on each draw.
    it = cache_.emplace(std::move(key), entry).first;
  }
  it->second.lastUsed = frame_;
  // References into an unordered_map survive later insertions, so the block stays valid until
  // EndFrame drops its entry.
  return it->second.block.texture ? &it->second.block : nullptr;
}

void TextRenderer::EndFrame() {
  fonts_.EndFrame();
  ++frame_;
  for (auto it = cache_.begin(); it != cache_.end();) {
    // An entry last drawn in frame 10 goes when frame_ reaches 131, as 121 is the first difference
    // above 120. Entries without a texture age the same way but do not count as a change.
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      if (it->second.block.texture) {
        SDL_DestroyTexture(it->second.block.texture);
        ++changes_;
      }
      it = cache_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace bs
