#pragma once
// The faces text is drawn with, found through fontconfig: a main face that covers Hangul
// and accented Latin, and fallback faces picked per code point for any glyph the main
// face lacks. No font file ships with the game; the system's fonts are used.
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine::sdl {

struct FontFace {
  std::string file;
  int index = 0;  // face within a collection file (.ttc)
  std::string family;
};

class FontLibrary {
 public:
  static constexpr std::string_view kMainFamily = "Noto Sans CJK KR";

  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // False when no face at all could be opened; texts are then not drawn (logged once).
  [[nodiscard]] bool ok() const { return !sets_[0].faces.empty(); }

  // The face that draws `codePoint`: the main face when it has the glyph, else a face
  // that has it (looked up once per code point), else -1. Spaces and control characters
  // belong to every face and answer 0.
  [[nodiscard]] int FaceFor(char32_t codePoint, bool bold);
  // The face opened at a pixel size (clamped to a sane range); nullptr for a bad index.
  [[nodiscard]] TTF_Font* Font(int face, int pixelSize, bool bold);
  [[nodiscard]] std::vector<FontFace> Faces(bool bold) const;
  // Code points of `text` that no face can draw, each once, in order of appearance.
  [[nodiscard]] std::u32string MissingGlyphs(std::u32string_view text, bool bold = false);

  [[nodiscard]] static bool IsLayoutOnly(char32_t codePoint);

 private:
  struct LoadedFace {
    FontFace source;
    TTF_Font* probe = nullptr;  // a small size, for glyph questions
    std::map<int, TTF_Font*> sizes;
    bool synthesizeBold = false;  // no bold face was found: embolden the regular one
  };
  struct FaceSet {
    std::vector<LoadedFace> faces;
    std::unordered_map<char32_t, int> choice;
    std::unordered_set<char32_t> reportedMissing;
  };

  bool AddFace(FaceSet& set, const FontFace& face, bool synthesizeBold);
  int FindFallback(FaceSet& set, char32_t codePoint, bool bold);

  FcConfig* config_ = nullptr;
  bool ttfStarted_ = false;
  FaceSet sets_[2];  // regular, bold
};

}  // namespace engine::sdl
