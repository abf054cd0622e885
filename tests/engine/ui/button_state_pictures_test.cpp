// A button's pressed picture: shown while it is held, the normal one back when let go,
// none for a button that cannot be pressed.
#include "engine/ui/button_state_pictures.hpp"

#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/selectable.hpp"
#include "tests/support/engine/engine_fixture.hpp"

namespace {

using engine::GameObject;

// Takes one button through two rounds of press and release, first pressable and then not, stepping
// the game after each input and comparing the sprite its image holds.
class ButtonStatePicturesTest : public testing_support::GameTest {};

TEST_F(ButtonStatePicturesTest, PressedPictureWhileHeldOnlyOnAPressableButton) {
  LoadScene(testing_support::kEmptyScene);
  Step();
  GameObject* canvas = GameObject::Create("pictures canvas");
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>()->Refresh();
  GameObject* o = GameObject::Create("pressMe", canvas);
  // Centred with sides of 300, it spans x 630 to 930 and y 210 to 510 on a 1560 x 720 screen,
  // around the press at (780, 360).
  o->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {300, 300});
  auto* image = o->AddComponent<engine::Image>();
  // Both sprites are default-made; the checks still tell them apart because comparing shared
  // pointers compares addresses, not contents.
  auto normal = std::make_shared<engine::Sprite>();
  auto pressed = std::make_shared<engine::Sprite>();
  image->sprite = normal;
  auto* button = o->AddComponent<engine::Button>();
  o->AddComponent<engine::ButtonStatePictures>()->pressedSprite = pressed;
  Step();

  game().Press({780, 360});
  Step();
  EXPECT_EQ(image->sprite, pressed);
  game().Release({780, 360});
  Step();
  EXPECT_EQ(image->sprite, normal);

  // The normal sprite is already back here, so a change seen below would come from the second
  // press.
  button->SetInteractable(false);
  game().Press({780, 360});
  Step();
  EXPECT_EQ(image->sprite, normal);
  game().Release({780, 360});
  Step();
}

}  // namespace
