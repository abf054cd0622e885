// Headless screenshots of real scenes: the kitchen at each of its steps and the main menu
// are drawn off-screen at 1560 x 720 and written where people can look at them
// (<build>/screenshots/). A shown button must be where the game says it is.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/frame_renderer.hpp"
#include "engine/ui/screen_rect.hpp"
#include "game/kitchen/pizza_scene_manager.hpp"
#include "tests/support/game_fixture.hpp"
#include "tests/support/screenshots.hpp"

namespace {

using testing_support::Picture;
using testing_support::Shoot;

class ScreenshotTest : public testing_support::GameTest {
 protected:
  // A screenshot of the frame as it is now, kept in the build folder.

  void ExpectDrawnInItsPlace(const Picture& shown, const std::string& name,
                             const std::string& shotName) {
    testing_support::ExpectDrawnInItsPlace(shown, Find(name), name, shotName);
  }

  void ExpectAFullPicture(const Picture& p, const std::string& what) {
    EXPECT_EQ(p.width(), 1560) << what;
    EXPECT_EQ(p.height(), 720) << what;
    EXPECT_GT(p.DistinctColours(), 1u) << what << " is one flat colour";
  }
};

TEST_F(ScreenshotTest, MainMenu) {
  LoadScene("MainScene");
  StepSeconds(1);
  const Picture menu = Shoot("MainScene");
  ExpectAFullPicture(menu, "the main menu");
  ExpectDrawnInItsPlace(menu, "pizzaBtn", "MainScene");
  EXPECT_TRUE(ProblemsLogged().empty());
}

TEST_F(ScreenshotTest, KitchenAtEveryStep) {
  LoadScene("PizzaScene");
  StepSeconds(1);
  const Picture first = Shoot("PizzaScene-1-Mix");
  ExpectAFullPicture(first, "the kitchen");
  ExpectDrawnInItsPlace(first, "homeBtn", "PizzaScene");
  const char* const steps[] = {"Dough", "Source", "Topping", "Oven", "Reaction", "End"};
  int k = 2;
  for (const char* step : steps) {
    // As the check button does once a step is done.
    ASSERT_TRUE(PizzaSceneManager::Instance());
    PizzaSceneManager::Instance()->DoNextStep();
    StepSeconds(1);
    ExpectAFullPicture(Shoot("PizzaScene-" + std::to_string(k++) + "-" + step), step);
  }
  EXPECT_TRUE(ProblemsLogged().empty());
}

TEST_F(ScreenshotTest, SauceAndToppingsAsAChildMakesThem) {
  LoadScene("PizzaScene");
  Step();
  PizzaSceneManager::Instance()->DoNextStep();  // the mix, done
  PizzaSceneManager::Instance()->DoNextStep();  // the dough, rolled out
  StepSeconds(1);
  const Picture bare = Shoot("PizzaScene-3-Source-bare");

  // Jam, then a wiggle across the pizza with a finger.
  TapObject("jamBtn", "Source");
  const auto pizza = engine::ScreenRectOf(*Find("pizzaObj"));
  ASSERT_TRUE(pizza);
  const engine::Vec2 centre = pizza->Center();
  game().Press({centre.x - 120, centre.y - 40});
  Step();
  for (int i = 0; i <= 24; ++i) {
    const float t = static_cast<float>(i) / 24;
    game().Move({centre.x - 120 + 240 * t, centre.y - 40 + (i % 2 == 0 ? 0.0f : 80.0f)});
    Step();
  }
  game().Release({centre.x + 120, centre.y + 40});
  StepSeconds(0.5);
  const Picture painted = Shoot("PizzaScene-3-Source-painted");
  EXPECT_TRUE(Find("undoBtn", "Source")->activeInHierarchy());
  // Picture::At counts rows from the bottom.
  const float probeY = static_cast<float>(painted.height()) - centre.y;
  EXPECT_FALSE(painted.At(centre.x, probeY).Near(bare.At(centre.x, probeY), 8))
      << "the sauce does not show on the pizza";

  PizzaSceneManager::Instance()->DoNextStep();
  StepSeconds(0.5);
  for (const auto& at : {engine::Vec2{-90, -60}, engine::Vec2{70, -80}, engine::Vec2{0, 60},
                         engine::Vec2{-40, 110}, engine::Vec2{100, 40}}) {
    game().Tap({centre.x + at.x, centre.y + at.y});
    StepSeconds(0.3);
  }
  ExpectAFullPicture(Shoot("PizzaScene-4-Topping-placed"), "toppings placed");
  EXPECT_TRUE(ProblemsLogged().empty());
}

}  // namespace
