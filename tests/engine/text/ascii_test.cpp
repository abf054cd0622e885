// The ASCII toolkit changes and accepts exactly the 128 ASCII characters it names, so that
// text from machines compares the same whatever the user's language.
#include "engine/text/ascii.hpp"

#include <gtest/gtest.h>

namespace {

TEST(AsciiTextTest, CaseChangesTouchOnlyAsciiLettersAndKeepUtf8Intact) {
  EXPECT_EQ(engine::AsciiLower("HTTPS://Example.COM/Path_09-[@`{]"),
            "https://example.com/path_09-[@`{]");
  EXPECT_EQ(engine::AsciiUpper("de-at_z@`{["), "DE-AT_Z@`{[");
  // "ÄÖ" and "äö" in UTF-8: no byte of a multi-byte character changes.
  EXPECT_EQ(engine::AsciiLower("\xC3\x84\xC3\x96X"), "\xC3\x84\xC3\x96x");
  EXPECT_EQ(engine::AsciiUpper("\xC3\xA4\xC3\xB6x"), "\xC3\xA4\xC3\xB6X");
  EXPECT_EQ(engine::AsciiLower(""), "");
}

TEST(AsciiTextTest, ClassesAcceptExactlyTheirRangesOverAllByteValues) {
  for (int i = -128; i < 128; ++i) {
    const char c = static_cast<char>(i);
    const bool letter = (i >= 'a' && i <= 'z') || (i >= 'A' && i <= 'Z');
    const bool digit = i >= '0' && i <= '9';
    EXPECT_EQ(engine::IsAsciiLetter(c), letter) << i;
    EXPECT_EQ(engine::IsAsciiDigit(c), digit) << i;
    EXPECT_EQ(engine::IsAsciiAlnum(c), letter || digit) << i;
    const bool hex = digit || (i >= 'a' && i <= 'f') || (i >= 'A' && i <= 'F');
    EXPECT_EQ(engine::HexDigitValue(c).has_value(), hex) << i;
  }
}

TEST(AsciiTextTest, HexDigitValuesCoverBothCases) {
  EXPECT_EQ(engine::HexDigitValue('0'), 0);
  EXPECT_EQ(engine::HexDigitValue('9'), 9);
  EXPECT_EQ(engine::HexDigitValue('a'), 10);
  EXPECT_EQ(engine::HexDigitValue('F'), 15);
  EXPECT_EQ(engine::HexDigitValue('g'), std::nullopt);
  EXPECT_EQ(engine::HexDigitValue('G'), std::nullopt);
}

}  // namespace
