// Scene loads by name: immediate and background loads, persistent objects, unknown names.
#include "engine/core/scene_manager.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/world.hpp"
#include "tests/engine/core/hook_probe.hpp"
#include "tests/support/engine/engine_fixture.hpp"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::SceneManager;
using engine::Time;
using engine_test::FrameTag;
using engine_test::HookProbe;
using engine_test::Journal;
using engine_test::Take;

// Scene builders outlive a test; they write to the running test's journal only.
Journal* gJournal = nullptr;

// Tests load a registered scene whose builder writes into the running test's journal, so the
// moment of building can be compared with the hooks around it.
class SceneManagerTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    SceneManager::Register("CoreTest.Kitchen", [] {
      // The registration stays behind after the test, when the journal is gone. The null check
      // turns the builder into one that builds nothing outside these tests.
      if (!gJournal) return;
      gJournal->push_back("kitchen built" + FrameTag());
      GameObject::Create("Oven")->AddComponent<HookProbe>(*gJournal);
    });
    gJournal = &journal;
    LoadScene(testing_support::kEmptyScene);
  }
  void TearDown() override {
    // The base is torn down first, while the journal still exists. The pointer is cleared
    // afterwards, before it could dangle.
    GameTest::TearDown();
    gJournal = nullptr;
  }

  HookProbe* Probe(const std::string& name, GameObject* parent = nullptr) {
    return GameObject::Create(name, parent)->AddComponent<HookProbe>(journal);
  }

  Journal journal;
};

// A component with no hooks of its own, to host routines.
class Quiet : public engine::Component {};

// The shared pointer is taken by value, so the routine keeps the operation alive for as long as it
// waits on it.
engine::Routine AwaitLoad(std::shared_ptr<engine::AsyncOperation> load, Journal& j) {
  co_await *load;
  j.push_back("load awaited" + FrameTag());
}

// A static reference that has to stay valid across a scene load, as its object is persistent.
struct Music {
  static inline Ref<HookProbe> instance;
};

TEST_F(SceneManagerTest, LoadReplacesTheSceneAtTheEndOfTheFrameAndKeepsPersistentObjects) {
  HookProbe* caller = Probe("Caller");
  HookProbe* music = Probe("Music");
  HookProbe* track = Probe("Track", &music->gameObject());
  game().world().MarkPersistent(&track->gameObject());  // a child keeps its whole root
  Music::instance = track;
  const Ref<GameObject> callerObject(&caller->gameObject());
  // Compared as a difference, because the fixture has already loaded a scene.
  const std::uint64_t loadsBefore = SceneManager::loadCount();
  Step();
  Take(journal);

  bool stillHereAfterRequest = false;
  caller->onUpdate = [&] {
    if (!callerObject) return;
    SceneManager::LoadScene("CoreTest.Kitchen");
    // Checked right after the request: the old object is still found and the old scene is still
    // the active one.
    stillHereAfterRequest = game().world().FindByName("Caller") != nullptr &&
                            SceneManager::activeSceneName() == testing_support::kEmptyScene;
  };
  // Between frames the clock already gives the number of the frame about to run, so this is the
  // frame the load takes place in.
  const std::string frame = FrameTag();
  Step();
  EXPECT_TRUE(stillHereAfterRequest);
  // All updates finish first, then the old scene gets its closing hooks, and only then is the new
  // one built. Music and Track are not disabled or woken again. Oven wakes in this frame but
  // starts in the next.
  EXPECT_EQ(Take(journal),
            (Journal{"Caller.Update", "Music.Update", "Track.Update", "Caller.OnDisable",
                     "Caller.OnDestroy", "kitchen built" + frame, "Oven.Awake", "Oven.OnEnable"}));
  EXPECT_EQ(SceneManager::activeSceneName(), "CoreTest.Kitchen");
  EXPECT_EQ(SceneManager::loadCount(), loadsBefore + 1);
  EXPECT_FALSE(callerObject);
  EXPECT_EQ(game().world().FindByName("Main Camera"), nullptr);
  ASSERT_TRUE(Music::instance);
  // The mark was asked for on Track but has to be on its root.
  EXPECT_TRUE(Music::instance->gameObject().parent()->isPersistent());
  EXPECT_TRUE(Logged("only root objects survive scene loads; keeping the root of Track"));

  Step();
  // Oven's start precedes all updates, and the older persistent probes update before it.
  EXPECT_EQ(Take(journal), (Journal{"Oven.Start", "Music.Update", "Track.Update", "Oven.Update"}));
  EXPECT_TRUE(ProblemsLogged(engine::LogLevel::Error).empty());
  // The static outlives the test, so it is released here while its object still exists.
  Music::instance.reset();
}

// Notes, as it goes, which of the scene's roots its destroy hook can still find.
class Lookout : public HookProbe {
 public:
  using HookProbe::HookProbe;
  // The base call comes first, so the hook's own line precedes what it sees. The search includes
  // inactive objects, so a root is missing only once it is really gone.
  void OnDestroy() override {
    HookProbe::OnDestroy();
    for (const char* root : {"Hall", "Yard"})
      if (engine::World::Require().FindByName(root, true)) Note(std::string("sees ") + root);
  }
};

// A scene of two nested roots, with an inactive branch, a switched-off component and two
// components on one object.
void BuildNestedScene(Journal& journal) {
  GameObject* hall = GameObject::Create("Hall");
  hall->AddComponent<HookProbe>(journal);
  GameObject* shelf = GameObject::Create("Shelf", hall);
  shelf->AddComponent<HookProbe>(journal);
  shelf->AddComponent<Lookout>(journal);
  GameObject::Create("Jar", shelf)->AddComponent<HookProbe>(journal);
  GameObject* closet = GameObject::Create("Closet", hall);
  // Switched off before its component is added, so neither Closet nor Broom is ever woken.
  closet->SetActive(false);
  closet->AddComponent<HookProbe>(journal);
  GameObject::Create("Broom", closet)->AddComponent<HookProbe>(journal);
  // Awake but disabled, so at teardown it should get OnDestroy without OnDisable.
  GameObject::Create("Lamp", hall)->AddComponent<HookProbe>(journal)->SetEnabled(false);
  GameObject* yard = GameObject::Create("Yard");
  yard->AddComponent<HookProbe>(journal);
  GameObject::Create("Gate", yard)->AddComponent<Lookout>(journal);
}

TEST_F(SceneManagerTest, SceneTeardownDisablesThenDestroysEachRootInSceneOrderDepthFirst) {
  SceneManager::Register("CoreTest.Nested", [] {
    if (gJournal) BuildNestedScene(*gJournal);
  });
  // A persistent object beside the scene; none of its hooks may turn up in the teardown.
  HookProbe* keeper = Probe("Keeper");
  game().world().MarkPersistent(&keeper->gameObject());
  LoadScene("CoreTest.Nested");
  Step();
  Take(journal);
  const Ref<GameObject> jar(game().world().FindByName("Jar"));
  const Ref<GameObject> broom(game().world().FindByName("Broom", true));

  LoadScene("CoreTest.Kitchen");
  // Hall's tree is disabled completely, then destroyed completely, before Yard is touched. Shelf
  // still finds Hall although Hall has had its OnDestroy, so a tree stays findable until all its
  // hooks have run. Gate no longer finds Hall, as that tree has been removed. Closet and Broom
  // were never woken and get nothing.
  EXPECT_EQ(Take(journal),
            (Journal{"Hall.OnDisable", "Shelf.OnDisable", "Shelf.OnDisable", "Jar.OnDisable",
                     "Hall.OnDestroy", "Shelf.OnDestroy", "Shelf.OnDestroy", "Shelf.sees Hall",
                     "Shelf.sees Yard", "Jar.OnDestroy", "Lamp.OnDestroy", "Yard.OnDisable",
                     "Gate.OnDisable", "Yard.OnDestroy", "Gate.OnDestroy", "Gate.sees Yard",
                     "kitchen built" + FrameTag(), "Oven.Awake", "Oven.OnEnable"}));
  EXPECT_FALSE(jar);
  EXPECT_FALSE(broom);
  EXPECT_TRUE(keeper->isActiveAndEnabled());
  // Keeper is the older root, yet the new scene's root comes before it.
  EXPECT_EQ(game().world().Roots().front()->name(), "Oven");
  EXPECT_EQ(game().world().FindByName("Hall", true), nullptr);
  // Just Keeper and Oven, with inactive ones counted, so nothing of the nested scene is left.
  EXPECT_EQ(game().world().FindComponents<HookProbe>(true).size(), 2u);
}

TEST_F(SceneManagerTest, BackgroundLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
  HookProbe* loader = Probe("Loader");
  std::shared_ptr<engine::AsyncOperation> op;
  bool allowNow = false;
  std::string allowedFrame;
  loader->onUpdate = [&] {
    if (!op) {
      op = SceneManager::LoadSceneAsync("CoreTest.Kitchen");
      // Set in the same update as the request, before the load has had a chance to activate the
      // scene.
      op->allowSceneActivation = false;
      EXPECT_EQ(op->progress(), 0);
    }
    // Permission is given from inside an update, and the frame is noted so that the activation can
    // be tied to exactly that frame.
    if (allowNow && !op->allowSceneActivation) {
      op->allowSceneActivation = true;
      allowedFrame = FrameTag();
    }
  };
  Step();
  ASSERT_TRUE(op);
  GameObject* director = GameObject::Create("Director");
  // The routine has to outlive the scene change. On an ordinary object it would be ended together
  // with the old scene.
  game().world().MarkPersistent(director);
  director->AddComponent<Quiet>()->StartRoutine(AwaitLoad(op, journal));
  // However many frames pass, the load waits at 0.9 and is not done.
  for (int frame = 0; frame < 10; ++frame) {
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    Step();
  }
  EXPECT_EQ(SceneManager::activeSceneName(), testing_support::kEmptyScene);
  EXPECT_TRUE(game().world().FindByName("Loader"));
  Take(journal);

  allowNow = true;
  Step();
  // The change comes at the end of the very frame that allowed it. The awaiting routine has no
  // line yet: that frame's routines had their turn before the load was done.
  EXPECT_EQ(Take(journal),
            (Journal{"Loader.Update", "Loader.OnDisable", "Loader.OnDestroy",
                     "kitchen built" + allowedFrame, "Oven.Awake", "Oven.OnEnable"}));
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1);
  EXPECT_EQ(SceneManager::activeSceneName(), "CoreTest.Kitchen");
  // A routine awaiting the load goes on in the routine phase of the new scene's first frame.
  const std::string firstFrame = FrameTag();
  Step();
  // The new scene starts and updates first; the routine goes on after that, in the same frame.
  EXPECT_EQ(Take(journal), (Journal{"Oven.Start", "Oven.Update", "load awaited" + firstFrame}));
  Step(3);
  EXPECT_EQ(SceneManager::loadCount(), 2u);  // the title, then the kitchen once
}

TEST_F(SceneManagerTest, UnknownSceneIsLoggedAndTheCurrentSceneStays) {
  HookProbe* keeper = Probe("Keeper");
  Step();
  Take(journal);
  const std::uint64_t loadsBefore = SceneManager::loadCount();

  SceneManager::LoadScene("NoSuchScene");
  // An unknown name still gives an operation that can be queried and awaited.
  const auto op = SceneManager::LoadSceneAsync("No Such Scene Either");
  Step(3);
  EXPECT_EQ(SceneManager::activeSceneName(), testing_support::kEmptyScene);
  EXPECT_EQ(SceneManager::loadCount(), loadsBefore);
  EXPECT_TRUE(op->isDone());  // nothing will ever load: a routine waiting on it goes on
  EXPECT_TRUE(Logged("scene 'NoSuchScene' is not registered; staying in EmptyTestScene"));
  EXPECT_TRUE(Logged("scene 'No Such Scene Either' is not registered; staying in EmptyTestScene"));
  // Three plain updates with no disabling in between show that the failed requests did not touch
  // the running scene.
  EXPECT_EQ(Take(journal), (Journal{"Keeper.Update", "Keeper.Update", "Keeper.Update"}));
  EXPECT_NE(game().world().FindByName("Main Camera"), nullptr);
  EXPECT_TRUE(keeper->isActiveAndEnabled());
}

}  // namespace
