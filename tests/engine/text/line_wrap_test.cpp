// Word wrap by advances: lines fit their width, no character is lost or torn from its
// accent, spaces go only at the breaks, and each character is measured a bounded number
// of times however long the text.
#include "engine/text/line_wrap.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "engine/text/character_cluster.hpp"

namespace {

using engine::LineMeasure;
using engine::LineSpan;
using engine::WrapLine;

// Each code point as wide as its table says: 1 for most, 0 for combining accents.
std::vector<float> Advances(std::u32string_view text, float wide = 1) {
  std::vector<float> out;
  for (char32_t cp : text) out.push_back(engine::JoinsPrevious(cp) ? 0.0f : cp == U'W' ? wide : 1);
  return out;
}

std::vector<std::u32string> Wrapped(std::u32string_view text, float width,
                                    const LineMeasure& measure) {
  std::vector<std::u32string> lines;
  for (const LineSpan& span : WrapLine(text, width, measure))
    lines.emplace_back(text.substr(span.begin, span.end - span.begin));
  return lines;
}

std::vector<std::u32string> Wrapped(std::u32string_view text, float width) {
  const std::vector<float> advances = Advances(text, 7);
  return Wrapped(text, width, LineMeasure{advances, {}});
}

using Lines = std::vector<std::u32string>;

TEST(LineWrapTest, BreaksAtSpacesAndInsideWordsWiderThanTheLine) {
  EXPECT_EQ(Wrapped(U"pizza party time", 10), (Lines{U"pizza", U"party time"}));
  EXPECT_EQ(Wrapped(U"pizza party time", 100), (Lines{U"pizza party time"}));
  EXPECT_EQ(Wrapped(U"pizza    party   ", 7), (Lines{U"pizza", U"party"}));
  EXPECT_EQ(Wrapped(U"  indented text", 10), (Lines{U"  indented", U"text"}));
  EXPECT_EQ(Wrapped(U"abcdefghijklm", 5), (Lines{U"abcde", U"fghij", U"klm"}));
  EXPECT_EQ(Wrapped(U"to abcdefghij", 5), (Lines{U"to", U"abcde", U"fghij"}));
  // A glyph wider than the width stands alone; nothing is lost around it.
  EXPECT_EQ(Wrapped(U"aWb", 3), (Lines{U"a", U"W", U"b"}));
  // Accents are never split from their letter, even when the letter ends the line.
  EXPECT_EQ(Wrapped(U"abe\u0301cd", 3), (Lines{U"abe\u0301", U"cd"}));
  EXPECT_EQ(Wrapped(U"\uD53C\uC790\uD30C\uD2F0", 2), (Lines{U"\uD53C\uC790", U"\uD30C\uD2F0"}));
  EXPECT_EQ(Wrapped(U"", 5), (Lines{U""}));
  EXPECT_EQ(Wrapped(U"   ", 5), (Lines{U""}));
  EXPECT_EQ(Wrapped(U"no wrap", 0), (Lines{U"no wrap"}));
}

TEST(LineWrapTest, ALineTheAdvancesFitButTheDrawingDoesNotIsShortened) {
  // The drawing of every line is 2 wider than its advances (an emboldened face).
  const std::u32string text = U"ab cd efghijkl";
  const std::vector<float> advances = Advances(text);
  const LineMeasure measure{advances, [](std::size_t begin, std::size_t end) {
                              return static_cast<float>(end - begin) + 2;
                            }};
  EXPECT_EQ(Wrapped(text, 6, measure), (Lines{U"ab", U"cd", U"efgh", U"ijkl"}));
}

// Texts of words, spaces, accents and wide glyphs: whatever the width, every line fits
// unless it is one character, and the lines with the spaces of their breaks are the text.
TEST(LineWrapTest, LinesFitAndKeepEveryCharacterOfRandomTexts) {
  std::mt19937 random(7);
  const std::u32string alphabet = U"abc  W\u0301\uD53C";
  for (int round = 0; round < 300; ++round) {
    std::u32string text;
    const int length = static_cast<int>(random() % 80);
    for (int i = 0; i < length; ++i) text.push_back(alphabet[random() % alphabet.size()]);
    const float width = static_cast<float>(random() % 12 + 1);
    const std::vector<float> advances = Advances(text, 3);
    const float slack = static_cast<float>(random() % 2);
    const LineMeasure measure{advances, [&](std::size_t begin, std::size_t end) {
                                float sum = slack;
                                for (std::size_t i = begin; i < end; ++i) sum += advances[i];
                                return sum;
                              }};
    SCOPED_TRACE(testing::Message() << "round " << round << " width " << width);
    const std::vector<LineSpan> lines = WrapLine(text, width, measure);
    ASSERT_FALSE(lines.empty());
    std::size_t at = 0;
    for (const LineSpan& line : lines) {
      ASSERT_LE(at, line.begin);
      for (std::size_t i = at; i < line.begin; ++i) EXPECT_EQ(text[i], U' ') << "lost " << i;
      // A space carrying an accent is a character, not a break.
      if (line.begin != 0) {
        EXPECT_FALSE(engine::JoinsPrevious(text[line.begin])) << "accent torn at " << line.begin;
      }
      std::size_t clusterEnd = line.begin + 1;
      while (clusterEnd < line.end && engine::JoinsPrevious(text[clusterEnd])) ++clusterEnd;
      if (clusterEnd < line.end) {
        EXPECT_LE(measure.exactWidth(line.begin, line.end), width);
      }
      at = line.end;
    }
    for (std::size_t i = at; i < text.size(); ++i) EXPECT_EQ(text[i], U' ') << "lost " << i;
  }
}

// A million characters in one word or in words: each line costs its own length, never
// the rest of the text (which, once per line, would take minutes here).
TEST(LineWrapTest, EachCharacterIsMeasuredABoundedNumberOfTimes) {
  std::u32string words;
  while (words.size() < 1'000'000) words += U"pizza ";
  for (const std::u32string& text : {std::u32string(1'000'000, U'a'), words}) {
    const auto start = std::chrono::steady_clock::now();
    const std::vector<float> advances = Advances(text);
    std::size_t measured = 0;
    const LineMeasure measure{advances, [&](std::size_t begin, std::size_t end) {
                                measured += end - begin;
                                return static_cast<float>(end - begin);
                              }};
    const std::vector<LineSpan> lines = WrapLine(text, 40, measure);
    EXPECT_GE(lines.size(), text.size() / 40);
    EXPECT_LE(measured, text.size()) << "characters measured again and again";
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(WrapLine(text, 40, measure, 3).size(), 3u) << "only the lines asked for";
  }
}

}  // namespace
