// Colours from web-style text, and the brush that takes them.
#include "engine/paint/html_color.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/paint/paint_brush.hpp"

namespace {

using engine::Rgba8;

// Digits are read in pairs as red, green, blue and an optional alpha: "#de394580" gives 222, 57,
// 69, 128, while six digits get alpha 255. A refusal is nullopt, which stays distinct from the
// valid, fully transparent "#00000000".
TEST(HtmlColorTest, ReadsSixAndEightDigitFormsOnly) {
  struct Case {
    const char* text;
    std::optional<Rgba8> expected;
  };
  const Case cases[] = {
      {"#ff5d2b", Rgba8{255, 93, 43, 255}},
      {"#C2EA53", Rgba8{194, 234, 83, 255}},
      {"#b45D29", Rgba8{180, 93, 41, 255}},
      {"#00000000", Rgba8{0, 0, 0, 0}},
      {"#de394580", Rgba8{222, 57, 69, 128}},
      {"#FFFFFFFF", Rgba8{255, 255, 255, 255}},
      {"ff5d2b", std::nullopt},      // no "#"
      {"#ff5d2", std::nullopt},      // too short
      {"#ff5d2b0", std::nullopt},    // seven digits
      {"#ff5d2b001", std::nullopt},  // too long
      {"#fg5d2b", std::nullopt},
      {"# ff5d2b", std::nullopt},
      {"#ff5d2b ", std::nullopt},
      {"#", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(engine::ParseHtmlColor(c.text), c.expected);
  }
}

TEST(HtmlColorTest, BrushKeepsItsColourWhenTheTextIsNoColour) {
  engine::PaintBrush brush;
  std::vector<Rgba8> heard;
  brush.onColorChanged.AddListener([&](Rgba8 c) { heard.push_back(c); });

  EXPECT_TRUE(brush.SetHtmlColor("#ffe064"));
  EXPECT_EQ(brush.color(), (Rgba8{255, 224, 100, 255}));

  // The log count is shared by the whole process, so only the difference counts: one warning for
  // each refused text.
  const auto warningsBefore = engine::Log::CountAtLeast(engine::LogLevel::Warning);
  EXPECT_FALSE(brush.SetHtmlColor("ffe064"));
  // Six characters follow the "#", so this one fails on its digits, not on its length.
  EXPECT_FALSE(brush.SetHtmlColor("#lemon!"));
  EXPECT_EQ(brush.color(), (Rgba8{255, 224, 100, 255}));
  EXPECT_EQ(engine::Log::CountAtLeast(engine::LogLevel::Warning), warningsBefore + 2);
  // A single entry shows that the refused texts notified no listener.
  EXPECT_EQ(heard, std::vector<Rgba8>{(Rgba8{255, 224, 100, 255})});
}

TEST(HtmlColorTest, BrushStampIsSolidInTheMiddleAndFadesToTheRim) {
  engine::PaintBrush brush;
  // Size is the diameter: 40 gives a radius of 20, and hardness 0.5 keeps the inner 10 pixels
  // solid.
  brush.SetSize(40);
  brush.SetHardness(0.5f);
  ASSERT_EQ(brush.stampSide(), 40);
  // Rows lie one after another, 40 values each, so this index holds only once the side is
  // asserted.
  auto at = [&](int x, int y) { return brush.stamp()[static_cast<std::size_t>(y * 40 + x)]; };
  EXPECT_EQ(at(20, 20), 255);
  EXPECT_EQ(at(29, 20), 255);         // inside the hard half of the radius
  EXPECT_GT(at(34, 20), 0);           // fading
  EXPECT_LT(at(34, 20), at(31, 20));  // ... outwards
  EXPECT_EQ(at(0, 0), 0);             // a corner lies outside the circle
  EXPECT_LE(at(39, 20), 5);           // all but gone at the rim
}

}  // namespace
