#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "engine/resources/wav_file.hpp"
#include "tools/assetgen/clips/clip_recipe.hpp"

namespace assetgen {
namespace {

struct Expectation {
  const char* path;
  double minSeconds;
  double maxSeconds;
  bool loops;
};

constexpr Expectation kExpected[] = {
    {"Sounds/common/btn_click", 0.1, 0.15, false}, {"Sounds/common/pop", 0.15, 0.25, false},
    {"Sounds/common/chime", 0.6, 1.0, false},      {"Sounds/bgm/kitchen_bgm", 12.0, 16.0, true},
    {"Sounds/bgm/main_bgm", 12.0, 16.0, true},
};

const Expectation* ExpectationFor(std::string_view path) {
  for (const auto& e : kExpected)
    if (path == e.path) return &e;
  return nullptr;
}

class ClipCatalogue : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    rendered_ = new std::vector<engine::PcmClip>;
    for (const auto& recipe : AllClips()) rendered_->push_back(recipe.render());
  }
  static void TearDownTestSuite() {
    delete rendered_;
    rendered_ = nullptr;
  }
  static const engine::PcmClip& Rendered(std::size_t i) { return (*rendered_)[i]; }

  static std::vector<engine::PcmClip>* rendered_;
};

std::vector<engine::PcmClip>* ClipCatalogue::rendered_ = nullptr;

TEST_F(ClipCatalogue, HoldsEachClipOnceWithTheLengthItsUseNeeds) {
  std::set<std::string_view> seen;
  std::size_t totalBytes = 0;
  for (std::size_t i = 0; i < AllClips().size(); ++i) {
    const auto path = AllClips()[i].resourcePath;
    SCOPED_TRACE(std::string(path));
    EXPECT_TRUE(seen.insert(path).second);
    const Expectation* expected = ExpectationFor(path);
    ASSERT_NE(expected, nullptr);
    const auto& clip = Rendered(i);
    EXPECT_EQ(clip.sampleRate, 22050);
    EXPECT_EQ(clip.channels, 1);
    EXPECT_GE(clip.LengthSeconds(), expected->minSeconds);
    EXPECT_LE(clip.LengthSeconds(), expected->maxSeconds);
    totalBytes += engine::EncodeWav(clip).size();
  }
  EXPECT_EQ(seen.size(), std::size(kExpected));
  EXPECT_LT(totalBytes, 2u * 1024 * 1024);
}

TEST_F(ClipCatalogue, RendersTheSameBytesEveryTime) {
  for (std::size_t i = 0; i < AllClips().size(); ++i) {
    SCOPED_TRACE(std::string(AllClips()[i].resourcePath));
    EXPECT_EQ(engine::EncodeWav(AllClips()[i].render()), engine::EncodeWav(Rendered(i)));
  }
}

TEST_F(ClipCatalogue, ClipsAreAudibleUnclippedAndFreeOfClicksAtTheirEdges) {
  for (std::size_t i = 0; i < AllClips().size(); ++i) {
    const auto path = AllClips()[i].resourcePath;
    SCOPED_TRACE(std::string(path));
    const auto& s = Rendered(i).samples;
    ASSERT_GT(s.size(), 2u);
    int peak = 0;
    double squares = 0.0;
    int largestStep = 0;
    for (std::size_t k = 0; k < s.size(); ++k) {
      peak = std::max(peak, std::abs(static_cast<int>(s[k])));
      squares += static_cast<double>(s[k]) * s[k];
      if (k > 0) largestStep = std::max(largestStep, std::abs(s[k] - s[k - 1]));
    }
    EXPECT_LT(peak, 32000);
    EXPECT_GT(std::sqrt(squares / static_cast<double>(s.size())), 0.05 * 32767);
    if (ExpectationFor(path)->loops) {
      // The last frame runs into the first like any two neighbouring frames.
      EXPECT_LE(std::abs(s.front() - s.back()), largestStep);
    } else {
      EXPECT_LT(std::abs(s.front()), 600);
      EXPECT_EQ(s.back(), 0);
    }
  }
}

// The committed files under assets/ must be what the recipes make: a recipe changed
// without rerunning assetgen fails here. One step of rounding is allowed for another
// machine's maths library.
TEST_F(ClipCatalogue, CommittedAssetsMatchTheRecipes) {
  const std::filesystem::path assets = std::filesystem::path(MARULO_SOURCE_DIR) / "assets";
  for (std::size_t i = 0; i < AllClips().size(); ++i) {
    const std::string path(AllClips()[i].resourcePath);
    SCOPED_TRACE(path);
    std::string error;
    const auto committed = engine::ReadWav(assets / (path + ".wav"), &error);
    ASSERT_TRUE(committed) << error << "\nrerun: build/tools/assetgen/assetgen --out assets";
    const auto& fresh = Rendered(i);
    EXPECT_EQ(committed->sampleRate, fresh.sampleRate);
    EXPECT_EQ(committed->channels, fresh.channels);
    ASSERT_EQ(committed->samples.size(), fresh.samples.size());
    for (std::size_t k = 0; k < fresh.samples.size(); ++k)
      ASSERT_LE(std::abs(committed->samples[k] - fresh.samples[k]), 1) << "frame " << k;
  }
}

}  // namespace
}  // namespace assetgen
