// The back key's stack of open popups: the newest shown takes the key, a popup hidden or
// destroyed leaves the stack by itself, and one shown again is the newest once more.
#include "engine/ui/back_handler.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.hpp"
#include "tests/support/engine/engine_fixture.hpp"

namespace {

using engine::BackHandler;
using engine::GameObject;

class BackHandlerTest : public testing_support::GameTest {
 protected:
  GameObject* Popup(const std::string& name) {
    GameObject* popup = GameObject::Create(name);
    popup->AddComponent<BackHandler>()->onBack = [this, name] { taken.push_back(name); };
    return popup;
  }
  std::vector<std::string> taken;
};

TEST_F(BackHandlerTest, TheNewestShownPopupTakesTheKeyAndHiddenOrDestroyedOnesLeave) {
  EXPECT_FALSE(BackHandler::TakeBackKey()) << "nothing open: the key is the game's";
  GameObject* settings = Popup("settings");
  GameObject* gate = Popup("gate");
  GameObject* dialog = Popup("dialog");
  EXPECT_EQ(BackHandler::Standing(), 3u);

  dialog->SetActive(false);
  EXPECT_TRUE(BackHandler::TakeBackKey());  // the gate
  gate->SetActive(false);
  dialog->SetActive(true);
  EXPECT_TRUE(BackHandler::TakeBackKey());  // the dialog, shown again
  gate->SetActive(true);
  EXPECT_TRUE(BackHandler::TakeBackKey());  // the gate, shown over the dialog now
  // Destroyed objects go at the end of the frame; for the key they are gone at once.
  engine::World::Require().Destroy(gate);
  EXPECT_TRUE(BackHandler::TakeBackKey());  // the dialog
  dialog->GetComponent<BackHandler>()->SetEnabled(false);
  engine::World::Require().Destroy(settings);
  EXPECT_FALSE(BackHandler::TakeBackKey());
  Step();
  EXPECT_EQ(BackHandler::Standing(), 0u);
  EXPECT_EQ(taken, (std::vector<std::string>{"gate", "dialog", "gate", "dialog"}));
}

TEST_F(BackHandlerTest, AHandlerWithoutAnActionStillTakesTheKey) {
  Popup("below");
  GameObject::Create("forced update")->AddComponent<BackHandler>();
  EXPECT_TRUE(BackHandler::TakeBackKey());
  EXPECT_TRUE(taken.empty()) << "the popup below is not closed through the one above";
}

}  // namespace
