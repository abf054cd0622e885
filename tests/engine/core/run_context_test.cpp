#include "engine/core/run_context.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

struct Counter {
  int value = 0;
};

// Records its teardown in a journal that outlives the run.
struct Journaled {
  std::vector<std::string>* journal = nullptr;
  std::string name;
  ~Journaled() {
    if (journal) journal->push_back(name);
  }
};
struct First : Journaled {};
struct Second : Journaled {};

// Reads another state while it is destroyed.
struct ReadsCounterAtTeardown {
  int* seen = nullptr;
  ~ReadsCounterAtTeardown() {
    if (seen) *seen = RunState<Counter>().value;
  }
};

TEST(RunContextTest, AStateIsMadeOnceAndKeptForTheRun) {
  RunScope run;
  RunState<Counter>().value = 7;
  EXPECT_EQ(RunState<Counter>().value, 7);
  EXPECT_EQ(&RunState<Counter>(), run.context().Find<Counter>());
  EXPECT_EQ(run.context().size(), 1u);
}

TEST(RunContextTest, ANewRunSeesNothingOfTheRunBefore) {
  {
    RunScope first;
    RunState<Counter>().value = 3;
  }
  RunScope second;
  EXPECT_EQ(second.context().Find<Counter>(), nullptr);
  EXPECT_EQ(RunState<Counter>().value, 0);
}

TEST(RunContextTest, AnInnerRunHidesTheOuterOneUntilItEnds) {
  RunScope outer;
  RunState<Counter>().value = 1;
  {
    RunScope inner;
    EXPECT_EQ(RunState<Counter>().value, 0);
    RunState<Counter>().value = 2;
  }
  EXPECT_EQ(RunState<Counter>().value, 1);
}

TEST(RunContextTest, StatesAreDestroyedLastMadeFirst) {
  std::vector<std::string> journal;
  {
    RunScope run;
    RunState<First>().name = "first";
    RunState<First>().journal = &journal;
    RunState<Second>().name = "second";
    RunState<Second>().journal = &journal;
  }
  EXPECT_EQ(journal, (std::vector<std::string>{"second", "first"}));
}

TEST(RunContextTest, ADestructorReadingAStateAlreadyGoneSeesAFreshOne) {
  int seen = -1;
  {
    RunScope run;
    RunState<ReadsCounterAtTeardown>().seen = &seen;
    RunState<Counter>().value = 5;  // made after, so destroyed before the reader
  }
  EXPECT_EQ(seen, 0);
}

// Reads the run it is destroyed in.
struct ReadsCounterOfItsRun {
  int* seen = nullptr;
  ~ReadsCounterOfItsRun() {
    if (seen) *seen = RunState<Counter>().value;
  }
};

// A host replaced by a newer one before it was destroyed: the older run ends first. Its
// states still see their own run as they go, the newer run stays current, and once that
// ends too the run outside both is current again, never the freed one.
TEST(RunContextTest, ARunEndingBeforeTheRunOpenedInsideItLeavesTheChainWhole) {
  RunScope outside;
  RunState<Counter>().value = 1;
  int seenByOlder = -1;
  auto older = std::make_unique<RunScope>();
  RunState<Counter>().value = 2;
  RunState<ReadsCounterOfItsRun>().seen = &seenByOlder;
  auto newer = std::make_unique<RunScope>();
  RunState<Counter>().value = 3;
  older.reset();
  EXPECT_EQ(seenByOlder, 2);
  EXPECT_EQ(RunState<Counter>().value, 3);
  newer.reset();
  EXPECT_EQ(&RunContext::Current(), &outside.context());
  EXPECT_EQ(RunState<Counter>().value, 1);
}

}  // namespace
}  // namespace engine
