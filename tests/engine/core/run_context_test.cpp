#include "engine/core/run_context.hpp"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace engine
