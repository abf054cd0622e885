// Every text the game shows has its glyphs: the translation table in all four languages
// against the faces fontconfig finds, a per-glyph fallback for letters the main face lacks,
// and line wrapping and alignment of the drawn text.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/backend/sdl/font_library.hpp"
#include "engine/backend/sdl/text_rasterizer.hpp"
#include "engine/backend/sdl/utf8.hpp"
#include "engine/text/character_cluster.hpp"
#include "tests/support/env/test_paths.hpp"

namespace {

using engine::sdl::DecodeUtf8;
using engine::sdl::FontLibrary;
using engine::sdl::RasterizeText;
using engine::sdl::TextStyle;

// Recurses through arrays and objects alike. Iterating an object yields its values, so keys are
// not collected, and numbers, booleans and nulls are passed over.
void CollectStrings(const nlohmann::json& value, std::vector<std::string>& out) {
  if (value.is_string()) out.push_back(value.get<std::string>());
  if (value.is_structured())
    for (const auto& item : value) CollectStrings(item, out);
}

std::vector<std::string> TextsToShow() {
  std::vector<std::string> texts = {"한국어",  "English", "Português",
                                    "Español", "설정",    "ÀÁÂÃÇÉÊÍÑÓÔÕÚÜ àáâãçéêíñóôõúü ¿¡ ºª €"};
  std::ifstream in(testing_support::InSource("assets/text/translations.json"));
  EXPECT_TRUE(in) << "the translation table is missing";
  if (in) {
    const auto table = nlohmann::json::parse(in);
    std::vector<std::string> translated;
    CollectStrings(table, translated);
    EXPECT_GE(translated.size(), 4u * table.size()) << "every term in four languages";
    texts.insert(texts.end(), translated.begin(), translated.end());
  }
  return texts;
}

// Columns of the picture's top half that hold any glyph coverage.
std::pair<int, int> InkColumnsOfFirstLine(const SDL_Surface& s) {
  // Starting from the far ends makes the first hit set both values. A blank half returns (width,
  // -1), which fails the checks on its last column.
  int first = s.w, last = -1;
  for (int y = 0; y < s.h / 2; ++y) {
    // Rows are stepped by pitch in bytes because a surface may pad its rows; stepping by width
    // could drift out of line.
    const auto* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) + y * s.pitch);
    // Reads each pixel as 32 bits with alpha in the top byte. The threshold of 64 ignores the
    // faint edge pixels of smoothed glyphs.
    for (int x = 0; x < s.w; ++x)
      if ((row[x] >> 24) > 64) first = std::min(first, x), last = std::max(last, x);
  }
  return {first, last};
}

class TextGlyphs : public ::testing::Test {
 protected:
  // The test framework builds a new fixture for each test, so each one starts with its own
  // library.
  FontLibrary fonts;
};

TEST_F(TextGlyphs, EveryCharacterOfEveryTranslationHasAFaceThatDrawsIt) {
  ASSERT_TRUE(fonts.ok());
  // Index 0 must be the main face: the fallback test below tells main from fallback by comparing
  // FaceFor's result with 0.
  EXPECT_EQ(fonts.Faces(false).at(0).family, FontLibrary::kMainFamily);
  for (const std::string& text : TextsToShow()) {
    for (const bool bold : {false, true}) {
      for (char32_t cp : DecodeUtf8(text)) {
        // Layout-only characters need no glyph of their own, so asking for a face would fail on
        // text that draws correctly.
        if (FontLibrary::IsLayoutOnly(cp)) continue;
        // A negative index means no face has the character. The index is then used with the same
        // bold flag it was looked up with, and the opened font is asked again whether it really
        // provides the glyph.
        const int face = fonts.FaceFor(cp, bold);
        ASSERT_GE(face, 0) << "no face for U+" << std::hex << static_cast<unsigned>(cp) << " in \""
                           << text << "\"";
        TTF_Font* font = fonts.Font(face, 40, bold);
        ASSERT_NE(font, nullptr);
        EXPECT_TRUE(TTF_GlyphIsProvided32(font, cp))
            << "U+" << std::hex << static_cast<unsigned>(cp) << " of \"" << text << "\"";
      }
    }
    // Having a glyph does not prove that it gets drawn, so each text is also rasterized, in the
    // regular weight and wrapped at 600, and must leave ink in its upper half.
    auto picture =
        RasterizeText(fonts, text, TextStyle{40, false, engine::Text::Align::Center, 600});
    ASSERT_TRUE(picture) << text;
    EXPECT_GT(InkColumnsOfFirstLine(*picture).second, 0) << text;
  }
}

TEST_F(TextGlyphs, LettersTheMainFaceLacksComeFromAFallbackFace) {
  // The Korean face has the accents of Portuguese and Spanish but not every Latin letter.
  const char32_t polishL = U'ł';
  const int face = fonts.FaceFor(polishL, false);
  // Strictly greater than 0, because 0 would be the main face and a negative value no face at all.
  ASSERT_GT(face, 0) << "expected a fallback face for U+0142";
  EXPECT_NE(fonts.Faces(false).at(static_cast<std::size_t>(face)).family, FontLibrary::kMainFamily);
  EXPECT_EQ(fonts.FaceFor(U'ã', false), 0);
  EXPECT_EQ(fonts.FaceFor(U'한', false), 0);
  // Mixes letters of the fallback and the main face in one text, so coverage has to be judged per
  // character and not per text.
  EXPECT_TRUE(fonts.MissingGlyphs(U"Łódź 한국어").empty());
  // The result holds just the uncovered character; its neighbours a and b are left out.
  EXPECT_EQ(fonts.MissingGlyphs(U"a\U0010FFFDb"), U"\U0010FFFD");  // private use: no face
}

TEST_F(TextGlyphs, LongTextsWrapToTheWidthAndLinesAlign) {
  const std::string text = "Toque em Voltar mais uma vez para fechar o app.";
  // A width of 0 turns wrapping off, which gives the natural width and the height of one line to
  // measure the wrapped picture against.
  auto oneLine = RasterizeText(fonts, text, TextStyle{40, false, engine::Text::Align::Left, 0});
  auto wrapped = RasterizeText(fonts, text, TextStyle{40, false, engine::Text::Align::Left, 300});
  ASSERT_TRUE(oneLine && wrapped);
  EXPECT_GT(oneLine->w, 300);
  EXPECT_LE(wrapped->w, 300);
  // Three times the single-line height shows that the text was broken into lines and not merely
  // cut off at 300.
  EXPECT_GE(wrapped->h, 3 * oneLine->h);

  // The short line comes first because the ink helper looks at the top half, which holds the first
  // of two lines. Its position inside the wider picture shows the alignment.
  const std::string twoLines = "ab\nlonger second line";
  auto left = RasterizeText(fonts, twoLines, TextStyle{40, false, engine::Text::Align::Left, 0});
  auto right = RasterizeText(fonts, twoLines, TextStyle{40, false, engine::Text::Align::Right, 0});
  ASSERT_TRUE(left && right);
  EXPECT_LT(InkColumnsOfFirstLine(*left).first, 10);
  EXPECT_GT(InkColumnsOfFirstLine(*right).first, left->w / 2);
  EXPECT_GT(InkColumnsOfFirstLine(*right).second, right->w - 10);

  // Blank text gives a null result instead of an empty picture, so callers must check before using
  // it.
  EXPECT_FALSE(RasterizeText(fonts, "  \n ", TextStyle{}));
}

TEST_F(TextGlyphs, AWordWiderThanTheLineBreaksIntoLinesOfTheWidthInLinearTime) {
  const auto start = std::chrono::steady_clock::now();
  auto word = RasterizeText(fonts, std::string(4000, 'm'),
                            TextStyle{34, false, engine::Text::Align::Center, 700});
  const auto took = std::chrono::steady_clock::now() - start;
  ASSERT_TRUE(word);
  EXPECT_LE(word->w, 700);
  auto oneLine = RasterizeText(fonts, "m", TextStyle{34, false, engine::Text::Align::Center, 0});
  ASSERT_TRUE(oneLine);
  // 4000 glyphs about 30 pixels wide on lines of 700 pixels: about 170 lines.
  EXPECT_GE(word->h, 120 * oneLine->h);
  EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(took).count(), 2000);
}

// The lines of texts in the game's languages, a long word and accents written both ways:
// every line drawn is no wider than the width, and the lines with the spaces at their
// breaks are the text, character for character.
TEST_F(TextGlyphs, WrappedLinesFitTheWidthAndKeepEveryCharacter) {
  const std::string texts[] = {
      std::string(700, 'W'),
      "Toque em Voltar mais uma vez para fechar o app. A\u0301gua, ac\u0327u\u0301car!",
      "\xED\x94\xBC\xEC\x9E\x90\xEB\xA5\xBC \xEB\xA7\x8C\xEB\x93\xA4\xEC\x96\xB4 "
      "\xEB\xB4\x90\xEC\x9A\x94 " +
          std::string(300, 'a') + " \xE1\x84\x92\xE1\x85\xA1\xE1\x86\xAB\xE1\x84\x80",
      "\xC2\xA1Ven a la fiesta de la pizza!   Hay ingredientes nuevos, mira.",
  };
  for (const int width : {90, 260, 700}) {
    for (const std::string& text : texts) {
      SCOPED_TRACE(testing::Message() << "width " << width << ": " << text.substr(0, 30));
      const TextStyle style{34, false, engine::Text::Align::Left, width};
      const std::vector<std::u32string> lines = engine::sdl::WrapText(fonts, text, style);
      std::u32string joined;
      for (const std::u32string& line : lines) {
        auto drawn = RasterizeText(fonts, engine::sdl::EncodeUtf8(line),
                                   TextStyle{34, false, engine::Text::Align::Left, 0});
        ASSERT_TRUE(drawn);
        // A character alone may be wider: a decomposed syllable is drawn as its jamo.
        bool oneCharacter = true;
        for (std::size_t i = 1; i < line.size(); ++i)
          oneCharacter = oneCharacter && !engine::MayCutBetween(line[i - 1], line[i]);
        if (!oneCharacter) {
          EXPECT_LE(drawn->w, width) << engine::sdl::EncodeUtf8(line);
        }
        joined += line;
      }
      std::u32string expected = DecodeUtf8(text);
      std::erase(expected, U' ');
      std::erase(joined, U' ');
      EXPECT_EQ(joined, expected);
    }
  }
}

// A text held to a box: drawn at its size when it fits, smaller when that makes it fit,
// and at the smallest size cut to the box, its glyphs never out of the box.
TEST_F(TextGlyphs, ATextHeldToItsBoxShrinksThenIsCutInsideIt) {
  const auto held = [](int maxHeight, int minSize) {
    return TextStyle{34, false, engine::Text::Align::Center, 700, maxHeight, minSize};
  };
  const std::string fewWords = "New toppings are here!";
  auto free =
      RasterizeText(fonts, fewWords, TextStyle{34, false, engine::Text::Align::Center, 700});
  auto fitting = RasterizeText(fonts, fewWords, held(220, 22));
  ASSERT_TRUE(free && fitting);
  EXPECT_EQ(fitting->w, free->w) << "a text that fits keeps its size";
  EXPECT_EQ(fitting->h, free->h);

  std::string paragraph;
  for (int i = 0; i < 14; ++i) paragraph += "Fresh pizza every day. ";
  auto unheld =
      RasterizeText(fonts, paragraph, TextStyle{34, false, engine::Text::Align::Center, 700});
  auto shrunk = RasterizeText(fonts, paragraph, held(220, 22));
  ASSERT_TRUE(unheld && shrunk);
  EXPECT_GT(unheld->h, 220);
  EXPECT_LE(shrunk->h, 220);
  EXPECT_GT(shrunk->h, 150) << "smaller type fills the box rather than a cut";

  const std::string cases[] = {std::string(4000, 'm'), std::string(20000, 'a') + " b", [] {
                                 std::string lines;
                                 for (int i = 0; i < 3000; ++i) lines += "\xED\x94\xBC\n";
                                 return lines;
                               }()};
  for (const std::string& text : cases) {
    auto cut = RasterizeText(fonts, text, held(220, 22));
    ASSERT_TRUE(cut);
    EXPECT_LE(cut->w, 700);
    EXPECT_LE(cut->h, 220);
  }
  // A box lower than a line at the smallest size still holds what is drawn.
  auto tiny =
      RasterizeText(fonts, "Pizza", TextStyle{34, false, engine::Text::Align::Center, 40, 10, 22});
  ASSERT_TRUE(tiny);
  EXPECT_LE(tiny->w, 40);
  EXPECT_LE(tiny->h, 10);
}

// An invalid sequence becomes one U+FFFD however many bytes it spans: C0 AF gives one, not two. A
// byte that can stand alone is kept, so C3 followed by a bracket gives U+FFFD and the bracket.
TEST(Utf8, MalformedSequencesReadAsOneReplacementEach) {
  struct Case {
    std::string bytes;
    std::u32string expected;
  };
  // Some literals are split in two because a hex escape takes in all hex digits that follow it:
  // without the split, the letter b after \xA3 would become part of the escape.
  const Case cases[] = {
      {"a\xC3\xA3"
       "b",
       U"aãb"},
      {"\xED\x95\x9C", U"한"},
      {"\xF0\x9F\x8D\x95", U"\U0001F355"},
      {"\xC3", U"\uFFFD"},          // cut short
      {"\xC3(", U"\uFFFD("},        // not continued
      {"\xC0\xAF", U"\uFFFD"},      // overlong
      {"\xED\xA0\x80", U"\uFFFD"},  // a surrogate
      {"\xFF"
       "a",
       U"\uFFFDa"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecodeUtf8(c.bytes), c.expected) << c.bytes;
    // Encoding is checked as the inverse for well-formed input alone, since U+FFFD encodes to its
    // own three bytes and cannot bring back the broken ones.
    if (c.expected.find(U'\uFFFD') == std::u32string::npos) {
      EXPECT_EQ(engine::sdl::EncodeUtf8(c.expected), c.bytes);
    }
  }
}

}  // namespace
