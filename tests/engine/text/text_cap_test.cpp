// Texts from outside are cut to a number of characters, never inside a character or
// between a letter and its accent, and a cut text says so with "…".
#include "engine/text/text_cap.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

struct CapCase {
  const char* name;
  std::string text;
  std::size_t max;
  std::string expected;
};

TEST(TextCapTest, CutsBetweenWholeCharactersAndEndsInAnEllipsis) {
  const std::string e = "\u2026";
  const CapCase cases[] = {
      {"short enough", "pizza", 5, "pizza"},
      {"empty", "", 3, ""},
      {"no room at all", "pizza", 0, ""},
      {"ascii", "pizza party", 6, "pizza" + e},
      {"room for the ellipsis only", "pizza", 1, e},
      // Three-byte Hangul syllables count one each; the cut is never inside one.
      {"hangul", "\uD53C\uC790\uD30C\uD2F0", 3, "\uD53C\uC790" + e},
      {"hangul fits", "\uD53C\uC790", 2, "\uD53C\uC790"},
      // "e" + combining acute: the accent stays with its letter or both go.
      {"accent kept with its letter", "cafe\u0301s", 5, "caf" + e},
      {"precomposed accent", "caf\u00E9s!", 5, "caf\u00E9" + e},
      // Decomposed Hangul: lead, vowel and final jamo are one syllable.
      {"decomposed hangul", "a\u1112\u1161\u11ABb", 4, "a" + e},
      {"four-byte emoji", "\U0001F355\U0001F355\U0001F355", 2, "\U0001F355" + e},
      {"joined emoji", "a\U0001F468\u200D\U0001F373b", 4, "a" + e},
      // A stray byte is one character and kept; a sequence cut short is never completed.
      {"invalid bytes kept",
       "ab\xFF\xFE"
       "cd",
       4, "ab\xFF" + e},
      {"truncated sequence kept whole", "abc\xE2\x82", 5, "abc\xE2\x82"},
      {"truncated sequence cut", "abc\xE2\x82z", 4, "abc" + e},
  };
  for (const CapCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(engine::CapText(c.text, c.max), c.expected);
  }
}

TEST(TextCapTest, AVeryLongTextIsCutWithoutReadingItAll) {
  const std::string huge(50'000'000, 'a');
  const std::string capped = engine::CapText(huge, 600);
  EXPECT_EQ(capped, std::string(599, 'a') + "\u2026");
}

}  // namespace
