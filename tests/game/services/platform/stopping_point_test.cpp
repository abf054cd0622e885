// What an activity does next at a stopping point: at once without a break, after the
// break when one holds the play, in the order the activities stopped, and only once.
#include "game/services/platform/stopping_point.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/run_context.hpp"

namespace {

using Lumora::Util::StoppingPoint;

TEST(StoppingPoint, WhatComesNextWaitsForTheLastHoldAndRunsOnceInOrder) {
  engine::RunScope run;
  std::vector<std::string> done;
  // The listener (the play-time limit) begins a break at the first stop it hears.
  const auto listening = StoppingPoint::Listen([](std::string_view where) {
    if (where == "kitchen step" && !StoppingPoint::IsHeld()) StoppingPoint::Hold();
  });
  StoppingPoint::Reached("puzzle level", [&] { done.push_back("next level"); });
  EXPECT_EQ(done, std::vector<std::string>{"next level"}) << "no break: at once";

  StoppingPoint::Reached("kitchen step", [&] {
    done.push_back("dough");
    // Going on, the activity stops again at once: no break holds it now.
    StoppingPoint::Reached("album", [&] { done.push_back("menu"); });
  });
  StoppingPoint::Reached("runner life", [&] { done.push_back("next life"); });
  StoppingPoint::Hold();  // a second hold inside the break (its gate, say)
  StoppingPoint::Release();
  EXPECT_EQ(done.size(), 1u) << "went on while the break was still shown";
  StoppingPoint::Release();
  EXPECT_EQ(done, (std::vector<std::string>{"next level", "dough", "menu", "next life"}));
  EXPECT_FALSE(StoppingPoint::IsHeld());

  // A release without a hold changes nothing and runs nothing twice.
  StoppingPoint::Release();
  EXPECT_EQ(done.size(), 4u);
  EXPECT_FALSE(StoppingPoint::IsHeld());
}

}  // namespace
