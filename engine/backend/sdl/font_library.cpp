/*
 * Finds, opens and keeps the font faces for regular and bold text, one set for each. The
 * constructor starts SDL_ttf and fontconfig and puts the main family's match first in each set;
 * FaceFor then chooses a face for a character, adding fallbacks as they are needed, and Font opens
 * that face at a size. A face number is an index into one set, so both calls need the same bold
 * flag. Sets only grow until the destructor, which keeps those numbers and the returned fonts
 * valid. If start-up fails the sets stay empty, and the answers are -1 and null.
 */
#include "engine/backend/sdl/font_library.hpp"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>

#include "engine/backend/sdl/utf8.hpp"
#include "engine/core/log.hpp"

namespace engine::sdl {
namespace {

// Probes are only asked which glyphs a face has, never drawn with.
constexpr int kProbeSize = 16;
constexpr int kMinPixelSize = 4;
constexpr int kMaxPixelSize = 400;

struct PatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

const FcChar8* Fc(const char* text) { return reinterpret_cast<const FcChar8*>(text); }

// A font can list several family names, for instance in different languages, so all are compared.
// The comparison is exact, including upper and lower case.
bool HasFamily(FcPattern* match, std::string_view family) {
  FcChar8* value = nullptr;
  for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &value) == FcResultMatch; ++i)
    if (family == reinterpret_cast<const char*>(value)) return true;
  return false;
}

// The best face fontconfig offers for the pattern; with `codePoint` set, only one whose
// character set has it. `wantedFamily` tells whether the answer is that family or a
// stand-in fontconfig chose.
std::optional<FontFace> Match(FcConfig* config, FcPattern* pattern, char32_t codePoint,
                              std::string_view wantedFamily = {}, bool* isWanted = nullptr) {
  // Fontconfig expects both substitutions, in this order, before a match; they apply the user's
  // configuration and fill in what the pattern leaves open.
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  PatternPtr match(FcFontMatch(config, pattern, &result));
  if (!match || result != FcResultMatch) return std::nullopt;
  // Fontconfig returns the nearest font even when it lacks the character, so the character set is
  // checked here. A code point of 0 means that none is asked for.
  if (codePoint != 0) {
    FcCharSet* chars = nullptr;
    if (FcPatternGetCharSet(match.get(), FC_CHARSET, 0, &chars) != FcResultMatch ||
        !FcCharSetHasChar(chars, codePoint))
      return std::nullopt;
  }
  FcChar8* file = nullptr;
  if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
  FontFace face;
  // The string belongs to `match`, so it is copied before that pattern is destroyed on return.
  face.file = reinterpret_cast<const char*>(file);
  // One font file can hold several faces, and the index tells them apart.
  FcPatternGetInteger(match.get(), FC_INDEX, 0, &face.index);
  FcChar8* family = nullptr;
  if (FcPatternGetString(match.get(), FC_FAMILY, 0, &family) == FcResultMatch)
    face.family = reinterpret_cast<const char*>(family);
  if (isWanted) *isWanted = HasFamily(match.get(), wantedFamily);
  return face;
}

PatternPtr WeightPattern(bool bold) {
  PatternPtr pattern(FcPatternCreate());
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
  return pattern;
}

std::string CodePointName(char32_t cp) {
  // Room enough: even eight hex digits make ten characters and the closing zero. 0x41 comes out as
  // U+0041.
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(cp));
  return buffer;
}

}  // namespace

FontLibrary::FontLibrary() {
  if (TTF_Init() != 0) {
    Log::Error(std::string("text cannot be drawn: SDL_ttf did not start: ") + TTF_GetError());
    // Leaves `ttfStarted_` false, so the destructor does not stop what never started.
    return;
  }
  ttfStarted_ = true;
  config_ = FcInitLoadConfigAndFonts();
  if (!config_) {
    Log::Error("text cannot be drawn: fontconfig found no configuration");
    return;
  }
  // Regular has to come first, because the bold round compares its match with the regular set's
  // first face.
  for (const bool bold : {false, true}) {
    PatternPtr pattern = WeightPattern(bold);
    // The string made here lasts until the end of the call, and fontconfig keeps its own copy.
    FcPatternAddString(pattern.get(), FC_FAMILY, Fc(std::string(kMainFamily).c_str()));
    bool isMain = false;
    std::optional<FontFace> face = Match(config_, pattern.get(), 0, kMainFamily, &isMain);
    if (face && !isMain && !bold) {
      Log::Warning(std::string("font ") + std::string(kMainFamily) +
                   " is not installed (Debian: fonts-noto-cjk); Hangul may not show");
    }
    FaceSet& set = sets_[bold ? 1 : 0];
    if (face) {
      // A bold request that fontconfig answers with a regular face gets emboldened.
      const bool regularFile = bold && !sets_[0].faces.empty() &&
                               sets_[0].faces[0].source.file == face->file &&
                               sets_[0].faces[0].source.index == face->index;
      AddFace(set, *face, regularFile);
    }
    if (set.faces.empty()) Log::Error("text cannot be drawn: no usable font face was found");
  }
}

FontLibrary::~FontLibrary() {
  for (FaceSet& set : sets_) {
    for (LoadedFace& face : set.faces) {
      // Fonts have to be closed before TTF_Quit, which takes away the library they depend on.
      for (auto& [size, font] : face.sizes) TTF_CloseFont(font);
      if (face.probe) TTF_CloseFont(face.probe);
    }
  }
  if (config_) FcConfigDestroy(config_);
  if (ttfStarted_) TTF_Quit();
}

bool FontLibrary::AddFace(FaceSet& set, const FontFace& face, bool synthesizeBold) {
  // Opened before the face is stored, so a file that cannot be opened never enters the set and
  // each stored face has a probe.
  TTF_Font* probe = TTF_OpenFontIndex(face.file.c_str(), kProbeSize, face.index);
  if (!probe) {
    Log::Warning("cannot open font " + face.file + ": " + TTF_GetError());
    return false;
  }
  LoadedFace loaded;
  loaded.source = face;
  loaded.probe = probe;
  loaded.synthesizeBold = synthesizeBold;
  set.faces.push_back(std::move(loaded));
  return true;
}

// Control characters, spaces, zero-width and direction marks and the byte order mark draw nothing.
// Without this test they could set off a fallback search and a warning about a missing glyph.
bool FontLibrary::IsLayoutOnly(char32_t cp) {
  return cp < 0x20 || cp == 0x7F || cp == ' ' || cp == 0xA0 || (cp >= 0x2000 && cp <= 0x200F) ||
         cp == 0xFEFF;
}

int FontLibrary::FaceFor(char32_t codePoint, bool bold) {
  FaceSet& set = sets_[bold ? 1 : 0];
  if (set.faces.empty()) return -1;
  if (IsLayoutOnly(codePoint)) return 0;
  // Remembered answers include -1, so a character that no font has is searched for only once per
  // set.
  if (auto it = set.choice.find(codePoint); it != set.choice.end()) return it->second;
  int chosen = -1;
  // Faces are asked in the order they were added, so the main face wins over fallbacks when both
  // have the glyph.
  for (std::size_t i = 0; i < set.faces.size() && chosen < 0; ++i)
    if (TTF_GlyphIsProvided32(set.faces[i].probe, codePoint)) chosen = static_cast<int>(i);
  if (chosen < 0) chosen = FindFallback(set, codePoint, bold);
  if (chosen < 0 && set.reportedMissing.insert(codePoint).second)
    Log::Warning("no installed font has a glyph for " + CodePointName(codePoint));
  set.choice.emplace(codePoint, chosen);
  return chosen;
}

int FontLibrary::FindFallback(FaceSet& set, char32_t codePoint, bool bold) {
  if (!config_) return -1;
  PatternPtr pattern = WeightPattern(bold);
  FcCharSet* chars = FcCharSetCreate();
  FcCharSetAddChar(chars, codePoint);
  FcPatternAddCharSet(pattern.get(), FC_CHARSET, chars);
  // The pattern holds its own reference to the character set, so this one can be given up at once.
  FcCharSetDestroy(chars);
  std::optional<FontFace> face = Match(config_, pattern.get(), codePoint);
  if (!face) return -1;
  for (std::size_t i = 0; i < set.faces.size(); ++i)
    if (set.faces[i].source.file == face->file && set.faces[i].source.index == face->index)
      return -1;  // already asked, and it does not draw this glyph after all
  if (!AddFace(set, *face, false)) return -1;
  const int added = static_cast<int>(set.faces.size()) - 1;
  // SDL_ttf has the last word on the glyph. Even if it says no, the face stays in the set and is
  // asked about later characters.
  return TTF_GlyphIsProvided32(set.faces.back().probe, codePoint) ? added : -1;
}

TTF_Font* FontLibrary::Font(int face, int pixelSize, bool bold) {
  FaceSet& set = sets_[bold ? 1 : 0];
  if (face < 0 || face >= static_cast<int>(set.faces.size())) return nullptr;
  LoadedFace& loaded = set.faces[static_cast<std::size_t>(face)];
  // Clamped before the lookup, so sizes 2 and 3 both share the font opened at 4.
  const int size = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
  if (auto it = loaded.sizes.find(size); it != loaded.sizes.end()) return it->second;
  TTF_Font* font = TTF_OpenFontIndex(loaded.source.file.c_str(), size, loaded.source.index);
  if (!font) {
    Log::Warning("cannot open font " + loaded.source.file + ": " + TTF_GetError());
    // A failure is not remembered, so the next call tries to open the file again.
    return nullptr;
  }
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  if (loaded.synthesizeBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  // The library owns the font and closes it in its destructor; callers only borrow it.
  loaded.sizes.emplace(size, font);
  return font;
}

std::vector<FontFace> FontLibrary::Faces(bool bold) const {
  std::vector<FontFace> out;
  for (const LoadedFace& face : sets_[bold ? 1 : 0].faces) out.push_back(face.source);
  return out;
}

// Lists each missing character once, in order of first appearance. Asking FaceFor has its usual
// effects: it may open fallback faces and log warnings.
std::u32string FontLibrary::MissingGlyphs(std::u32string_view text, bool bold) {
  std::u32string missing;
  for (char32_t cp : text)
    if (FaceFor(cp, bold) < 0 && missing.find(cp) == std::u32string::npos) missing.push_back(cp);
  return missing;
}

}  // namespace engine::sdl
