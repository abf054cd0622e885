// The order of one frame, as components and routines see it: input, starts, physics, UI
// events, updates, routines, drawing, end of frame (end-of-frame routines, destruction,
// scene switch) and finally the clocks.
#include <gtest/gtest.h>

#include "engine/core/scene_manager.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "tests/engine/core/hook_probe.hpp"
#include "tests/support/engine/engine_fixture.hpp"

namespace {

using engine::GameObject;
using engine::Routine;
using engine::Time;
using engine_test::HookProbe;
using engine_test::Journal;
using engine_test::Take;

// Takes part in every phase a backend system can take part in.
class PhaseRecorder final : public engine::FrameSystem {
 public:
  PhaseRecorder(engine::Engine& engine, Journal& journal) : engine_(engine), journal_(journal) {
    // Registers its own address with the engine and takes it back in the destructor. The recorder
    // must therefore go before the engine does, and copying is disabled because a copy would not
    // be registered.
    engine_.AddSystem(this);
  }
  ~PhaseRecorder() override { engine_.RemoveSystem(this); }
  PhaseRecorder(const PhaseRecorder&) = delete;
  PhaseRecorder& operator=(const PhaseRecorder&) = delete;

  void SampleInput() override {
    // Notes whether the press is already visible while input is sampled, which shows that it
    // arrives before any component runs.
    journal_.push_back(engine::Input::GetMouseButtonDown() ? "input (pressed)" : "input");
  }
  void Physics() override { journal_.push_back("physics"); }
  void Events() override { journal_.push_back("events"); }
  void Render() override { journal_.push_back("render"); }
  void AfterTimeAdvance(float) override { journal_.push_back("time advanced"); }

 private:
  engine::Engine& engine_;
  Journal& journal_;
};

// Receives the press through the UI, so its entry marks where pointer events are delivered within
// the frame.
class PressProbe : public engine::Component, public engine::IPointerDownHandler {
 public:
  explicit PressProbe(Journal& journal) : journal_(journal) {}
  void OnPointerDown(const engine::PointerEventData&) override {
    journal_.push_back("pressed " + name());
  }

 private:
  Journal& journal_;
};

// The scene builder below captures nothing and reads this pointer when it runs. While it is null
// the builder does nothing, so a registration that outlives the test does not write into a journal
// that is gone.
Journal* gNextSceneJournal = nullptr;

// The text is taken by value because it has to live in the coroutine across the wait. The journal
// is a reference and must outlive the routine.
Routine Note(Journal& j, std::string text, bool endOfFrame) {
  if (endOfFrame)
    co_await engine::EndOfFrame();
  else
    co_await engine::NextFrame();
  j.push_back(std::move(text));
}

class FrameOrderTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    // The base sets up the game first; loading a scene depends on it.
    GameTest::SetUp();
    LoadScene(testing_support::kEmptyScene);
  }
  Journal journal;
};

TEST_F(FrameOrderTest, OneFrameRunsItsPhasesInOrder) {
  engine::SceneManager::Register("CoreTest.NextScene", [] {
    if (!gNextSceneJournal) return;
    gNextSceneJournal->push_back("next scene built");
    GameObject::Create("N")->AddComponent<HookProbe>(*gNextSceneJournal);
  });
  gNextSceneJournal = &journal;

  HookProbe* p = GameObject::Create("P")->AddComponent<HookProbe>(journal);
  HookProbe* doomed = GameObject::Create("D")->AddComponent<HookProbe>(journal);
  HookProbe* keeper = GameObject::Create("Keeper")->AddComponent<HookProbe>(journal);
  // Marked persistent so that it survives the scene switch and shows in the second frame which
  // objects carry over.
  game().world().MarkPersistent(&keeper->gameObject());
  GameObject* pad = GameObject::Create("Pad", game().world().FindByName("Canvas"));
  pad->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {200, 200});
  pad->AddComponent<engine::Image>();
  pad->AddComponent<PressProbe>(journal);
  // Started before the first step, so its wait ends within that frame, after the updates.
  p->StartRoutine(Note(journal, "routine after a frame", false));
  // All three requests are made in the middle of the updates and none takes effect there: D still
  // gets its Update, and the destruction and the scene switch wait for the end of the frame. The
  // frame check keeps the requests to frame 0.
  p->onUpdate = [&] {
    if (Time::frameCount() != 0) return;
    p->StartRoutine(Note(journal, "routine at the end of the frame", true));
    game().world().Destroy(&doomed->gameObject());
    engine::SceneManager::LoadScene("CoreTest.NextScene");
  };
  // Drops what creating the objects recorded, so the comparison below starts with the frame
  // itself.
  Take(journal);

  PhaseRecorder recorder(game().engine(), journal);
  game().Press({780, 360});
  Step();
  // The tail holds the finer rules: the end-of-frame routine runs while D and P still exist, D
  // goes before the old scene is torn down, and the new objects wake in this frame but do not
  // start in it.
  EXPECT_EQ(Take(journal), (Journal{"input (pressed)",
                                    "P.Start",
                                    "D.Start",
                                    "Keeper.Start",
                                    "physics",
                                    "pressed Pad",
                                    "events",
                                    "P.Update",
                                    "D.Update",
                                    "Keeper.Update",
                                    "routine after a frame",
                                    "render",
                                    "routine at the end of the frame",
                                    "D.OnDisable",
                                    "D.OnDestroy",
                                    "P.OnDisable",
                                    "P.OnDestroy",
                                    "next scene built",
                                    "N.Awake",
                                    "N.OnEnable",
                                    "time advanced"}));
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "CoreTest.NextScene");

  Step();
  // N starts at the beginning of its first full frame. Keeper does not start again and updates
  // before the newer N, and the press is no longer reported as new.
  EXPECT_EQ(Take(journal), (Journal{"input", "N.Start", "physics", "events", "Keeper.Update",
                                    "N.Update", "render", "time advanced"}));
  // The journal belongs to the fixture and dies with it, so the global must not keep pointing at
  // it.
  gNextSceneJournal = nullptr;
}

TEST_F(FrameOrderTest, ClocksMoveAfterTheFrameScaledForGameTimeOnly) {
  constexpr float kStep = engine::HeadlessGame::kFrameSeconds;
  // The values start at -1, which no clock here reports, so an update that never ran cannot pass
  // for a time of zero.
  struct Seen {
    double time = -1, unscaledTime = -1;
    float deltaTime = -1, unscaledDeltaTime = -1;
  } seen;
  HookProbe* p = GameObject::Create("Clock")->AddComponent<HookProbe>(journal);
  // Stores the clocks as a component sees them during Update. Reading Time after Step gives the
  // values once the frame has advanced them, and the test compares the two views.
  p->onUpdate = [&] {
    seen = {Time::time(), Time::unscaledTime(), Time::deltaTime(), Time::unscaledDeltaTime()};
  };
  Step();
  EXPECT_EQ(seen.time, 0);  // the first frame runs at time zero
  // The first frame already reports a full step although no time has passed, so movement scaled by
  // deltaTime works from the start.
  EXPECT_FLOAT_EQ(seen.deltaTime, kStep);
  EXPECT_DOUBLE_EQ(Time::time(), kStep);
  EXPECT_EQ(Time::frameCount(), 1u);

  Time::SetTimeScale(0.5f);
  // 60 steps make one second of real time. At half scale game time gains 0.5 seconds and unscaled
  // time 1.0, both on top of the first step.
  Step(60);
  EXPECT_FLOAT_EQ(seen.deltaTime, kStep / 2);
  EXPECT_FLOAT_EQ(seen.unscaledDeltaTime, kStep);
  EXPECT_NEAR(Time::time(), kStep + 0.5, 1e-5);
  EXPECT_NEAR(Time::unscaledTime(), kStep + 1.0, 1e-5);

  // At scale zero game time stands still while 30 more frames add half a second of unscaled time.
  // Frames are still counted: 1 + 60 + 30 = 91.
  Time::SetTimeScale(0);
  const double frozenAt = Time::time();
  Step(30);
  EXPECT_EQ(seen.deltaTime, 0);
  EXPECT_EQ(Time::time(), frozenAt);
  EXPECT_NEAR(Time::unscaledTime(), kStep + 1.5, 1e-5);
  EXPECT_EQ(Time::frameCount(), 91u);

  Time::SetTimeScale(-3);  // a negative scale would run time backwards: held at zero
  EXPECT_EQ(Time::timeScale(), 0);
}

}  // namespace
