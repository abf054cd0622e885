// The simple popup as a child meets it: it fades in over half a second without taking
// touches until shown, a button runs its action and fades the popup out, and input then
// reaches the scene again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/ui/simple_popup_manager.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

using SimplePopup::SimplePopupManager;

class SimplePopupTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    LoadScene(testing_support::kEmptyScene);
    engine::GameObject::Create("popups")->AddComponent<SimplePopupManager>();
    Step();
    popup = SimplePopupManager::Instance();
    ASSERT_NE(popup, nullptr);
    group = popup->canvas()->GetComponent<engine::CanvasGroup>();
  }

  SimplePopupManager* popup = nullptr;
  engine::CanvasGroup* group = nullptr;
};

TEST_F(SimplePopupTest, FadesInThenAButtonRunsItsActionAndFadesItOut) {
  EXPECT_EQ(group->alpha, 0);
  EXPECT_FALSE(group->blocksRaycasts) << "hidden, it lets touches through";
  std::vector<std::string> pressed;
  popup->CreatePopup("Bake another pizza?", {1, 1, 0, 1}, {0, 0.5f, 0, 1});
  popup->AddButton("Yes", [&] { pressed.push_back("yes"); });
  popup->AddButton("No", {1, 1, 1, 1}, {1, 0, 0, 1}, [&] { pressed.push_back("no"); });
  popup->ShowPopup();
  Step();
  EXPECT_GT(group->alpha, 0);
  EXPECT_LT(group->alpha, 1);
  EXPECT_TRUE(group->blocksRaycasts);
  EXPECT_FALSE(group->interactable) << "no press while it fades in";

  engine::GameObject* panel = popup->canvas()->GetChild(0);
  EXPECT_EQ(panel->GetChild(0)->GetChild(0)->GetComponent<engine::Text>()->text,
            "Bake another pizza?");
  ASSERT_EQ(popup->buttons().size(), 2u);
  engine::GameObject* no = popup->buttons()[1].buttonObject.get();
  ASSERT_NE(no, nullptr);
  EXPECT_EQ(no->GetChild(0)->GetComponent<engine::Text>()->text, "No");
  EXPECT_EQ(no->GetComponent<engine::Image>()->color, (engine::Color{1, 0, 0, 1}));
  // Side by side, not on top of each other.
  const auto* yesRect = popup->buttons()[0].buttonObject->GetComponent<engine::RectTransform>();
  const auto* noRect = no->GetComponent<engine::RectTransform>();
  EXPECT_LT(yesRect->anchoredPosition().x + yesRect->sizeDelta.x / 2, noRect->anchoredPosition().x);

  StepSeconds(0.5);
  EXPECT_EQ(group->alpha, 1);
  EXPECT_TRUE(group->interactable);
  TapScreen(5, 5);  // the dimmed screen around the panel is no button
  EXPECT_TRUE(pressed.empty());
  TapObject("Button:No");
  EXPECT_EQ(pressed, std::vector<std::string>{"no"});
  StepSeconds(0.6);
  EXPECT_EQ(group->alpha, 0);
  EXPECT_FALSE(group->blocksRaycasts);

  // A new popup drops the old buttons; showing twice makes a second set.
  popup->CreatePopup("Again?");
  Step();
  EXPECT_TRUE(popup->buttons().empty());
  popup->AddButton("OK", [] {});
  popup->ShowPopup();
  popup->ShowPopup();
  Step();
  EXPECT_EQ(panel->childCount(), 1u + 2u);
}

}  // namespace
