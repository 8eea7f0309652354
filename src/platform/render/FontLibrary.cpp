/*
 * Finds faces through fontconfig, opens them with SDL_ttf and cuts UTF-8 text into runs that one
 * face can draw. SplitRuns decodes the text and asks FaceFor about each character; FaceFor probes
 * the faces in order and has FindNextFace append another only when those found lack the glyph.
 * Runs, font keys and coverage_ all hold indexes into the face lists, so a list may only be
 * appended to. Get and Provides share open_ and recent_; EndFrame closes the fonts recent_ lets go
 * of, so a font must be asked for again in the next frame.
 */
#include "platform/render/FontLibrary.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <algorithm>
#include <cstring>

#include "platform/engine/Log.h"

namespace bs {
namespace {

// Only the size a font is opened at for a probe; a later Get without outline resizes that same
// font.
constexpr int kProbeSize = 16;
// Fonts kept open beyond those a frame uses.
constexpr uint64_t kIdleFontsKept = 8;

struct ScriptInfo {
  // Points at a string literal, so Run::script can keep the pointer without owning it.
  const char* tag;
  bool rtl;
  bool strong;  // false for characters every script shares (digits, punctuation, spaces)
};

// Ranges are tested in order. Arabic-Indic digits keep the Arab tag but are not strong, so joining
// a run never changes its script; a character in no range is Zyyy and not strong either.
ScriptInfo ScriptOf(char32_t c) {
  auto in = [c](char32_t lo, char32_t hi) { return c >= lo && c <= hi; };
  if (c < 0x80) {
    bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    return {"Latn", false, letter};
  }
  if (in(0x0E00, 0x0E7F)) return {"Thai", false, true};
  if (in(0x0600, 0x06FF) || in(0x0750, 0x077F) || in(0x08A0, 0x08FF) || in(0xFB50, 0xFDFF) ||
      in(0xFE70, 0xFEFF))
    return {"Arab", true, !in(0x0660, 0x0669) && !in(0x06F0, 0x06F9)};
  if (in(0x0590, 0x05FF)) return {"Hebr", true, true};
  if (in(0x0900, 0x097F)) return {"Deva", false, true};
  if (in(0x0980, 0x09FF)) return {"Beng", false, true};
  if (in(0x0400, 0x052F)) return {"Cyrl", false, true};
  if (in(0x0370, 0x03FF)) return {"Grek", false, true};
  if (in(0x3040, 0x30FF) || in(0x31F0, 0x31FF)) return {"Kana", false, true};
  if (in(0x1100, 0x11FF) || in(0xAC00, 0xD7AF) || in(0x3130, 0x318F)) return {"Hang", false, true};
  if (in(0x4E00, 0x9FFF) || in(0x3400, 0x4DBF) || in(0xF900, 0xFAFF) || in(0x20000, 0x2FFFF))
    return {"Hani", false, true};
  // U+00D7 and U+00F7, the multiplication and division signs, sit among these letters but must not
  // fix a run's script.
  if (in(0x00C0, 0x024F) || in(0x1E00, 0x1EFF)) return {"Latn", false, c != 0xD7 && c != 0xF7};
  return {"Zyyy", false, false};
}

// Marks and joiners that belong to the character before them.
bool IsCombining(char32_t c) {
  auto in = [c](char32_t lo, char32_t hi) { return c >= lo && c <= hi; };
  return in(0x0300, 0x036F) || c == 0x0E31 || in(0x0E34, 0x0E3A) || in(0x0E47, 0x0E4E) ||
         in(0x0610, 0x061A) || in(0x064B, 0x065F) || c == 0x0670 || in(0x06D6, 0x06DC) ||
         in(0x06DF, 0x06E4) || in(0x06E7, 0x06E8) || in(0x06EA, 0x06ED) || in(0x0900, 0x0903) ||
         in(0x093A, 0x094F) || in(0x1AB0, 0x1AFF) || in(0x20D0, 0x20FF) || in(0x200C, 0x200D) ||
         in(0xFE00, 0xFE0F) || in(0x3099, 0x309A);
}

bool IsSpace(char32_t c) { return c == ' ' || c == 0xA0 || c == 0x3000 || c == '\t'; }

// A font can carry several family names, so each is compared, ignoring case.
bool FamilyMatches(FcPattern* font, const std::string& wanted) {
  FcChar8* family = nullptr;
  for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &family) == FcResultMatch; ++i)
    if (strcasecmp(reinterpret_cast<const char*>(family), wanted.c_str()) == 0) return true;
  return false;
}

// Copies the strings, which belong to the pattern that MatchFace destroys next. Only the file is
// required; `face` is untouched on failure.
bool ReadFace(FcPattern* font, FontLibrary::Face& face) {
  FcChar8* file = nullptr;
  if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) return false;
  FcChar8* family = nullptr;
  FcPatternGetString(font, FC_FAMILY, 0, &family);
  // These defaults stand when the pattern lacks the property.
  int index = 0, weight = FC_WEIGHT_REGULAR;
  FcPatternGetInteger(font, FC_INDEX, 0, &index);
  FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
  face.file = reinterpret_cast<const char*>(file);
  face.family = family ? reinterpret_cast<const char*>(family) : "";
  face.index = index;
  // A demibold face (180 against 200) counts as not bold, so Open emboldens it for bold text.
  face.bold = weight >= FC_WEIGHT_BOLD;
  return true;
}

// The best installed face for a pattern; `family` (if given) must be what fontconfig returns,
// since it substitutes a default font for a family that is not installed.
bool MatchFace(FcPattern* pattern, const std::string& family, FontLibrary::Face& out) {
  // FcFontMatch expects both substitutions to be done first. They alter the caller's pattern, so
  // each search builds a new one.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* font = FcFontMatch(nullptr, pattern, &result);
  bool ok = font && (family.empty() || FamilyMatches(font, family)) && ReadFace(font, out);
  if (font) FcPatternDestroy(font);
  return ok;
}

// The caller must destroy the pattern. Its values are preferences, not filters: the match may have
// another weight, which ReadFace records.
FcPattern* WeightPattern(bool bold) {
  FcPattern* p = FcPatternCreate();
  FcPatternAddInteger(p, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(p, FC_SLANT, FC_SLANT_ROMAN);
  FcPatternAddBool(p, FC_SCALABLE, FcTrue);
  return p;
}

}  // namespace

// The order decides who draws a shared glyph: a Han character found in both the JP and the SC face
// goes to JP.
const std::vector<std::string>& FontLibrary::ChainFamilies() {
  static const std::vector<std::string> families = {
      "Noto Sans",        "Noto Sans Thai",       "Noto Sans Arabic",  "Noto Naskh Arabic",
      "Noto Sans Hebrew", "Noto Sans Devanagari", "Noto Sans Bengali", "Noto Sans CJK JP",
      "Noto Sans CJK SC", "Noto Sans CJK KR",     "Noto Sans Symbols", "Noto Sans Symbols2",
      "Noto Sans Math",
  };
  return families;
}

FontLibrary::FontLibrary() {
  // Each font costs 1, so the budget counts open fonts, the frame's own included: with 6 used in
  // the frame and 5 idle, the 3 oldest idle ones are closed.
  recent_.SetBudget(kIdleFontsKept);
  if (!TTF_WasInit() && TTF_Init() != 0) Log::Error(std::string("TTF_Init: ") + TTF_GetError());
  if (!FcInit()) {
    Log::Error("fontconfig could not start; text will not be drawn");
    // Both lists stay empty: SplitRuns then returns no runs and LineHeight 0.
    return;
  }
  // Only the first face of each weight is looked for now: a Latin screen needs no other, and
  // each match costs fontconfig a pass over every installed font.
  for (bool bold : {false, true}) {
    FindNextFace(bold);
    if (FacesOf(bold).empty()) {
      // No Noto at all: whatever sans-serif face the machine has keeps text readable.
      FcPattern* p = WeightPattern(bold);
      FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
      Face face;
      if (MatchFace(p, "", face)) FacesOf(bold).push_back(face);
      FcPatternDestroy(p);
    }
    // From here on bold requests read the regular list, and Open emboldens its faces.
    if (bold && boldFaces_.empty()) boldIsRegular_ = true;
  }
  if (regularFaces_.empty()) Log::Error("no font found through fontconfig; text will not be drawn");
  if (!regularFaces_.empty() && regularFaces_[0].family != "Noto Sans")
    Log::Warning("Noto Sans is not installed; the first font is " + regularFaces_[0].family);
}

bool FontLibrary::FindNextFace(bool bold) {
  // A shared list needs a shared place in the chain; with two indexes a family could be appended
  // twice.
  if (bold && boldIsRegular_) bold = false;
  const auto& families = ChainFamilies();
  size_t& next = bold ? nextBoldFamily_ : nextRegularFamily_;
  while (next < families.size()) {
    // The index moves on before the search, so a family that is not installed is looked for only
    // once.
    const std::string& family = families[next++];
    FcPattern* p = WeightPattern(bold);
    FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    Face face;
    const bool found = MatchFace(p, family, face);
    FcPatternDestroy(p);
    if (found) {
      FacesOf(bold).push_back(face);
      return true;
    }
  }
  return false;
}

FontLibrary::~FontLibrary() {
  for (auto& [key, open] : open_)
    if (open.font) TTF_CloseFont(open.font);
}

// `face` must be a valid index; Get and Provides check it first.
TTF_Font* FontLibrary::Open(bool bold, size_t face, int pixelSize, int outline) {
  const Face& f = Faces(bold)[face];
  TTF_Font* font = TTF_OpenFontIndex(f.file.c_str(), pixelSize, f.index);
  if (!font) {
    Log::Warning("cannot open font " + f.file + ": " + TTF_GetError());
    return nullptr;
  }
  if (bold && !f.bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  if (outline > 0) TTF_SetFontOutline(font, outline);
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  return font;
}

TTF_Font* FontLibrary::Get(bool bold, size_t face, int pixelSize, int outline) {
  if (face >= Faces(bold).size()) return nullptr;
  pixelSize = std::max(1, pixelSize);
  const FontKey key{bold, face, outline};
  // Marked on every call, so the font outlives this frame's EndFrame and recent_ holds the same
  // keys as open_.
  recent_.Use(key, 1);
  auto it = open_.find(key);
  if (it == open_.end()) {
    // A font that fails to open is stored as null, so the file is not tried, nor the warning
    // logged, again until EndFrame drops the key.
    it = open_.emplace(key, Sized{Open(bold, face, pixelSize, outline), pixelSize}).first;
  } else if (it->second.font && it->second.size != pixelSize) {
    // Drawn the same as a font opened at that size, without a second copy of the face.
    if (TTF_SetFontSize(it->second.font, pixelSize) != 0) {
      Log::Warning("cannot size font " + Faces(bold)[face].file + ": " + TTF_GetError());
      TTF_CloseFont(it->second.font);
      it->second.font = nullptr;
    }
    it->second.size = pixelSize;
  }
  return it->second.font;
}

int FontLibrary::LineHeight(bool bold, int pixelSize) {
  pixelSize = std::max(1, pixelSize);
  const auto key = std::make_pair(bold, pixelSize);
  if (auto it = heights_.find(key); it != heights_.end()) return it->second;
  // A miss may resize the shared font of face 0, so a caller holding it at another size must call
  // Get again.
  TTF_Font* font = Empty() ? nullptr : Get(bold, 0, pixelSize);
  const int height = font ? TTF_FontHeight(font) : 0;
  heights_.emplace(key, height);
  return height;
}

void FontLibrary::EndFrame() {
  // recent_ has already forgotten these keys, so a font left open here would not be offered for
  // closing again unless it were used once more.
  for (const FontKey& key : recent_.EndFrame()) {
    auto it = open_.find(key);
    if (it == open_.end()) continue;
    if (it->second.font) TTF_CloseFont(it->second.font);
    open_.erase(it);
  }
}

bool FontLibrary::Provides(bool bold, size_t face, char32_t codepoint) {
  if (face >= Faces(bold).size()) return false;
  // Which glyphs a face has does not depend on the size: the face's font is asked at whatever
  // size it has (and left at it), so a probe costs no second copy of the face.
  const FontKey key{bold, face, 0};
  recent_.Use(key, 1);
  auto it = open_.find(key);
  if (it == open_.end())
    it = open_.emplace(key, Sized{Open(bold, face, kProbeSize, 0), kProbeSize}).first;
  // A face that could not be opened provides nothing, and FaceFor passes it over.
  return it->second.font && TTF_GlyphIsProvided32(it->second.font, codepoint);
}

size_t FontLibrary::FaceFor(char32_t codepoint, bool bold) {
  auto key = std::make_pair(bold, codepoint);
  if (auto it = coverage_.find(key); it != coverage_.end()) return it->second;
  auto& faces = FacesOf(bold);
  constexpr size_t kNone = static_cast<size_t>(-1);
  size_t found = kNone;
  // The chain in its order, looking for its next faces only when the ones found lack the glyph.
  for (size_t i = 0; found == kNone; ++i) {
    // FindNextFace appends to this same list, which makes i valid. With only Noto Sans found and
    // lacking U+0E01, i = 1 brings in the next installed family, which is then probed.
    if (i >= faces.size() && !FindNextFace(bold)) break;
    if (Provides(bold, i, codepoint)) found = i;
  }
  if (found == kNone && !faces.empty()) {
    // Not in the chain: ask fontconfig for any installed face with the glyph, and keep it.
    FcPattern* p = WeightPattern(bold);
    FcCharSet* set = FcCharSetCreate();
    FcCharSetAddChar(set, codepoint);
    FcPatternAddCharSet(p, FC_CHARSET, set);
    Face face;
    if (MatchFace(p, "", face)) {
      auto same = [&](const Face& f) { return f.file == face.file && f.index == face.index; };
      // A face already listed has been probed in the loop above and lacks the glyph.
      if (std::none_of(faces.begin(), faces.end(), same)) {
        faces.push_back(face);
        // Fontconfig returns its nearest match even when no font has the character, so the face
        // itself is asked.
        if (Provides(bold, faces.size() - 1, codepoint)) found = faces.size() - 1;
      }
    }
    // The pattern holds its own reference to the set, so both are released.
    FcCharSetDestroy(set);
    FcPatternDestroy(p);
  }
  if (found == kNone || found >= faces.size()) found = 0;  // nobody has it: the first face's box
  // The 0 for a missing glyph is kept too, or each draw would search fontconfig again.
  coverage_[key] = found;
  return found;
}

std::vector<FontLibrary::Run> FontLibrary::SplitRuns(std::string_view utf8, bool bold) {
  std::vector<Run> runs;
  // FaceFor answers 0 even without faces, and a run would then name a face that does not exist.
  if (Faces(bold).empty()) return runs;
  const std::u32string text = DecodeUtf8(utf8);
  // Whether the current run has a character that fixes its script and direction.
  bool strongSeen = false;
  for (char32_t c : text) {
    ScriptInfo script = ScriptOf(c);
    if (!runs.empty()) {
      Run& cur = runs.back();
      // Digits shaped inside a right-to-left run would come out reversed: they start their own.
      bool joinsRtl = IsSpace(c) || IsCombining(c) || script.rtl;
      // Keeps shared characters with the current face even if an earlier one has them: a space
      // inside Thai text does not cut the run when the Thai face provides it. Combining marks stay
      // even when their script is strong.
      bool sticky = (IsSpace(c) || IsCombining(c) || !script.strong) && (!cur.rtl || joinsRtl) &&
                    Provides(bold, cur.face, c);
      bool sameFace = FaceFor(c, bold) == cur.face;
      // One face can cover several scripts, but the shaper takes one per run: a Cyrillic letter
      // followed by a Latin one starts a new run.
      bool sameScript = !script.strong || !strongSeen || std::strcmp(script.tag, cur.script) == 0;
      if (sticky || (sameFace && sameScript)) {
        // A run begun by punctuation takes the script of its first strong letter: "(" starts as
        // Latn, and a Cyrillic letter from the same face turns the run into Cyrl.
        if (script.strong && !strongSeen) {
          cur.script = script.tag;
          cur.rtl = script.rtl;
          strongSeen = true;
        }
        AppendUtf8(cur.utf8, c);
        continue;
      }
    }
    Run run;
    run.face = FaceFor(c, bold);
    run.script = script.tag;
    run.rtl = script.rtl;
    strongSeen = script.strong;
    AppendUtf8(run.utf8, c);
    runs.push_back(std::move(run));
  }
  return runs;
}

std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  // Each code point takes at least one byte, so this is always enough.
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    // The lead byte's top bits give the length: 110, 1110 and 11110 are 6, 14 and 30. A stray
    // continuation byte gets 0.
    int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    // Checked before the loop reads ahead, so a sequence cut off by the end of the text counts as
    // malformed.
    bool ok = len > 0 && i + len <= s.size();
    for (int k = 1; ok && k < len; ++k) {
      unsigned char cb = static_cast<unsigned char>(s[i + k]);
      if ((cb >> 6) != 2) ok = false;
      // Each continuation byte adds six bits: C3 A9 gives 3, then 3 << 6 | 0x29 = U+00E9.
      cp = (cp << 6) | (cb & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      // Skips one byte only, so a good character right after a broken lead byte survives: E0 41
      // gives U+FFFD and "A".
      ++i;
      continue;
    }
    out.push_back(cp);
    i += len;
  }
  return out;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    // U+20AC becomes E2 82 AC: 2, 2 and 0x2C under their marker bits.
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    // DecodeUtf8 yields at most 21 bits, so c >> 18 fits the three free bits.
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace bs
