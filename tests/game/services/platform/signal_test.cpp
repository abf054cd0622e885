/*
 * Exercises Signal and the ScopedConnection that Connect returns, with listeners that record their
 * calls. Emit runs the connected listeners in order and returns how many it called, and a listener
 * lives only as long as its connection. The harder cases change the set of listeners during an
 * emission or destroy the signal first.
 */
#include "game/services/platform/signal.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

using Lumora::Util::ScopedConnection;
using Lumora::Util::Signal;

TEST(Signal, EveryConnectedListenerHearsEachEmissionInTheOrderItConnected) {
  Signal<int> signal;
  std::vector<int> heard;
  ScopedConnection first = signal.Connect([&](int v) { heard.push_back(v); });
  ScopedConnection second = signal.Connect([&](int v) { heard.push_back(v * 10); });
  EXPECT_EQ(signal.Emit(1), 2u);
  EXPECT_EQ(signal.Emit(2), 2u);
  EXPECT_EQ(heard, (std::vector<int>{1, 10, 2, 20}));
  EXPECT_EQ(signal.listenerCount(), 2u);
}

TEST(Signal, AListenerStopsWithItsConnectionHoweverTheConnectionEnds) {
  Signal<int> signal;
  int heard = 0;
  auto listener = [&](int) { ++heard; };

  { ScopedConnection scoped = signal.Connect(listener); }
  ScopedConnection disconnected = signal.Connect(listener);
  disconnected.Disconnect();
  ScopedConnection overwritten = signal.Connect(listener);
  // Assigning an empty connection ends the one held before, just as Disconnect or leaving the
  // scope does.
  overwritten = ScopedConnection();
  ScopedConnection moved_from = signal.Connect(listener);
  ScopedConnection moved_to = std::move(moved_from);

  // Of the four connections made, only the moved one is left. Moving hands the listener over
  // without ending it or doubling it.
  EXPECT_EQ(signal.Emit(0), 1u);
  EXPECT_EQ(heard, 1);
  EXPECT_FALSE(disconnected.connected());
  EXPECT_FALSE(overwritten.connected());
  EXPECT_TRUE(moved_to.connected());
  EXPECT_EQ(signal.listenerCount(), 1u);
}

TEST(Signal, AListenerDisconnectedDuringAnEmissionIsNotCalledByIt) {
  Signal<> signal;
  std::vector<int> heard;
  // Declared ahead of the first listener, which captures it by reference, but connected after it
  // so that its turn would come later.
  ScopedConnection second;
  ScopedConnection first = signal.Connect([&] {
    heard.push_back(1);
    second.Disconnect();
  });
  second = signal.Connect([&] { heard.push_back(2); });
  // The skipped listener is missing from the returned count too.
  EXPECT_EQ(signal.Emit(), 1u);
  EXPECT_EQ(heard, std::vector<int>{1});
}

TEST(Signal, AListenerConnectedDuringAnEmissionWaitsForTheNextOne) {
  Signal<> signal;
  int late_calls = 0;
  std::optional<ScopedConnection> late;
  ScopedConnection first = signal.Connect([&] {
    // The check connects the late listener once only; without it the second emission would add
    // another.
    if (!late) late = signal.Connect([&] { ++late_calls; });
  });
  EXPECT_EQ(signal.Emit(), 1u);
  EXPECT_EQ(late_calls, 0);
  EXPECT_EQ(signal.Emit(), 2u);
  EXPECT_EQ(late_calls, 1);
}

TEST(Signal, AConnectionOutlivingItsSignalEndsHarmlessly) {
  ScopedConnection connection;
  {
    auto signal = std::make_unique<Signal<int>>();
    connection = signal->Connect([](int) {});
    EXPECT_TRUE(connection.connected());
  }
  EXPECT_FALSE(connection.connected());
  // Disconnecting after the signal is gone must do nothing, as must the destructor that follows.
  connection.Disconnect();
}

}  // namespace
