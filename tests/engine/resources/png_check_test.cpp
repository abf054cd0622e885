// Pictures from outside are whole PNG files or refused: cut short, damaged, without image
// data, or not a PNG at all.
#include "engine/resources/png_check.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/env/test_paths.hpp"

namespace {

// A file that can't be opened gives an empty string here, so a missing picture shows up as a
// failed check in the test.
std::string Served(const char* name) {
  // Binary mode matters because the PNG signature holds CR LF, which text mode would alter on
  // Windows.
  std::ifstream in(testing_support::InSource("tools/content-server/data/popup/") + name,
                   std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

TEST(PngCheck, AWholePictureGivesItsSizeAndAnyDamageIsRefused) {
  const std::string picture = Served("pizza_party.png");
  const auto whole = engine::CheckPng(picture);
  ASSERT_TRUE(whole) << whole.error;
  EXPECT_EQ(whole.value->width, 720);
  EXPECT_EQ(whole.value->height, 540);

  std::string flipped = picture;
  // One flipped bit keeps the length the same, so only a check of the contents can notice it.
  flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x40);
  // The 20 bytes cut off take the 12-byte IEND chunk and 8 bytes before it; the 33 kept are the
  // 8-byte signature and the 25-byte IHDR chunk.
  for (const auto& [why, bytes] :
       {std::pair<const char*, std::string>{"cut short", picture.substr(0, picture.size() - 20)},
        {"damaged", flipped},
        {"only the header", picture.substr(0, 33)},
        {"not a picture", std::string("<html>sign in to the network</html>")},
        {"empty", std::string()}})
    EXPECT_FALSE(engine::CheckPng(bytes)) << why;
}

}  // namespace
