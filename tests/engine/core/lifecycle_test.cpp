// Creation, activation, enabling and destruction of components, seen as the order of the
// hooks they receive frame by frame.
#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "tests/engine/core/hook_probe.hpp"
#include "tests/support/engine/engine_fixture.hpp"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::World;
using engine_test::HookProbe;
using engine_test::Journal;
using engine_test::Take;

// Every test starts in the empty scene with one shared journal. All probes of a test write into
// that journal, so a single vector comparison checks both which hooks ran and how the hooks of
// different objects interleave.
class LifecycleTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    LoadScene(testing_support::kEmptyScene);
  }

  // By default the new object is active, so Awake and OnEnable are in the journal before this
  // returns, too early for the caller to set onAwake. An inactive parent or an open BuildScope
  // holds them back.
  HookProbe* Probe(const std::string& name, GameObject* parent = nullptr) {
    return GameObject::Create(name, parent)->AddComponent<HookProbe>(journal);
  }

  Journal journal;
};

TEST_F(LifecycleTest, ActiveObjectWakesAtOnceAndStartsBeforeItsFirstUpdate) {
  HookProbe* a = Probe("A");
  EXPECT_EQ(Take(journal), (Journal{"A.Awake", "A.OnEnable"}));

  bool spawned = false;
  // The flag lets the spawn happen in one update only; without it each further frame would add
  // another "Late" and the later expectations would not hold.
  a->onUpdate = [&] {
    if (!std::exchange(spawned, true)) Probe("Late");
  };
  Step();
  // Made during an update: it wakes at once, but starts and updates from the next frame.
  EXPECT_EQ(Take(journal), (Journal{"A.Start", "A.Update", "Late.Awake", "Late.OnEnable"}));
  // Late.Start comes before A.Update although A is older: the starts that are due run ahead of the
  // updates of the frame, not just ahead of their own component's update.
  Step();
  EXPECT_EQ(Take(journal), (Journal{"Late.Start", "A.Update", "Late.Update"}));
  Step();
  EXPECT_EQ(Take(journal), (Journal{"A.Update", "Late.Update"}));
}

TEST_F(LifecycleTest, InactiveTreeWaitsUntilActivatedAndDeactivationDisablesIt) {
  GameObject* root = GameObject::Create("Root");
  // Switched off before anything is added, so neither the root's probe nor those created below it
  // wake when they are added.
  root->SetActive(false);
  root->AddComponent<HookProbe>(journal);
  HookProbe* child = Probe("Child", root);
  Probe("Grand", &child->gameObject());
  // Hidden has its own active flag cleared as well, so switching the root on later is not enough
  // to wake it.
  HookProbe* hidden = Probe("Hidden", root);
  hidden->gameObject().SetActive(false);
  HookProbe* off = Probe("Off", root);
  // Off sits on an active object but is itself disabled. That separates the two switches: waking
  // depends on the object, enabling also on the component.
  off->SetEnabled(false);
  Step();
  EXPECT_EQ(Take(journal), Journal{});

  // The walk goes from parent to child, and each probe gets Awake and OnEnable together before the
  // next one is reached. Hidden is passed over because of its own flag, and Off gets Awake alone.
  root->SetActive(true);
  EXPECT_EQ(Take(journal), (Journal{"Root.Awake", "Root.OnEnable", "Child.Awake", "Child.OnEnable",
                                    "Grand.Awake", "Grand.OnEnable", "Off.Awake"}));
  Step();
  EXPECT_EQ(Take(journal), (Journal{"Root.Start", "Child.Start", "Grand.Start", "Root.Update",
                                    "Child.Update", "Grand.Update"}));

  // Off has no OnDisable here because it was never enabled; the hook answers an earlier OnEnable.
  root->SetActive(false);
  EXPECT_EQ(Take(journal), (Journal{"Root.OnDisable", "Child.OnDisable", "Grand.OnDisable"}));
  Step();
  EXPECT_EQ(Take(journal), Journal{});

  // Woken once and started once: coming back only enables.
  root->SetActive(true);
  EXPECT_EQ(Take(journal), (Journal{"Root.OnEnable", "Child.OnEnable", "Grand.OnEnable"}));
  Step();
  EXPECT_EQ(Take(journal), (Journal{"Root.Update", "Child.Update", "Grand.Update"}));

  // Hidden has not been woken so far, so its first activation brings Awake too, unlike the return
  // of the others above.
  hidden->gameObject().SetActive(true);
  EXPECT_EQ(Take(journal), (Journal{"Hidden.Awake", "Hidden.OnEnable"}));

  // Moving under an inactive parent switches a subtree off; moving out switches it on.
  GameObject* shelf = GameObject::Create("Shelf");
  // The shelf is off before the child moves, so it is the change of parent itself that disables
  // Child and Grand. Their own active flags stay set, which is why moving out to the root level
  // enables them again.
  shelf->SetActive(false);
  child->gameObject().SetParent(shelf);
  EXPECT_EQ(Take(journal), (Journal{"Child.OnDisable", "Grand.OnDisable"}));
  child->gameObject().SetParent(nullptr);
  EXPECT_EQ(Take(journal), (Journal{"Child.OnEnable", "Grand.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentSkipsUpdatesAndStartsOnlyWhenFirstEnabled) {
  HookProbe* a = Probe("A");
  HookProbe* b = Probe("B");
  Take(journal);

  // B is disabled before its first frame, so it has been woken and enabled but not started. Its
  // Start stays owed.
  b->SetEnabled(false);
  EXPECT_EQ(Take(journal), Journal{"B.OnDisable"});
  EXPECT_FALSE(b->isActiveAndEnabled());
  Step();
  EXPECT_EQ(Take(journal), (Journal{"A.Start", "A.Update"}));

  // Enabling sends OnEnable at once, while the owed Start waits for the next frame and again
  // precedes that frame's updates.
  b->SetEnabled(true);
  EXPECT_EQ(Take(journal), Journal{"B.OnEnable"});
  Step();
  EXPECT_EQ(Take(journal), (Journal{"B.Start", "A.Update", "B.Update"}));

  // Both switches between two frames reach the component immediately and do not cancel out. A has
  // already started, so no second Start follows and no update is lost.
  a->SetEnabled(false);
  a->SetEnabled(true);
  Step();
  EXPECT_EQ(Take(journal), (Journal{"A.OnDisable", "A.OnEnable", "A.Update", "B.Update"}));
}

TEST_F(LifecycleTest, UpdatesFollowComponentCreationOrderNotTheHierarchy) {
  GameObject* x = GameObject::Create("X");
  GameObject* y = GameObject::Create("Y");
  // Y gets its component first although X is the older object, and Y's second component comes
  // after XChild. Sorting by object age or walking the tree would bring Y's two updates together
  // or put X first.
  y->AddComponent<HookProbe>(journal);
  x->AddComponent<HookProbe>(journal);
  Probe("XChild", x);
  y->AddComponent<HookProbe>(journal);
  Step();
  // Throws away the creation hooks and the first frame with its starts, so the comparison below
  // holds updates alone.
  Take(journal);
  Step();
  EXPECT_EQ(Take(journal), (Journal{"Y.Update", "X.Update", "XChild.Update", "Y.Update"}));
}

TEST_F(LifecycleTest, CreationOrderKeepsGrowingAfterManyComponentsAreGone) {
  std::vector<GameObject*> crowd;
  // Elder is created after a hundred others, so its number lies behind all of theirs. Once they
  // are swept out, the list is short again; a number taken from the list's length would then place
  // the newcomer before Elder.
  for (int i = 0; i < 100; ++i) crowd.push_back(&Probe("Crowd")->gameObject());
  HookProbe* elder = Probe("Elder");
  // Destroy only files a request; the objects go at the end of the next frame, which the Step
  // below runs.
  for (GameObject* o : crowd) game().world().Destroy(o);
  Step();  // the world sweeps the places of gone components out of its list here
  HookProbe* newcomer = Probe("Newcomer");
  EXPECT_GT(newcomer->creationOrder(), elder->creationOrder());
  Take(journal);
  Step();
  EXPECT_EQ(Take(journal), (Journal{"Newcomer.Start", "Elder.Update", "Newcomer.Update"}));
}

// A static reference in the manner of a singleton. It is not reset by hand: after the destruction
// it must read as none by itself.
struct Registry {
  static inline Ref<HookProbe> instance;
};

TEST_F(LifecycleTest, DestroyWaitsForTheEndOfTheFrameThenEveryReferenceReadsNone) {
  HookProbe* killer = Probe("Killer");
  HookProbe* parent = Probe("P");
  HookProbe* child = Probe("C", &parent->gameObject());
  Registry::instance = parent;
  // Only the parent object is destroyed by request. The references to the child object and to its
  // component check that everything below it goes too.
  const Ref<GameObject> parentObject(&parent->gameObject());
  const Ref<GameObject> childObject(&child->gameObject());
  const Ref<HookProbe> childProbe(child);
  GameObject* sleeper = GameObject::Create("Sleeper");  // never active: it gets no hook at all
  sleeper->SetActive(false);
  sleeper->AddComponent<HookProbe>(journal);
  Step();
  Take(journal);

  bool aliveAfterRequest = false;
  killer->onUpdate = [&] {
    // The probe updates again in the last frame of the test, when both raw pointers point at
    // objects that are gone. The reference reads none by then and stops the second request.
    if (!parentObject) return;
    World::Require().Destroy(parentObject.get());
    World::Require().Destroy(sleeper);
    // Read in the same update right after the request, to show that the object is still alive and
    // active for the rest of the frame.
    aliveAfterRequest = static_cast<bool>(parentObject) && parentObject->activeInHierarchy();
  };
  Step();
  EXPECT_TRUE(aliveAfterRequest);
  // P and C still get their update after the request. Then the whole tree is disabled before any
  // of it gets OnDestroy, parent first in both passes. Sleeper leaves no line.
  EXPECT_EQ(Take(journal), (Journal{"Killer.Update", "P.Update", "C.Update", "P.OnDisable",
                                    "C.OnDisable", "P.OnDestroy", "C.OnDestroy"}));
  EXPECT_FALSE(parentObject);
  EXPECT_FALSE(childObject);
  EXPECT_FALSE(childProbe);
  EXPECT_FALSE(Registry::instance);
  EXPECT_EQ(Registry::instance.get(), nullptr);
  // The second argument includes inactive objects, so a null result means the object is gone and
  // not merely switched off.
  EXPECT_EQ(game().world().FindByName("C", true), nullptr);
  EXPECT_EQ(game().world().FindByName("Sleeper", true), nullptr);
  Step();
  EXPECT_EQ(Take(journal), Journal{"Killer.Update"});
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesItsObjectAndNeighbours) {
  GameObject* o = GameObject::Create("O");
  HookProbe* first = o->AddComponent<HookProbe>(journal);
  HookProbe* second = o->AddComponent<HookProbe>(journal);
  const Ref<HookProbe> firstRef(first);
  Step();
  Take(journal);

  // Requested between frames, so the component still takes part in the next frame: two updates,
  // then its two closing hooks.
  World::Require().Destroy(first);
  Step();
  EXPECT_EQ(Take(journal), (Journal{"O.Update", "O.Update", "O.OnDisable", "O.OnDestroy"}));
  EXPECT_FALSE(firstRef);
  // Both probes write the same object name, so the journal can't tell which one went; this lookup
  // does.
  EXPECT_EQ(o->GetComponent<HookProbe>(), second);
  // The world keeps walking its components every frame: the gone one must not be among them.
  Step(3);
  // Three frames with one update each: only the second probe is left.
  EXPECT_EQ(Take(journal), (Journal{"O.Update", "O.Update", "O.Update"}));
  EXPECT_EQ(game().world().FindComponents<HookProbe>().size(), 1u);
}

TEST_F(LifecycleTest, BuildScopeHoldsHooksUntilTheOutermostScopeCloses) {
  World& world = game().world();
  bool awakeSawField = false;
  {
    World::BuildScope scope(world);
    // Inside the scope the probe comes back before its Awake has run, which is what makes it
    // possible to set onAwake on the next lines.
    HookProbe* built = Probe("Built");
    // A builder fills in fields after adding the component; Awake must see them.
    built->onAwake = [&awakeSawField] { awakeSawField = true; };
    {
      World::BuildScope inner(world);
      Probe("Inner", &built->gameObject());
      // Dormant is switched off while hooks are still held, so it has nothing to receive when the
      // scopes close and is absent from the list below.
      Probe("Dormant")->gameObject().SetActive(false);
    }
    // The inner scope has closed by now, but the outer one is still open, so nothing may have run
    // yet.
    EXPECT_EQ(Take(journal), Journal{});
  }
  EXPECT_TRUE(awakeSawField);
  EXPECT_EQ(Take(journal),
            (Journal{"Built.Awake", "Built.OnEnable", "Inner.Awake", "Inner.OnEnable"}));
  Step();
  EXPECT_EQ(Take(journal), (Journal{"Built.Start", "Inner.Start", "Built.Update", "Inner.Update"}));
}

}  // namespace
