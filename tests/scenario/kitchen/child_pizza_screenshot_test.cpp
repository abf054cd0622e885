// Screenshots of the child's pizza where it shows: in the oven's window with a worried
// marker near the end, in the bowl as dough, and in the album. Written to
// <build>/screenshots/ for people to look at.
#include <gtest/gtest.h>

#include "engine/resources/png_codec.hpp"
#include "engine/ui/screen_rect.hpp"
#include "game/album/album_store.hpp"
#include "game/album/pizza_album.hpp"
#include "game/kitchen/mix_manager.hpp"
#include "game/kitchen/oven_manager.hpp"
#include "game/kitchen/pizza_scene_manager.hpp"
#include "tests/support/game_fixture.hpp"
#include "tests/support/screenshots.hpp"

namespace {

using testing_support::Picture;
using testing_support::Shoot;

class ChildPizzaScreenshotTest : public testing_support::GameTest {
 protected:
  void MakeAPizza() {
    WalkKitchenTo(StepType::Source);
    TapObject("tomatoBtn", "Source");
    StepSeconds(0.3);
    const engine::Vec2 c = engine::ScreenRectOf(*Find("pizzaObj"))->Center();
    game().Press({c.x - 130, c.y});
    Step();
    for (int row = -3; row <= 3; ++row)
      for (int i = 0; i <= 10; ++i) {
        game().Move(
            {c.x - 130 + 26.f * static_cast<float>(i), c.y + 36.f * static_cast<float>(row)});
        Step();
      }
    game().Release({c.x, c.y});
    Step();
    WalkKitchenTo(StepType::Topping);
    for (const auto& at : {engine::Vec2{-90, -60}, engine::Vec2{70, -80}, engine::Vec2{0, 60},
                           engine::Vec2{-40, 110}, engine::Vec2{100, 40}, engine::Vec2{20, -10}}) {
      game().Tap({c.x + at.x, c.y + at.y});
      StepSeconds(0.3);
    }
  }
  static void ExpectAFullPicture(const Picture& p) {
    EXPECT_EQ(p.width(), 1560);
    EXPECT_GT(p.DistinctColours(), 1u);
  }
};

TEST_F(ChildPizzaScreenshotTest, OvenBowlAndAlbum) {
  LoadScene("PizzaScene");
  Step();
  MixManager& mix = *Find("go_steps/Mix")->GetComponent<MixManager>();
  TapObject("waterBtn", "Mix");
  TapObject("flourBtn", "Mix");
  TapObject("saltBtn", "Mix");
  mix.slider->SetValue(0.8f);
  StepSeconds(0.5);
  ExpectAFullPicture(Shoot("child-pizza-bowl-mixed"));

  MakeAPizza();
  WalkKitchenTo(StepType::Oven);
  OvenManager& oven = *Find("go_steps/Oven")->GetComponent<OvenManager>();
  StepSeconds(2.5);
  ASSERT_TRUE(oven.isBurn);
  ExpectAFullPicture(Shoot("child-pizza-oven"));
  // Left alone, near the end: too hot.
  StepSeconds(7.5);
  EXPECT_EQ(oven.markerFace->sprite, oven.markerWorried);
  ExpectAFullPicture(Shoot("child-pizza-oven-worried"));

  WalkKitchenTo(StepType::End);
  StepSeconds(1.5);
  ExpectAFullPicture(Shoot("child-pizza-ending"));

  LoadScene("MainScene");
  StepSeconds(0.5);
  ExpectAFullPicture(Shoot("child-pizza-menu"));
  // An older pizza under this one, so that the page has somewhere to flip to.
  {
    auto older = engine::ReadPng(AlbumStore::List().front());
    ASSERT_TRUE(older);
    ASSERT_TRUE(AlbumStore::Save(engine::RgbaPicture(*older.value)));
  }
  TapObject("albumBtn");
  StepSeconds(0.3);
  ASSERT_EQ(Find("PizzaAlbum")->GetComponent<PizzaAlbum>()->pages().size(), 2u);
  EXPECT_TRUE(Find("nextBtn", "PizzaAlbum")->activeInHierarchy());
  ExpectAFullPicture(Shoot("child-pizza-album"));
}

}  // namespace
