// Finding objects by name, path and tag, and where objects are once parents move, turn
// and grow.
#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "tests/support/engine/engine_fixture.hpp"

namespace {

using engine::GameObject;
using engine::Quat;
using engine::Vec3;

// Compares each axis by itself with an absolute tolerance, so one failure does not hide the
// others. Failures are reported at these lines, so callers that loop over cases add a trace to
// show which case failed.
void ExpectNear(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Builds one small tree with repeated names, so that a lookup has to choose between several
// objects called Jar or Shelf. The tree is built anew for each test, so tests may move and switch
// its objects freely.
class LookupTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    LoadScene(testing_support::kEmptyScene);
    // Kitchen
    //   Shelf
    //     Jar (tag Pickup)
    //   Drawer (inactive)
    //     Jar (tag Pickup)
    //     Spoon
    // Pantry
    //   Shelf
    //     Jar
    kitchen = GameObject::Create("Kitchen");
    kitchenShelf = GameObject::Create("Shelf", kitchen);
    shelfJar = GameObject::Create("Jar", kitchenShelf);
    shelfJar->SetTag("Pickup");
    drawer = GameObject::Create("Drawer", kitchen);
    drawerJar = GameObject::Create("Jar", drawer);
    drawerJar->SetTag("Pickup");
    spoon = GameObject::Create("Spoon", drawer);
    // Switched off last and only here: the jar and the spoon keep their own active flags and are
    // inactive just because of their parent.
    drawer->SetActive(false);
    pantry = GameObject::Create("Pantry");
    // This jar gets no tag, unlike the other two, so a search by tag must not return it.
    pantryJar = GameObject::Create("Jar", GameObject::Create("Shelf", pantry));
  }

  engine::World& world() { return game().world(); }

  // Not set until SetUp has run; a test body can rely on all of them.
  GameObject *kitchen, *kitchenShelf, *shelfJar, *drawer, *drawerJar, *spoon, *pantry, *pantryJar;
};

TEST_F(LookupTest, ByNameFindsTheFirstActiveObjectUnlessAskedForInactiveOnes) {
  EXPECT_EQ(world().FindByName("Jar"), shelfJar);
  EXPECT_EQ(world().FindByName("Spoon"), nullptr);  // under an inactive drawer
  EXPECT_EQ(world().FindByName("Spoon", true), spoon);
  EXPECT_EQ(world().FindByName("Fork", true), nullptr);
  // With the first jar off, the search passes over the drawer's jar too, as that one is inactive
  // through its parent, and reaches the pantry. When inactive objects count, the first jar is the
  // answer again.
  shelfJar->SetActive(false);
  EXPECT_EQ(world().FindByName("Jar"), pantryJar);
  EXPECT_EQ(world().FindByName("Jar", true), shelfJar);
}

TEST_F(LookupTest, ByPathMatchesTheEndOfTheChainOfNames) {
  struct Case {
    const char* path;
    bool includeInactive;
    // Limits the search to the descendants of this object; null searches the whole world.
    GameObject* under;
    GameObject* expected;
  };
  // A path need not start at a root, but each of its names must match a direct parent. "Shelf/Jar"
  // fits two jars and gives the first in scene order, while "Cellar/Shelf/Jar" gives none although
  // its last two names fit.
  const Case cases[] = {
      {"Shelf/Jar", true, nullptr, shelfJar},
      {"Kitchen/Shelf/Jar", true, nullptr, shelfJar},
      {"Pantry/Shelf/Jar", true, nullptr, pantryJar},
      {"Drawer/Jar", true, nullptr, drawerJar},
      {"Drawer/Jar", false, nullptr, nullptr},
      {"Kitchen/Jar", true, nullptr, nullptr},  // Jar is not a direct child of Kitchen
      {"Cellar/Shelf/Jar", true, nullptr, nullptr},
      {"Shelf/Jar", true, pantry, pantryJar},
      {"Jar", true, drawer, drawerJar},
      {"Spoon", true, pantry, nullptr},
      {"Kitchen", true, kitchen, nullptr},  // `under` itself is not one of its descendants
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(world().FindByPath(c.path, c.includeInactive, c.under), c.expected);
  }
}

TEST_F(LookupTest, ByTagSkipsInactiveObjects) {
  EXPECT_EQ(world().FindWithTag("Pickup"), shelfJar);
  EXPECT_EQ(world().FindAllWithTag("Pickup"), std::vector<GameObject*>{shelfJar});
  // One switch on the parent is enough to bring the drawer's jar into the results, because the
  // jar's own flag was never cleared.
  drawer->SetActive(true);
  EXPECT_EQ(world().FindAllWithTag("Pickup"), (std::vector<GameObject*>{shelfJar, drawerJar}));
  // The empty scene comes with a camera object, which must be found alike by tag and by name.
  EXPECT_EQ(world().FindWithTag("MainCamera"), world().FindByName("Main Camera"));
  EXPECT_EQ(world().FindWithTag("Nothing"), nullptr);
  EXPECT_TRUE(shelfJar->CompareTag("Pickup"));
}

TEST_F(LookupTest, ChildrenAreFoundByIndexNameAndPath) {
  EXPECT_EQ(kitchen->childCount(), 2u);
  EXPECT_EQ(kitchen->GetChild(0), kitchenShelf);
  EXPECT_EQ(kitchen->GetChild(1), drawer);
  // An index equal to the child count is past the end and gives null.
  EXPECT_EQ(kitchen->GetChild(2), nullptr);
  EXPECT_EQ(kitchen->FindChild("Drawer"), drawer);
  EXPECT_EQ(kitchen->FindChild("Spoon"), nullptr);      // direct children only
  EXPECT_EQ(kitchen->FindPath("Drawer/Spoon"), spoon);  // inactive ones too
  EXPECT_EQ(kitchen->FindPath("Drawer/Fork"), nullptr);
  EXPECT_EQ(kitchen->FindPath("Shelf/Jar/Lid"), nullptr);
  EXPECT_EQ(drawer->GetSiblingIndex(), 1u);
  // The spoon moves along with the drawer, so its path works from the new parent and no longer
  // from the old one. It also makes Pantry an ancestor of Spoon, which the loop check below needs.
  drawer->SetParent(pantry);
  EXPECT_EQ(kitchen->FindPath("Drawer/Spoon"), nullptr);
  EXPECT_EQ(pantry->FindPath("Drawer/Spoon"), spoon);
  EXPECT_TRUE(spoon->IsDescendantOf(pantry));
  EXPECT_FALSE(spoon->IsDescendantOf(kitchen));
  pantry->SetParent(spoon);  // refused: it would make a loop
  EXPECT_EQ(pantry->parent(), nullptr);
}

TEST_F(LookupTest, WorldPlacementFollowsParentsPositionRotationAndScale) {
  engine::Transform& parent = kitchen->transform();
  engine::Transform& child = kitchenShelf->transform();
  parent.SetLocalPosition({10, 0, 0});
  parent.SetLocalEulerAngles({0, 0, 90});
  parent.SetLocalScale({2, 2, 1});
  child.SetLocalPosition({1, 0, 0});
  child.SetLocalEulerAngles({0, 0, 30});

  // Scaled to (2, 0), turned a quarter to (0, 2), then moved by the parent.
  ExpectNear(child.position(), {10, 2, 0});
  // Turns about the same axis add up: 90 from the parent and 30 of its own.
  EXPECT_NEAR(child.eulerAngles().z, 120, 1e-3f);
  ExpectNear(child.lossyScale(), {2, 2, 1});
  // The jar has the default local placement, so it sits exactly at the shelf's origin.
  ExpectNear(shelfJar->transform().position(), {10, 2, 0});
  ExpectNear(child.InverseTransformPoint(child.TransformPoint({3, -4, 0})), {3, -4, 0});

  // Takes a world position and works back to a local one. The offset from the parent is (-6, 5);
  // turned back a quarter it is (5, 6), and divided by the scale of 2 it is (2.5, 3).
  child.SetPosition({4, 5, 0});
  ExpectNear(child.position(), {4, 5, 0});
  ExpectNear(child.localPosition(), {2.5f, 3, 0});

  // Moving under another parent keeps the world placement when asked to.
  kitchenShelf->SetParent(pantry, true);
  ExpectNear(child.position(), {4, 5, 0});
  EXPECT_NEAR(child.eulerAngles().z, 120, 1e-3f);
  // Without keeping the world placement, the local numbers (4, 5, 0) it had under Pantry carry
  // over unchanged, so under Kitchen's turn and scale the shelf lands elsewhere in the world.
  kitchenShelf->SetParent(kitchen, false);
  ExpectNear(child.localPosition(), {4, 5, 0});
}

TEST(EulerAngles, RoundTripThroughQuaternions) {
  struct Case {
    Vec3 in, out;
  };
  // Angles are read back within one positive turn: -90 returns as 270, 450 as 90 and -30 as 330.
  // One rotation can have several sets of angles; x stays well inside a quarter turn here, so the
  // set read back is the one expected.
  const Case cases[] = {
      {{0, 0, 30}, {0, 0, 30}},         {{0, 0, -90}, {0, 0, 270}}, {{0, 0, 450}, {0, 0, 90}},
      {{45, 0, 0}, {45, 0, 0}},         {{0, 60, 0}, {0, 60, 0}},   {{10, 20, 30}, {10, 20, 30}},
      {{-30, 200, 15}, {330, 200, 15}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
    const Quat q = Quat::Euler(c.in.x, c.in.y, c.in.z);
    ExpectNear(q.EulerAngles(), c.out);
    // The squares must sum to 1, since a quaternion of another length would not be a pure
    // rotation.
    EXPECT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1, 1e-5f);
  }
  // A turn about z moves x towards y (counter-clockwise on screen).
  ExpectNear(Quat::Euler(0, 0, 90) * Vec3{1, 0, 0}, {0, 1, 0});
  // Applied z first, then x, then y.
  const Vec3 v{1, 2, 3};
  // In the nested form the innermost product acts first, so the brackets spell out the order z, x,
  // y. Three different angles and a vector with three different parts make a wrong order show.
  ExpectNear(Quat::Euler(30, 40, 50) * v,
             Quat::Euler(0, 40, 0) * (Quat::Euler(30, 0, 0) * (Quat::Euler(0, 0, 50) * v)));
}

}  // namespace
