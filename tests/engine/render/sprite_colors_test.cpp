// Colouring an object and all its parts at once, hidden parts included.
#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "tests/support/engine/engine_fixture.hpp"

namespace {

using engine::GameObject;
using engine::SpriteRenderer;

class SpriteColorsTest : public testing_support::GameTest {};

TEST_F(SpriteColorsTest, TheListHoldsHiddenPartsAndSkipsPartsThatAreGone) {
  LoadScene(testing_support::kEmptyScene);
  Step();
  GameObject* root = GameObject::Create("root");
  auto* own = root->AddComponent<SpriteRenderer>();
  GameObject* hidden = GameObject::Create("hidden", root);
  auto* inner = GameObject::Create("inner", hidden)->AddComponent<SpriteRenderer>();
  // Deactivating the parent hides "inner" as well, although its own flag is untouched.
  hidden->SetActive(false);
  GameObject* gone = GameObject::Create("gone", root);
  gone->AddComponent<SpriteRenderer>();

  const auto found = engine::SpriteRenderersOf(*root);
  // The root's own renderer comes first, then the hidden one, then the one on "gone".
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0], own);
  EXPECT_EQ(found[1], inner);
  EXPECT_EQ(root->GetComponentsInChildren<SpriteRenderer>().size(), 2u) << "active only";

  // Taken while "gone" still exists. The raw pointers in `found` cannot tell when an object dies,
  // so the colouring goes through Ref.
  std::vector<engine::Ref<SpriteRenderer>> refs(found.begin(), found.end());
  engine::World::Require().Destroy(gone);
  Step();
  // The third reference now points at a destroyed part and has to be passed over without
  // disturbing the other two.
  engine::SetSpriteColors(refs, {1, 1, 1, 0});
  EXPECT_FLOAT_EQ(own->color.a, 0);
  EXPECT_FLOAT_EQ(inner->color.a, 0);
  hidden->SetActive(true);
  EXPECT_FLOAT_EQ(inner->color.a, 0) << "a part shown later keeps the colour";
}

}  // namespace
