#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/render/RecentUse.h"

struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;

namespace bs {

// The fonts text is drawn with. No single Noto face covers every language, so the library keeps a
// fallback chain found through fontconfig (Noto Sans first, then the Thai, Arabic, CJK ... faces)
// and splits each string into runs, each drawn by the first face that has its glyphs.
// Faces are opened lazily: a Latin-only screen never loads the large CJK collection.
class FontLibrary {
 public:
  struct Face {
    std::string family;
    std::string file;
    int index = 0;  // face inside a collection (.ttc)
    bool bold = false;
  };

  // A piece of text drawn with one face, shaped as one script and direction.
  struct Run {
    size_t face = 0;
    std::string utf8;
    const char* script = "Zyyy";  // ISO 15924 tag for the shaper
    bool rtl = false;
  };

  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The families looked for, in fallback order.
  static const std::vector<std::string>& ChainFamilies();

  // Faces of the chain for a weight found so far, in chain order: the first at once, the next
  // ones when a glyph is not in those before them, and then any face fontconfig finds for a
  // glyph the whole chain lacks.
  const std::vector<Face>& Faces(bool bold) const {
    return bold && !boldIsRegular_ ? boldFaces_ : regularFaces_;
  }
  bool Empty() const { return regularFaces_.empty(); }

  // A face at a pixel size with an outline width in pixels (0: none); nullptr if it cannot open.
  // There is one font per face, weight and outline, set to the size asked last: it keeps that
  // size until the next Get of the same face, weight and outline at another size, and stays open
  // at least until the end of the frame (EndFrame). Each open font holds its own copy of the
  // face's tables (some 2.5 MB for a CJK face), and text that grows or shrinks on screen asks
  // for another size in every frame.
  TTF_Font* Get(bool bold, size_t face, int pixelSize, int outline = 0);
  // Height in pixels of a line of the first face at a pixel size (0 without fonts); kept, since
  // every label drawn asks for it in every frame.
  int LineHeight(bool bold, int pixelSize);
  // Ends a frame: of the fonts no draw of the frame asked for, only the few used last stay open.
  void EndFrame();
  size_t openCount() const { return open_.size(); }
  // Splits text into runs by the first face that provides each glyph. Spaces and combining marks
  // stay in the current run when its face has them, so a word is never cut between two faces.
  std::vector<Run> SplitRuns(std::string_view utf8, bool bold);
  // Index of the first face that has the glyph (looking further through fontconfig if the chain
  // has none); 0 when no font on the machine has it.
  size_t FaceFor(char32_t codepoint, bool bold);

 private:
  bool Provides(bool bold, size_t face, char32_t codepoint);
  TTF_Font* Open(bool bold, size_t face, int pixelSize, int outline);
  std::vector<Face>& FacesOf(bool bold) {
    return bold && !boldIsRegular_ ? boldFaces_ : regularFaces_;
  }
  // Looks for the next family of the chain that is installed; false when none is left.
  bool FindNextFace(bool bold);

  std::vector<Face> regularFaces_;
  std::vector<Face> boldFaces_;
  // Where each weight's chain goes on (an index into ChainFamilies()).
  size_t nextRegularFamily_ = 0;
  size_t nextBoldFamily_ = 0;
  // No bold face at all: bold text uses the regular chain, emboldened.
  bool boldIsRegular_ = false;
  // Open fonts by (bold, face, outline), each at the size it was last asked for.
  using FontKey = std::tuple<bool, size_t, int>;
  struct Sized {
    TTF_Font* font;
    int size;
  };
  std::map<FontKey, Sized> open_;
  RecentUse<FontKey> recent_;  // the keys of open_, by when they were last used
  std::map<std::pair<bool, int>, int> heights_;
  std::map<std::pair<bool, char32_t>, size_t> coverage_;
  std::vector<char32_t> uncovered_;
};

// UTF-8 to code points; a malformed byte becomes U+FFFD so drawing never stops on bad input.
std::u32string DecodeUtf8(std::string_view utf8);
void AppendUtf8(std::string& out, char32_t codepoint);

}  // namespace bs
