// Routines: when each kind of wait resumes, awaiting other routines, stopping, a routine
// that switches off its own host, and failures inside a routine.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>

#include "engine/core/world.hpp"
#include "tests/engine/core/hook_probe.hpp"
#include "tests/support/engine/engine_fixture.hpp"

namespace {

using engine::Component;
using engine::GameObject;
using engine::NextFrame;
using engine::Routine;
using engine::RoutineHandle;
using engine::Seconds;
using engine::Time;
using engine_test::FrameTag;
using engine_test::Journal;
using engine_test::Take;
using engine_test::UnwindProbe;

// Hosts routines; a test can give it something to do in its update.
class Host : public Component {
 public:
  std::function<void()> onUpdate;
  void Update() override {
    // Calling an empty std::function throws, so the check lets a host without extra behaviour run
    // its update.
    if (onUpdate) onUpdate();
  }
};

// Gives each test one active host that has already been through a frame, plus a journal. Routines
// get the journal by reference and keep that reference while they wait.
class RoutineTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    LoadScene(testing_support::kEmptyScene);
    host = MakeHost("Host");
    // Puts the host's first frame behind it, so tests count from an ordinary frame.
    Step();
  }

  static Host* MakeHost(const std::string& name) {
    return GameObject::Create(name)->AddComponent<Host>();
  }

  Host* host = nullptr;
  Journal journal;
};

// The body is split by one wait: what precedes it runs inside StartRoutine, what follows it runs
// in a later frame.
Routine TwoParts(Journal& j) {
  j.push_back("first half");
  co_await NextFrame();
  j.push_back("second half");
}

// The co_return makes this function a coroutine although it has nothing to wait for. Without it,
// the body would be an ordinary function with no Routine to return.
Routine NoWait(Journal& j) {
  j.push_back("all at once");
  co_return;
}

TEST_F(RoutineTest, StartRunsToTheFirstWaitBeforeReturningItsHandle) {
  journal.push_back("before");
  const RoutineHandle waiting = host->StartRoutine(TwoParts(journal));
  journal.push_back("after");
  // This routine is already over when its handle arrives. The handle is still usable and simply
  // reports that nothing is running.
  const RoutineHandle finished = host->StartRoutine(NoWait(journal));
  EXPECT_EQ(Take(journal), (Journal{"before", "first half", "after", "all at once"}));
  EXPECT_TRUE(waiting.IsRunning());
  EXPECT_FALSE(finished.IsRunning());

  Step();
  EXPECT_EQ(Take(journal), Journal{"second half"});
  EXPECT_FALSE(waiting.IsRunning());
}

using FrameStamp = std::optional<std::uint64_t>;

// This and the next three routines differ only in their wait. Each writes the number of the frame
// in which it was resumed; a stamp left empty means it has not been resumed.
Routine AfterNextFrame(FrameStamp& at) {
  co_await NextFrame();
  at = Time::frameCount();
}
Routine AfterEndOfFrame(FrameStamp& at) {
  co_await engine::EndOfFrame();
  at = Time::frameCount();
}
Routine AfterSeconds(float seconds, FrameStamp& at) {
  co_await Seconds(seconds);
  at = Time::frameCount();
}
Routine AfterRealSeconds(float seconds, FrameStamp& at) {
  co_await engine::RealSeconds(seconds);
  at = Time::frameCount();
}

struct WaitCase {
  const char* name;
  float timeScale;
  // Makes the routine but does not host it. The cases with a duration use a plain lambda that
  // passes the number on, so the number lives in the routine's own frame and not in the lambda.
  std::function<Routine(FrameStamp&)> start;
  std::optional<std::uint64_t> framesLater;  // nullopt: never within the test
};

TEST_F(RoutineTest, EachWaitResumesInTheFrameItsTimeComes) {
  // The counts follow from 60 steps to the second: 3 s take 180 frames, 90 at double speed, and 1
  // s at half speed takes 120. Real seconds ignore the scale, so 1 s is 60 frames even when
  // paused. A game-time wait under scale 0 never comes due.
  const WaitCase cases[] = {
      {"next frame", 1, AfterNextFrame, 1},
      {"end of this frame", 1, AfterEndOfFrame, 0},
      {"3 s", 1, [](FrameStamp& at) { return AfterSeconds(3, at); }, 180},
      {"0.5 s", 1, [](FrameStamp& at) { return AfterSeconds(0.5f, at); }, 30},
      {"3 s at double speed", 2, [](FrameStamp& at) { return AfterSeconds(3, at); }, 90},
      {"1 s at half speed", 0.5f, [](FrameStamp& at) { return AfterSeconds(1, at); }, 120},
      {"1 s while paused", 0, [](FrameStamp& at) { return AfterSeconds(1, at); }, std::nullopt},
      {"1 real s while paused", 0, [](FrameStamp& at) { return AfterRealSeconds(1, at); }, 60},
      {"1 real s at half speed", 0.5f, [](FrameStamp& at) { return AfterRealSeconds(1, at); }, 60},
  };
  for (const WaitCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Time::SetTimeScale(c.timeScale);
    FrameStamp startedAt, resumedAt;
    // The routine is started from inside an update, so the wait is counted from a frame that is
    // running. The stamp doubles as a flag that keeps later updates from starting it again.
    host->onUpdate = [&] {
      if (startedAt) return;
      startedAt = Time::frameCount();
      host->StartRoutine(c.start(resumedAt));
    };
    // The longest wait that ends takes 180 frames, so 400 leaves room and still bounds the paused
    // case.
    for (int i = 0; i < 400 && !resumedAt; ++i) Step();
    // The function refers to locals of this loop pass and must be gone before they are.
    host->onUpdate = nullptr;
    ASSERT_TRUE(startedAt);
    if (!c.framesLater) {
      // The message is only evaluated when the check fails, that is, when resumedAt holds a value,
      // so reading it there is allowed.
      EXPECT_FALSE(resumedAt) << "resumed " << (*resumedAt - *startedAt) << " frames later";
      // The paused routine is still waiting and holds a reference to this pass's resumedAt. Left
      // running, it would write to a dead variable once a later case lets time move again.
      host->StopAllRoutines();
      continue;
    }
    ASSERT_TRUE(resumedAt);
    EXPECT_EQ(*resumedAt - *startedAt, *c.framesLater);
  }
}

// The flag and the counter come in by reference, so the waiting routine sees the changes the test
// makes. Until waits for the flag to become true, While for as long as it stays true.
Routine WaitForReadyThenNotReady(const bool& ready, const int& frame, Journal& j) {
  co_await engine::Until([&ready] { return ready; });
  j.push_back("until at " + std::to_string(frame));
  co_await engine::While([&ready] { return ready; });
  j.push_back("while at " + std::to_string(frame));
}

TEST_F(RoutineTest, ConditionsResumeInTheFrameTheyHoldOrGoOnAtOnce) {
  bool ready = false;
  int frame = 0;
  // The update changes the flag before waiting routines are looked at in the same frame, so the
  // routine goes on in frames 3 and 6 themselves and not one frame later.
  host->onUpdate = [&] {
    ++frame;
    if (frame == 3) ready = true;
    if (frame == 6) ready = false;
  };
  host->StartRoutine(WaitForReadyThenNotReady(ready, frame, journal));
  Step(8);
  EXPECT_EQ(Take(journal), (Journal{"until at 3", "while at 6"}));

  // A condition that already holds does not wait at all.
  ready = true;
  // With the update gone, the counter stays at 8 from here on, whatever frames run.
  host->onUpdate = nullptr;
  // The flag is already true, so Until passes inside StartRoutine and its line is written before
  // any frame runs. The routine then stops at While, which the next frame releases.
  const RoutineHandle h = host->StartRoutine(WaitForReadyThenNotReady(ready, frame, journal));
  EXPECT_EQ(Take(journal), Journal{"until at 8"});
  ready = false;
  Step();
  EXPECT_EQ(Take(journal), Journal{"while at 8"});
  EXPECT_FALSE(h.IsRunning());
}

// Half a second is 30 frames; the tag records the frame in which the routine ends.
Routine Child(Journal& j) {
  co_await Seconds(0.5f);
  j.push_back("child ends" + FrameTag());
}
// The child becomes a routine of the host in its own right, and the caller waits for its handle.
Routine AwaitStarted(Component& host, Journal& j) {
  co_await host.StartRoutine(Child(j));
  j.push_back("caller goes on" + FrameTag());
}
// Starts waiting one frame after the child began. The wait still ends with the child, so the late
// start does not add a frame.
Routine AwaitHandle(Component& host, Journal& j) {
  const RoutineHandle child = host.StartRoutine(Child(j));
  co_await NextFrame();
  co_await child;
  j.push_back("caller goes on" + FrameTag());
}
// The child is not started on a host here; it runs as a part of the calling routine.
Routine AwaitInline(Journal& j) {
  co_await Child(j);
  j.push_back("caller goes on" + FrameTag());
}

TEST_F(RoutineTest, AwaitingARoutineResumesTheCallerInTheFrameTheCalleeEnds) {
  const std::pair<const char*, std::function<Routine()>> cases[] = {
      {"co_await StartRoutine(child)", [&] { return AwaitStarted(*host, journal); }},
      {"co_await handle", [&] { return AwaitHandle(*host, journal); }},
      {"co_await Child()", [&] { return AwaitInline(journal); }},
  };
  for (const auto& [name, start] : cases) {
    SCOPED_TRACE(name);
    // Started between frames, as if at the start of the next frame: 30 frames after that
    // one, the child ends.
    const std::string endFrame = "@" + std::to_string(Time::frameCount() + 30);
    const RoutineHandle caller = host->StartRoutine(start());
    // If the clock reads 5, these steps run frames 5 to 34 in silence, and the one after them runs
    // frame 35, where both lines must appear. Equal tags show that the caller loses no frame
    // between the child's end and its own next line.
    Step(30);
    EXPECT_EQ(Take(journal), Journal{});
    Step();
    EXPECT_EQ(Take(journal), (Journal{"child ends" + endFrame, "caller goes on" + endFrame}));
    EXPECT_FALSE(caller.IsRunning());
  }
}

// The name is taken by value because the routine outlives the call: a reference to the temporary
// string made for the argument would dangle after the first wait.
Routine Forever(Journal& j, std::string name) {
  // Lives in the routine's frame, so its line appears at the moment the frame is torn down, even
  // though the loop never ends.
  UnwindProbe locals(j, name);
  while (true) {
    co_await NextFrame();
    j.push_back(name + " tick");
  }
}

TEST_F(RoutineTest, StoppedRoutinesEndAtOnceAndUnwindTheirLocals) {
  Host* byHandle = host;
  Host* allOfHost = MakeHost("All");
  Host* hidden = MakeHost("Hidden");
  Host* hiddenChild = GameObject::Create("Child", &hidden->gameObject())->AddComponent<Host>();
  Host* disabled = MakeHost("Disabled");
  Host* destroyed = MakeHost("Destroyed");
  RoutineHandle handle = byHandle->StartRoutine(Forever(journal, "handle"));
  allOfHost->StartRoutine(Forever(journal, "all 1"));
  allOfHost->StartRoutine(Forever(journal, "all 2"));
  const RoutineHandle hiddenRoutine = hidden->StartRoutine(Forever(journal, "hidden"));
  hiddenChild->StartRoutine(Forever(journal, "child"));
  const RoutineHandle disabledRoutine = disabled->StartRoutine(Forever(journal, "disabled"));
  destroyed->StartRoutine(Forever(journal, "destroyed"));
  Step();
  EXPECT_EQ(Take(journal), (Journal{"handle tick", "all 1 tick", "all 2 tick", "hidden tick",
                                    "child tick", "disabled tick", "destroyed tick"}));

  // Each of these calls comes from outside the routines while they are suspended, and the
  // unwinding is done before the call returns.
  byHandle->StopRoutine(handle);
  EXPECT_FALSE(handle.IsRunning());
  allOfHost->StopAllRoutines();
  // Switching off the object ends the routines in its whole subtree, so the child host's routine
  // goes as well.
  hidden->gameObject().SetActive(false);
  EXPECT_FALSE(hiddenRoutine.IsRunning());
  disabled->SetEnabled(false);  // switching one component off leaves its routines running
  EXPECT_TRUE(disabledRoutine.IsRunning());
  // Only requested so far, so this routine has no unwind line in the list below. It ticks once
  // more and unwinds at the end of the next frame.
  game().world().Destroy(&destroyed->gameObject());
  EXPECT_EQ(Take(journal), (Journal{"handle unwound", "all 1 unwound", "all 2 unwound",
                                    "hidden unwound", "child unwound"}));

  Step();
  EXPECT_EQ(Take(journal), (Journal{"disabled tick", "destroyed tick", "destroyed unwound"}));

  // Coming back does not bring routines back; an inactive host starts none.
  hidden->gameObject().SetActive(true);
  hidden->gameObject().SetActive(false);
  // The refused routine does not run even up to its first wait: no "refused unwound" follows, so
  // its local was never constructed.
  EXPECT_FALSE(hidden->StartRoutine(Forever(journal, "refused")).IsRunning());
  Step();
  EXPECT_EQ(Take(journal), Journal{"disabled tick"});
}

Routine Nap(Journal& j, std::string name, float seconds, bool realTime) {
  if (realTime)
    co_await engine::RealSeconds(seconds);
  else
    co_await Seconds(seconds);
  j.push_back(name + " woke" + FrameTag());
}

TEST_F(RoutineTest, TimedWaitsDueInOneFrameWakeInTheOrderTheyWereMadeWhateverTheirClock) {
  // All due in the same frame (30 frames on), made in this order with differing due times.
  host->StartRoutine(Nap(journal, "late game", 0.5f, false));
  // Due times round up to whole frames: 0.49 s is 29.4 frames and 0.485 s is 29.1, so both fall
  // into frame 30 together with 0.5 s. Waking by due time would reverse the order expected below.
  host->StartRoutine(Nap(journal, "real", 0.49f, true));
  const RoutineHandle stopped = host->StartRoutine(Nap(journal, "stopped", 0.48f, false));
  host->StartRoutine(Nap(journal, "early game", 0.485f, false));
  // Far from due, so it must stay asleep while the others wake.
  host->StartRoutine(Nap(journal, "tomorrow", 1000, false));
  // A copy of a handle names the same routine, so stopping through the copy ends it.
  RoutineHandle copy = stopped;
  host->StopRoutine(copy);
  const std::string frame = "@" + std::to_string(Time::frameCount() + 30);
  // One step short of the due frame; nothing may have woken.
  Step(29);
  EXPECT_TRUE(journal.empty());
  // Runs past the due frame. The tag in each line still proves which frame it was.
  Step(5);
  EXPECT_EQ(Take(journal),
            (Journal{"late game woke" + frame, "real woke" + frame, "early game woke" + frame}));
}

TEST_F(RoutineTest, StoppingManyRoutinesUnwindsThoseStillRunningInTheOrderTheyStarted) {
  // A baseline instead of zero, so the test does not depend on what else may be running in the
  // world.
  const std::size_t othersRunning = game().world().scheduler().RunningCount();
  std::vector<RoutineHandle> handles;
  for (int i = 0; i < 100; ++i)
    handles.push_back(host->StartRoutine(Forever(journal, "r" + std::to_string(i))));
  host->StartRoutine(NoWait(journal));
  // Stops 34 of the hundred, from r0 to r99 in steps of three, which leaves gaps all through the
  // host's routines.
  for (int i = 0; i < 100; i += 3) host->StopRoutine(handles[static_cast<std::size_t>(i)]);
  Step();
  // Drops the lines of the routine that ended at once, of those already stopped, and the ticks, so
  // that only the final unwinding is compared.
  Take(journal);

  host->StopAllRoutines();
  // The expected order is r1, r2, r4, r5 and so on: order of starting, with the gaps closed.
  Journal expected;
  for (int i = 0; i < 100; ++i)
    if (i % 3 != 0) expected.push_back("r" + std::to_string(i) + " unwound");
  EXPECT_EQ(Take(journal), expected);
  // Neither the stopped routines nor the one that ended by itself may still be counted.
  EXPECT_EQ(game().world().scheduler().RunningCount(), othersRunning);
  // The host goes on starting and stopping routines as before.
  RoutineHandle again = host->StartRoutine(Forever(journal, "again"));
  EXPECT_TRUE(again.IsRunning());
  host->StopAllRoutines();
  EXPECT_FALSE(again.IsRunning());
  EXPECT_EQ(Take(journal), Journal{"again unwound"});
}

// Switching off the host does not cut the running code short: "hidden" is still written. The
// routine ends at the wait that follows, so "went on" must not appear.
Routine HideHost(Component& host, Journal& j) {
  host.gameObject().SetActive(false);
  j.push_back("hidden");
  co_await NextFrame();
  j.push_back("went on");
}
// The probe sits in the caller, so its line shows that the awaiting routine ends too when the one
// it awaits inline hides the host.
Routine HideThenWaitAFrame(Component& host, Journal& j) {
  UnwindProbe locals(j, "caller");
  co_await NextFrame();
  co_await HideHost(host, j);
  j.push_back("caller went on");
}
// A condition that holds normally costs no wait at all. With the host off, reaching the co_await
// is enough to end the routine.
Routine HideThenWaitForAHoldingCondition(Component& host, Journal& j) {
  UnwindProbe locals(j, "caller");
  co_await NextFrame();
  host.gameObject().SetActive(false);
  j.push_back("hidden");
  co_await engine::Until([] { return true; });
  j.push_back("caller went on");
}
// The awaited routine is over before the host is hidden, so there is nothing left to wait for; the
// caller must end here all the same.
Routine HideThenAwaitAnEndedRoutine(Component& host, Journal& j) {
  UnwindProbe locals(j, "caller");
  const RoutineHandle ended = host.StartRoutine(NoWait(j));
  co_await NextFrame();
  host.gameObject().SetActive(false);
  j.push_back("hidden");
  co_await ended;
  j.push_back("caller went on");
}
// The hiding is done by a second routine on the same host, so both the one running and the one
// waiting for it have to end.
Routine HideInsideAStartedRoutine(Component& host, Journal& j) {
  UnwindProbe locals(j, "caller");
  co_await NextFrame();
  co_await host.StartRoutine(HideHost(host, j));
  j.push_back("caller went on");
}

TEST_F(RoutineTest, RoutineThatSwitchesOffItsOwnHostEndsAtItsNextWait) {
  const std::pair<const char*, Routine (*)(Component&, Journal&)> cases[] = {
      {"hide in an inline routine", HideThenWaitAFrame},
      {"hide, then a condition that holds", HideThenWaitForAHoldingCondition},
      {"hide, then await an ended routine", HideThenAwaitAnEndedRoutine},
      {"hide in a started routine", HideInsideAStartedRoutine},
  };
  for (const auto& [name, routine] : cases) {
    SCOPED_TRACE(name);
    // Each case leaves its host switched off, and an inactive host starts no routine, so every
    // case needs a new one.
    Host* self = MakeHost(name);
    const RoutineHandle h = self->StartRoutine(routine(*self, journal));
    // Clears the line that the third case writes while starting, so that all four cases can share
    // one expectation.
    Take(journal);
    Step();
    EXPECT_EQ(Take(journal), (Journal{"hidden", "caller unwound"}));
    EXPECT_FALSE(h.IsRunning());
    EXPECT_FALSE(self->gameObject().activeSelf());
    Step(2);
    EXPECT_EQ(Take(journal), Journal{});
  }
}

// The flag picks where it fails: inside StartRoutine, or when it is resumed a frame later. The
// local comes before both throws, so either way leaves an unwind line.
Routine FailsAfterAFrame(Journal& j, bool failAtOnce) {
  UnwindProbe locals(j, "failing");
  if (failAtOnce) throw std::runtime_error("dough torn");
  co_await NextFrame();
  throw std::runtime_error("oven on fire");
}
// The exception does not travel into the awaiting routine: the callee just ends, and the caller
// goes on as after a normal end.
Routine AwaitsAFailingRoutine(Journal& j) {
  co_await FailsAfterAFrame(j, false);
  j.push_back("caller goes on");
}

TEST_F(RoutineTest, FailureInsideARoutineIsLoggedAndEndsOnlyThatRoutine) {
  // The failure happens before StartRoutine returns, yet it does not escape to the test; the
  // caller gets a handle that is no longer running.
  const RoutineHandle atOnce = host->StartRoutine(FailsAfterAFrame(journal, true));
  EXPECT_FALSE(atOnce.IsRunning());
  EXPECT_TRUE(Logged("routine failed: dough torn"));
  EXPECT_EQ(Take(journal), Journal{"failing unwound"});

  const RoutineHandle later = host->StartRoutine(FailsAfterAFrame(journal, false));
  const RoutineHandle caller = host->StartRoutine(AwaitsAFailingRoutine(journal));
  host->StartRoutine(Forever(journal, "neighbour"));
  Step();
  EXPECT_FALSE(later.IsRunning());
  EXPECT_FALSE(caller.IsRunning());
  // The two unwind lines are the routine started directly and the one awaited inline. The
  // neighbour ticks in the same frame, so a failure does not stop the remaining routines from
  // being resumed.
  EXPECT_EQ(Take(journal),
            (Journal{"failing unwound", "failing unwound", "caller goes on", "neighbour tick"}));
  // One error from the immediate failure and two from this frame.
  EXPECT_EQ(ProblemsLogged(engine::LogLevel::Error).size(), 3u);
  Step();
  EXPECT_EQ(Take(journal), Journal{"neighbour tick"});
}

}  // namespace
