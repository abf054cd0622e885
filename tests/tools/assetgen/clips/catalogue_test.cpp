/*
 * Checks the clips that the recipes render: their lengths against a table, their loudness and
 * edges against fixed limits, and their samples against the WAV files under assets. The suite
 * renders the catalogue once and its tests share the result by index, so Rendered(i) is the sound
 * of AllClips()[i]. A clip added to the catalogue needs a row in the table as well as a committed
 * file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/resources/wav_file.hpp"
#include "tests/support/env/test_paths.hpp"
#include "tools/assetgen/clips/clip_recipe.hpp"
#include "tools/assetgen/clips/effect_kit.hpp"

namespace assetgen {
namespace {

// What one clip must be. Both bounds are inclusive, so equal ones ask for an exact length, as
// step5_clock does with 1.0 and 1.0. `loops` chooses the check made on the clip's edges.
struct Expectation {
  const char* path;
  double minSeconds;
  double maxSeconds;
  bool loops;
};

// clang-format off: one clip a line.
constexpr Expectation kExpected[] = {
    {"Sounds/common/btn_click", 0.1, 0.15, false},
    {"Sounds/common/pop", 0.15, 0.25, false},
    {"Sounds/common/chime", 0.6, 1.0, false},
    {"Sound/Common/mover", 0.2, 0.5, false},
    {"Sounds/common/already_done", 0.2, 0.4, false},
    {"Sounds/common/undo", 0.2, 0.4, false},
    {"Sounds/common/redo", 0.2, 0.4, false},
    {"Sounds/album/page_turn", 0.3, 0.5, false},
    {"Sounds/bgm/kitchen_bgm", 12.0, 16.0, true},
    {"Sounds/bgm/main_bgm", 12.0, 16.0, true},
    {"Sounds/slice/music", 7.0, 7.5, true},
    {"Sounds/slice/slice", 0.25, 0.35, false},
    {"Sounds/slice/level_end", 1.4, 1.8, false},
    {"Sounds/slice/tap", 0.08, 0.12, false},
    {"Sounds/slice/locked", 0.3, 0.4, false},
    {"Sounds/bgm/runner_bgm", 12.0, 16.0, true},
    {"Sounds/bgm/rest_bgm", 9.0, 13.0, true},
    {"Sounds/intro/jingle", 3.5, 3.7, false},

    {"Sounds/game/step1/step1_water", 0.4, 1.0, false},
    {"Sounds/game/step1/step1_flour", 0.2, 0.6, false},
    {"Sounds/game/step1/step1_oil", 0.3, 0.8, false},
    {"Sounds/game/step1/step1_salt", 0.3, 0.8, false},
    {"Sounds/game/step1/step1_sugar", 0.4, 1.0, false},
    {"Sounds/game/step1/step1_candy", 0.6, 1.5, false},
    {"Sounds/game/step1/step1_mix", 0.2, 0.6, false},
    {"Sounds/game/step1/step1_checkbutton", 0.4, 1.2, false},
    {"Sounds/game/step2/step2_roller", 0.4, 1.2, false},
    {"Sounds/game/step2/step2_doughbigger", 0.3, 1.0, false},
    {"Sounds/game/step3/step3_selectsauce", 0.1, 0.4, false},
    {"Sounds/game/step3/step3_applysauce", 0.2, 0.6, false},
    {"Sounds/game/step3/step3_applysauce2", 0.2, 0.6, false},
    {"Sounds/game/step4/step4_topping1", 0.1, 0.4, false},
    {"Sounds/game/step4/step4_topping2", 0.1, 0.4, false},
    {"Sounds/game/step4/step4_topping3", 0.1, 0.4, false},
    {"Sounds/game/step4/step4_topping4", 0.1, 0.4, false},
    {"Sounds/game/step4/step4_marshmallow", 0.2, 0.6, false},
    {"Sounds/game/step4/step4_poppingcandy", 0.4, 1.2, false},
    {"Sounds/game/step4/step4_egg", 0.2, 0.6, false},
    {"Sounds/game/step4/step4_jelly_red", 0.3, 1.0, false},
    {"Sounds/game/step4/step4_jelly_yellow", 0.3, 1.0, false},
    {"Sounds/game/step4/step4_jelly_green", 0.3, 1.0, false},
    {"Sounds/game/step4/step4_jelly_purple", 0.3, 1.0, false},
    // The flame and the timer are played again as soon as they end, so each is one beat
    // of its pattern; the timer's tick and tock make exactly a second.
    {"Sounds/game/step5/step5_fire", 0.6, 1.5, false},
    {"Sounds/game/step5/step5_clock", 1.0, 1.0, false},
    {"Sounds/game/step5/step5_gameend", 0.8, 1.5, false},
    {"Sounds/game/step5/step5_greenzone", 0.1, 0.5, false},
    {"Sounds/game/step5/step5_warning", 0.3, 0.8, false},
    {"Sounds/game/step6/step6_pizzacut", 0.2, 0.6, false},
    {"Sounds/common/sad", 1.0, 1.4, false},
    {"Sounds/common/trumpet", 1.2, 1.6, false},
    {"Sounds/game/step7/step7_intro_0", 0.5, 1.5, false},
    {"Sounds/game/step7/step7_intro_1", 0.5, 1.5, false},
    {"Sounds/game/step7/step7_intro_2", 0.5, 1.5, false},
    {"Sounds/game/step7/step7_intro_3", 0.5, 1.5, false},
    {"Sounds/game/step7/step7_touch_0", 0.1, 0.8, false},
    {"Sounds/game/step7/step7_touch_1", 0.1, 0.8, false},
    {"Sounds/game/step7/step7_touch_2", 0.1, 0.8, false},
    {"Sounds/game/step7/step7_touch_3", 0.1, 0.8, false},
    {"Sounds/game/step7/step7_touch_4", 0.1, 0.8, false},
    {"Sounds/game/step7/step7_touch_5", 0.1, 0.8, false},
    {"Sounds/game/step7/step7_touch_6", 0.1, 0.8, false},
    {"Sounds/game/step7/step7_touch_7", 0.1, 0.8, false},
    {"Sounds/game/step7/step7_touch_8", 0.1, 0.8, false},
    {"Sounds/game/step7/step7_munch", 0.3, 0.8, false},

    {"Sounds/run/go", 0.3, 1.0, false},
    {"Sounds/run/remove_heart", 0.2, 0.8, false},
    {"Sounds/run/hit_highScore", 0.6, 1.5, false},
    {"Sounds/run/ending_sad", 0.8, 1.5, false},
    {"Sounds/run/ending_happy", 0.8, 1.5, false},
    {"Sounds/run/boxOpen", 0.3, 1.0, false},
    {"Sounds/run/getHeart", 0.2, 0.6, false},
    {"Sounds/run/noHeart", 0.2, 0.6, false},
    {"Sounds/run/fall_01", 0.4, 1.2, false},
    {"Sounds/run/fail_02", 0.4, 1.2, false},
    {"Sounds/run/fail_03", 0.4, 1.2, false},
    {"Sounds/run/jump1", 0.1, 0.4, false},
    {"Sounds/run/jump2", 0.1, 0.5, false},
};
// clang-format on

const Expectation* ExpectationFor(std::string_view path) {
  // `path` is a string_view, so == compares the characters and not the pointers. A path without a
  // row gives null.
  for (const auto& e : kExpected)
    if (path == e.path) return &e;
  return nullptr;
}

class ClipCatalogue : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite, so the tests do not each render the whole
  // catalogue.
  static void SetUpTestSuite() {
    rendered_ = new std::vector<engine::PcmClip>;
    for (const auto& recipe : AllClips()) rendered_->push_back(recipe.render());
  }
  static void TearDownTestSuite() {
    delete rendered_;
    // Leaves no dangling pointer behind; a repeated run of the suite fills it anew.
    rendered_ = nullptr;
  }
  // `i` must be below AllClips().size(), as nothing checks it here. The reference holds until the
  // suite is torn down.
  static const engine::PcmClip& Rendered(std::size_t i) { return (*rendered_)[i]; }

  static std::vector<engine::PcmClip>* rendered_;
};

std::vector<engine::PcmClip>* ClipCatalogue::rendered_ = nullptr;

TEST_F(ClipCatalogue, HoldsEachClipOnceWithTheLengthItsUseNeeds) {
  std::set<std::string_view> seen;
  // Counts encoded WAV bytes. At 22050 Hz, mono, with two bytes a sample, a second takes 44100
  // bytes, so the limit of 6 MiB below allows about 142 seconds for all clips together.
  std::size_t totalBytes = 0;
  for (std::size_t i = 0; i < AllClips().size(); ++i) {
    const auto path = AllClips()[i].resourcePath;
    SCOPED_TRACE(std::string(path));
    EXPECT_TRUE(seen.insert(path).second);
    const Expectation* expected = ExpectationFor(path);
    // Ends the test at the first clip without a row, since the length checks below read through
    // the pointer.
    ASSERT_NE(expected, nullptr);
    const auto& clip = Rendered(i);
    EXPECT_EQ(clip.sampleRate, 22050);
    EXPECT_EQ(clip.channels, 1);
    EXPECT_GE(clip.LengthSeconds(), expected->minSeconds);
    EXPECT_LE(clip.LengthSeconds(), expected->maxSeconds);
    totalBytes += engine::EncodeWav(clip).value.value().size();
  }
  // Each path seen is unique and has a row by now, so equal counts mean that no row is left
  // without a clip.
  EXPECT_EQ(seen.size(), std::size(kExpected));

  // Two paths given the same recipe by mistake would play one sound in two places.
  std::set<std::vector<int16_t>> sounds;
  // The set compares whole sample lists, so only exact copies are caught; one differing sample
  // makes two sounds distinct.
  for (std::size_t i = 0; i < AllClips().size(); ++i)
    EXPECT_TRUE(sounds.insert(Rendered(i).samples).second)
        << AllClips()[i].resourcePath << " sounds exactly like another clip";
  // Five loops of music (kitchen, menu, runner, puzzle, rest) and some seventy short effects.
  EXPECT_LT(totalBytes, 6u * 1024 * 1024);
}

// Catches a recipe whose result depends on something other than the recipe, such as unseeded noise
// or state left by an earlier render.
TEST_F(ClipCatalogue, RendersTheSameBytesEveryTime) {
  for (std::size_t i = 0; i < AllClips().size(); ++i) {
    SCOPED_TRACE(std::string(AllClips()[i].resourcePath));
    EXPECT_EQ(engine::EncodeWav(AllClips()[i].render()).value,
              engine::EncodeWav(Rendered(i)).value);
  }
}

TEST_F(ClipCatalogue, ClipsAreAudibleUnclippedAndFreeOfClicksAtTheirEdges) {
  for (std::size_t i = 0; i < AllClips().size(); ++i) {
    const auto path = AllClips()[i].resourcePath;
    SCOPED_TRACE(std::string(path));
    const auto& s = Rendered(i).samples;
    ASSERT_GT(s.size(), 2u);
    // The limit of 22938 below is 0.7 * 32768 = 22937.6, rounded up.
    int peak = 0;
    double squares = 0.0;
    // The biggest jump between neighbouring frames, kept as the measure for the seam of a looping
    // clip.
    int largestStep = 0;
    for (std::size_t k = 0; k < s.size(); ++k) {
      peak = std::max(peak, std::abs(static_cast<int>(s[k])));
      // Multiplied and summed as double: one full-scale square, about 1.07e9, still fits a 32-bit
      // int, but the sum of two does not.
      squares += static_cast<double>(s[k]) * s[k];
      if (k > 0) largestStep = std::max(largestStep, std::abs(s[k] - s[k - 1]));
    }
    // At most 0.7 of full scale, leaving room for several clips sounding at once.
    EXPECT_LE(peak, 22938);
    // The mean runs over the whole clip and must exceed about 1638, so a loud start followed by a
    // long silence can still fail.
    EXPECT_GT(std::sqrt(squares / static_cast<double>(s.size())), 0.05 * 32767);
    // No clip may blare over the others.
    constexpr std::size_t kWindow = 1102;  // 50 ms
    // A running sum over the last kWindow frames, which costs one pass instead of a fresh sum for
    // each position. At k = 1102 it adds frame 1102 and drops frame 0, leaving frames 1 to 1102.
    // The squares are whole numbers and their sum stays far below 2^53, so the subtraction leaves
    // no rounding error behind.
    double windowSquares = 0.0;
    double loudestWindow = 0.0;
    for (std::size_t k = 0; k < s.size(); ++k) {
      windowSquares += static_cast<double>(s[k]) * s[k];
      if (k >= kWindow) windowSquares -= static_cast<double>(s[k - kWindow]) * s[k - kWindow];
      // The partly filled windows at the start need no special case: squares are never negative,
      // so the first full window is at least as loud as they are.
      loudestWindow = std::max(loudestWindow, windowSquares);
    }
    // A clip shorter than the window is averaged over its own length; dividing by 1102 would make
    // it look quieter than it is.
    const double windowFrames = static_cast<double>(std::min(kWindow, s.size()));
    // The root mean square is scaled to 0..1 to match kLoudestEffectRms; the margin of 0.005 is
    // about 164 sample steps.
    EXPECT_LE(std::sqrt(loudestWindow / windowFrames) / 32767, kLoudestEffectRms + 0.005);

    // A loop may start and end away from zero as long as the seam is no bigger a jump than the
    // clip already has inside. A clip played once begins and ends against silence, so its edges
    // must lie near zero.
    if (ExpectationFor(path)->loops) {
      // The last frame runs into the first like any two neighbouring frames.
      EXPECT_LE(std::abs(s.front() - s.back()), largestStep);
    } else {
      // 600 is under 2 percent of full scale, so the attack may begin slightly off zero, while the
      // last frame must be exactly zero.
      EXPECT_LT(std::abs(s.front()), 600);
      EXPECT_EQ(s.back(), 0);
    }
  }
}

// The committed files under assets/ must be what the recipes make: a recipe changed
// without rerunning assetgen fails here. One step of rounding is allowed for another
// machine's maths library.
TEST_F(ClipCatalogue, CommittedAssetsMatchTheRecipes) {
  const std::filesystem::path assets = testing_support::SourceDir() / "assets";
  for (std::size_t i = 0; i < AllClips().size(); ++i) {
    const std::string path(AllClips()[i].resourcePath);
    SCOPED_TRACE(path);
    // "Sounds/common/pop" is read from assets/Sounds/common/pop.wav.
    const auto read = engine::ReadWav(assets / (path + ".wav"));
    // Stops at the first file that cannot be read, so later clips are not compared until that one
    // is there.
    ASSERT_TRUE(read) << read.error << "\nrerun: build/tools/assetgen/assetgen --out assets";
    const auto& committed = read.value;
    const auto& fresh = Rendered(i);
    EXPECT_EQ(committed->sampleRate, fresh.sampleRate);
    EXPECT_EQ(committed->channels, fresh.channels);
    // Must hold before the loop, which indexes both lists by the fresh clip's length.
    ASSERT_EQ(committed->samples.size(), fresh.samples.size());
    // ASSERT gives one message for a changed clip instead of one for each of its thousands of
    // frames. The samples are subtracted as int, so the difference cannot overflow.
    for (std::size_t k = 0; k < fresh.samples.size(); ++k)
      ASSERT_LE(std::abs(committed->samples[k] - fresh.samples[k]), 1) << "frame " << k;
  }
}

}  // namespace
}  // namespace assetgen
