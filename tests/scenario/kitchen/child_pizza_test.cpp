// The child's own pizza beyond the counter: the dough forming in the bowl as it is
// stirred, the pizza seen through the oven's window, and the page the ending keeps in the
// album, all drawn from what the child made.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/paint/paint_surface.hpp"
#include "engine/resources/png_codec.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/screen_rect.hpp"
#include "game/album/album_store.hpp"
#include "game/kitchen/mix_manager.hpp"
#include "game/kitchen/oven_manager.hpp"
#include "game/kitchen/pizza_portrait.hpp"
#include "game/kitchen/pizza_scene_manager.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

using engine::GameObject;
using engine::Vec2;

class ChildPizzaTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    LoadScene("PizzaScene");
    Step();
  }

  Vec2 PizzaPoint(Vec2 offset) {
    const auto rect = engine::ScreenRectOf(*Find("pizzaObj"));
    const float scale = Find("Canvas")->GetComponent<engine::Canvas>()->scaleFactor();
    return {rect->Center().x + offset.x * scale, rect->Center().y - offset.y * scale};
  }
  // A finger across the middle of the pizza, back and forth.
  void PaintAcross() {
    game().Press(PizzaPoint({-120, 0}));
    Step();
    for (float y : {0.f, 30.f, -30.f, 60.f, -60.f}) {
      for (int k = 0; k <= 8; ++k) {
        game().Move(PizzaPoint({-120 + 30.f * static_cast<float>(k), y}));
        Step();
      }
    }
    game().Release(PizzaPoint({120, 0}));
    Step();
  }
  void ChooseSauce(const std::string& sauce) {
    TapObject(sauce + "Btn", "go_steps/Source");
    StepSeconds(0.3);
  }
  // The middle of a picture of the pizza.
  static const std::uint8_t* Middle(const engine::RgbaPicture& picture) {
    return picture.at(picture.width / 2, picture.height / 2);
  }
  const engine::RgbaPicture& OvenWindow() {
    return Find("ovenPizza")->GetComponent<PizzaPortrait>()->picture();
  }
};

TEST_F(ChildPizzaTest, TheOvenWindowShowsThePizzaAsItWasMade) {
  struct Case {
    const char* sauce;  // empty: no sauce at all
    std::uint8_t red, green, blue;
  };
  // The sauce's own colour sits on the middle of the pizza; without sauce the dough shows.
  const Case cases[] = {{"tomato", 0xff, 0x5d, 0x2b}, {"choco", 0xb4, 0x5d, 0x29}, {"", 0, 0, 0}};
  engine::RgbaPicture bare;
  for (const Case& c : cases) {
    SCOPED_TRACE(*c.sauce ? c.sauce : "no sauce");
    LoadScene("PizzaScene");
    Step();
    WalkKitchenTo(StepType::Source);
    if (*c.sauce) {
      ChooseSauce(c.sauce);
      PaintAcross();
    }
    WalkKitchenTo(StepType::Oven);
    Step();
    const engine::RgbaPicture& window = OvenWindow();
    ASSERT_EQ(window.width, Find("ovenPizza")->GetComponent<PizzaPortrait>()->side);
    ASSERT_GE(window.width, 256);
    const std::uint8_t* middle = Middle(window);
    EXPECT_EQ(middle[3], 255);
    if (*c.sauce) {
      EXPECT_NEAR(middle[0], c.red, 3);
      EXPECT_NEAR(middle[1], c.green, 3);
      EXPECT_NEAR(middle[2], c.blue, 3);
    } else {
      bare = window;
      // The dough: warm and light, not a sauce, not empty.
      EXPECT_GT(middle[0], 200);
      EXPECT_GT(middle[1], 170);
    }
    // The corners of the square are clear: it is a round pizza, not a stock card.
    EXPECT_EQ(window.at(2, 2)[3], 0);
    // Whatever its size, the picture covers the same share of its square.
    auto covered = [](const engine::RgbaPicture& p) {
      std::size_t n = 0;
      for (std::size_t i = 3; i < p.pixels.size(); i += 4) n += p.pixels[i] > 0;
      return static_cast<double>(n) / static_cast<double>(p.width * p.height);
    };
    const GameObject& pizza = *PizzaSceneManager::Instance()->pizzaObj;
    EXPECT_NEAR(covered(ComposePizzaPicture(pizza, 200)), covered(ComposePizzaPicture(pizza, 512)),
                0.02);
    EXPECT_NEAR(covered(window), covered(ComposePizzaPicture(pizza, 512)), 0.02);
  }
  // The fade into the oven does not reach the window's picture.
  StepSeconds(3);
  EXPECT_EQ(OvenWindow().pixels, bare.pixels);
  EXPECT_TRUE(Find("burnObj")->activeInHierarchy());
}

TEST_F(ChildPizzaTest, TheEndingKeepsThePizzaItShowsInTheAlbum) {
  WalkKitchenTo(StepType::Source);
  ChooseSauce("jam");
  PaintAcross();
  WalkKitchenTo(StepType::End);
  Step();
  const auto pages = AlbumStore::List();
  ASSERT_EQ(pages.size(), 1u);
  auto kept = engine::ReadPng(pages.front());
  ASSERT_TRUE(kept) << kept.error;
  const engine::RgbaPicture shown =
      ComposePizzaPicture(*PizzaSceneManager::Instance()->pizzaObj, PizzaPortrait::kSide);
  EXPECT_EQ(kept.value->pixels, shown.pixels);
  EXPECT_NEAR(Middle(*kept.value)[0], 0xff, 3);  // jam pink in the middle
  EXPECT_NEAR(Middle(*kept.value)[2], 0xc6, 3);
  EXPECT_TRUE(Logged("album: the pizza is kept as " + pages.front().filename().string()));

  // A second pizza goes on top.
  TapObject("checkBtn");
  Step();
  WalkKitchenTo(StepType::End);
  Step();
  EXPECT_EQ(AlbumStore::List().size(), 2u);
  EXPECT_EQ(AlbumStore::List()[1], pages.front());
}

TEST_F(ChildPizzaTest, TheBowlShowsTheDoughFormingAsTheGaugeFills) {
  MixManager& mix = *Find("go_steps/Mix")->GetComponent<MixManager>();
  TapObject("waterBtn", "Mix");
  TapObject("flourBtn", "Mix");
  engine::Image& ball = *mix.doughBall;
  engine::Image& water = *mix.bowlContents[0]->GetComponent<engine::Image>();
  EXPECT_FALSE(ball.gameObject().activeSelf());
  EXPECT_FLOAT_EQ(water.color.a, 1);
  for (float mixed : {0.3f, 0.7f, 1.0f}) {
    SCOPED_TRACE(mixed);
    mix.slider->SetValue(mixed);
    Step();
    EXPECT_TRUE(ball.gameObject().activeSelf());
    EXPECT_NEAR(ball.color.a, mixed, 1e-4);
    EXPECT_NEAR(water.color.a, 1 - mixed, 1e-4);
    EXPECT_EQ(ball.sprite->path, "images/kitchen/mix/bowl_dough");
  }
  // With the candy in, the dough is a rainbow.
  LoadScene("PizzaScene");
  Step();
  MixManager& again = *Find("go_steps/Mix")->GetComponent<MixManager>();
  TapObject("candyBtn", "Mix");
  again.slider->SetValue(0.5f);
  Step();
  EXPECT_EQ(again.doughBall->sprite->path, "images/kitchen/mix/bowl_dough_rainbow");
}

}  // namespace
