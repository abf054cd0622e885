// The analytics manager: parameter types from the values' runtime types, events passed on
// in order with a log line per parameter, and the start-up check that enables collection.
#include "game/services/telemetry/lumo_analytics_manager.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/run_context.hpp"
#include "engine/platform/platform.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

using namespace std::chrono_literals;
using engine::Log;
using Lumora::Util::AnalyticsApp;
using Lumora::Util::AnalyticsClient;
using Lumora::Util::AnalyticsParameter;
using Lumora::Util::AnalyticsParams;
using Lumora::Util::AnalyticsValue;
using Lumora::Util::DependencyStatus;
using Lumora::Util::EventValue;
using Lumora::Util::JsonLinesAnalyticsClient;
using Lumora::Util::LumoAnalyticsManager;

// `start` is a log count taken earlier, so the result begins with the first line logged after it.
std::vector<std::string> LinesLoggedSince(std::size_t start) {
  std::vector<std::string> out;
  for (const auto& line : Log::Since(start)) out.push_back(line.text);
  return out;
}

// The game's own client on a fresh data folder, started as at launch.
class AnalyticsManagerTest : public ::testing::Test {
 protected:
  // The data folder is switched before the client starts. The log position is taken last, so that
  // the lines of the start stay out of the exact comparisons in the tests. If the start does not
  // complete, the ASSERT ends SetUp and the test body is skipped, while TearDown still runs.
  void SetUp() override {
    previousFolder_ = engine::Platform::dataFolder();
    engine::Platform::SetDataFolder(data_.path());
    LumoAnalyticsManager::UseClient(&client_);
    LumoAnalyticsManager::InitRuntime();
    ASSERT_TRUE(LumoAnalyticsManager::WaitUntilStarted(10s));
    logStart_ = Log::Count();
  }
  // The manager was given a bare pointer to a member of this fixture, so it has to let go of it
  // before the fixture is destroyed.
  void TearDown() override {
    LumoAnalyticsManager::UseClient(nullptr);
    engine::Platform::SetDataFolder(previousFolder_);
  }

  testing_support::TempFolder data_;
  JsonLinesAnalyticsClient client_;
  std::filesystem::path previousFolder_;
  std::size_t logStart_ = 0;
};

TEST_F(AnalyticsManagerTest, ParameterTypeFollowsTheValuesRuntimeType) {
  // The value is set to 2 so that the expected text "2" shows the number being used and not the
  // enumerator's name.
  enum class Color { Red = 2 };
  struct Case {
    const char* name;
    EventValue value;
    AnalyticsValue expected;
  };
  // Whole numbers up to 64 bits become integers, while a truth value and a character become text,
  // not 1 or a character code. Decimals are rounded: 41.6 gives 42, and 2.5, midway between 2 and
  // 3, gives the even 2. Where std::int64_t is long, as on 64-bit Linux, long long is a separate
  // type, which is how -9000000000 can be an integer and 5LL a text.
  const Case cases[] = {
      {"text", std::string("sauce_tomato"), AnalyticsValue::Text("sauce_tomato")},
      {"text literal", "sauce_jam", AnalyticsValue::Text("sauce_jam")},
      {"int", 3, AnalyticsValue::Integer(3)},
      {"negative 8-bit", std::int8_t{-7}, AnalyticsValue::Integer(-7)},
      {"unsigned 8-bit", std::uint8_t{200}, AnalyticsValue::Integer(200)},
      {"16-bit", std::int16_t{-300}, AnalyticsValue::Integer(-300)},
      {"unsigned 16-bit", std::uint16_t{65535}, AnalyticsValue::Integer(65535)},
      {"unsigned 32-bit", std::uint32_t{4000000000u}, AnalyticsValue::Integer(4000000000)},
      {"64-bit", std::int64_t{-9000000000}, AnalyticsValue::Integer(-9000000000)},
      {"unsigned 64-bit", std::uint64_t{9000000000}, AnalyticsValue::Integer(9000000000)},
      {"decimal, to the nearest whole", Decimal{41.6L}, AnalyticsValue::Integer(42)},
      {"decimal half, to even", Decimal{2.5L}, AnalyticsValue::Integer(2)},
      {"float", 0.5f, AnalyticsValue::Floating(0.5)},
      {"double", 2.25, AnalyticsValue::Floating(2.25)},
      {"yes or no", true, AnalyticsValue::Text("true")},
      {"a letter", 'x', AnalyticsValue::Text("x")},
      // Not one of the type tests' whole-number types: its text.
      {"long long", 5LL, AnalyticsValue::Text("5")},
      {"enumeration", Color::Red, AnalyticsValue::Text("2")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LumoAnalyticsManager::TypedValue(c.value), c.expected);
  }
  // Checked before the oversized values below, so that it speaks for the table alone: none of its
  // values may warn.
  EXPECT_EQ(Log::CountAtLeast(engine::LogLevel::Warning, logStart_), 0u);

  // Too large for a signed 64-bit integer: the largest one, with a warning.
  EXPECT_EQ(LumoAnalyticsManager::TypedValue(std::uint64_t{18000000000000000000u}),
            AnalyticsValue::Integer(INT64_MAX));
  // Far beyond the 64-bit range, so it is limited in the same way as the unsigned value above,
  // whose 18 million million million is about twice INT64_MAX.
  EXPECT_EQ(LumoAnalyticsManager::TypedValue(Decimal{1e30L}), AnalyticsValue::Integer(INT64_MAX));
  // One warning for each of the two limited values, counted from the start of the test.
  EXPECT_EQ(Log::CountAtLeast(engine::LogLevel::Warning, logStart_), 2u);
}

TEST_F(AnalyticsManagerTest, EventsReachTheClientInOrderWithALogLinePerParameter) {
  LumoAnalyticsManager::SendEventLog("main_enter");
  LumoAnalyticsManager::SendEventLog(
      "game_result", AnalyticsParams{{"Ending", 3}, {"Sauce", "sauce_jam"}, {"Baked", 0.5f}});
  LumoAnalyticsManager::SendEventLog("language_tap", AnalyticsParams{});
  // An event without a parameter map gets one line of its own, and one with three parameters gets
  // three lines. "language_tap", sent with an empty map, gets none, though the client still
  // receives it as the third event.
  EXPECT_EQ(LinesLoggedSince(logStart_), (std::vector<std::string>{
                                             "analytics event main_enter",
                                             "analytics event game_result: Ending = 3",
                                             "analytics event game_result: Sauce = sauce_jam",
                                             "analytics event game_result: Baked = 0.5",
                                         }));
  const auto& events = client_.RecordedEvents();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].key, "main_enter");
  EXPECT_FALSE(events[0].parameters.has_value());
  EXPECT_EQ(events[1].parameters, (std::vector<AnalyticsParameter>{
                                      {"Ending", AnalyticsValue::Integer(3)},
                                      {"Sauce", AnalyticsValue::Text("sauce_jam")},
                                      {"Baked", AnalyticsValue::Floating(0.5)},
                                  }));
  EXPECT_EQ(events[1].Find("Sauce")->text(), "sauce_jam");
  // Find gives a pointer, and null for a name the event does not carry, so a caller must check it
  // before use.
  EXPECT_EQ(events[1].Find("Topping"), nullptr);
  // An empty map is an event with an empty parameter list, not one without.
  ASSERT_TRUE(events[2].parameters.has_value());
  EXPECT_TRUE(events[2].parameters->empty());
}

TEST_F(AnalyticsManagerTest, RecordKeepsOnlyTheNewestEvents) {
  // Goes 44 past the limit: n runs from 0, the events 0 to 43 fall out, and the oldest one left
  // carries 44.
  const std::size_t sent = JsonLinesAnalyticsClient::kRecordedLimit + 44;
  for (std::size_t i = 0; i < sent; ++i)
    LumoAnalyticsManager::SendEventLog("tap", AnalyticsParams{{"n", i}});
  const auto& events = client_.RecordedEvents();
  ASSERT_EQ(events.size(), JsonLinesAnalyticsClient::kRecordedLimit);
  EXPECT_EQ(*events.front().Find("n"), AnalyticsValue::Integer(44));
  // The last index sent is sent - 1, which shows that the newest events are the ones kept.
  EXPECT_EQ(*events.back().Find("n"), AnalyticsValue::Integer(static_cast<std::int64_t>(sent - 1)));
}

// A client whose dependency check completes, on its own thread, when the test says so.
class GatedClient final : public AnalyticsClient {
 public:
  // A worker still waiting at the gate would make join wait for ever, so an unreleased gate is
  // opened first. The flag prevents a second release, because setting a promise twice throws.
  ~GatedClient() override {
    if (!released_) Release(DependencyStatus::UnavailableOther);
    if (worker_.joinable()) worker_.join();
  }
  // Returns at once; `done` runs later, on the worker, when Release supplies the status. One
  // client serves one check: a second call would assign to a thread that is still joinable, which
  // ends the process, and the promise gives out its future just once.
  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override {
    ++checks;
    worker_ = std::thread([this, done = std::move(done)] { done(gate_.get_future().get()); });
  }
  // May be called before the worker has reached the gate, since the promise keeps the value until
  // it is asked for. It may be called once per client.
  void Release(DependencyStatus status) {
    released_ = true;
    gate_.set_value(status);
  }
  // Waits until the check's completion has run on the worker.
  void JoinWorker() {
    // After a join the thread is no longer joinable, so the destructor does not join a second
    // time.
    if (worker_.joinable()) worker_.join();
  }
  AnalyticsApp* DefaultInstance() override { return &app; }
  // Keeps the calling thread's id, so that a test can tell the main thread from the worker.
  void SetAnalyticsCollectionEnabled(bool enabled) override {
    collecting = enabled;
    enabledOn = std::this_thread::get_id();
  }
  void LogEvent(const std::string& name) override { logged.push_back(name); }
  // Drops the parameters: both overloads feed one list, which is there to show which events
  // arrived and in what order.
  void LogEvent(const std::string& name, std::span<const AnalyticsParameter>) override {
    logged.push_back(name);
  }

  AnalyticsApp app{"gated"};
  int checks = 0;
  std::atomic<bool> collecting{false};
  std::thread::id enabledOn;
  std::vector<std::string> logged;

 private:
  std::promise<DependencyStatus> gate_;
  bool released_ = false;
  std::thread worker_;
};

// Unlike the fixture above, this one attaches the client without starting it. Each test calls
// InitRuntime itself and chooses when the check completes.
class AnalyticsStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LumoAnalyticsManager::UseClient(&client_);
    logStart_ = Log::Count();
  }
  // Detaches the client while it still exists; its destructor runs later and may still have a
  // worker to release.
  void TearDown() override { LumoAnalyticsManager::UseClient(nullptr); }

  GatedClient client_;
  std::size_t logStart_ = 0;
};

TEST_F(AnalyticsStartTest, AvailableDependenciesKeepTheInstanceAndEnableCollectionOnTheMainThread) {
  LumoAnalyticsManager::InitRuntime();
  LumoAnalyticsManager::InitRuntime();  // once per run: no second check
  EXPECT_EQ(client_.checks, 1);
  // A wait of zero asks for the present state without blocking, and the gate is still shut.
  EXPECT_FALSE(LumoAnalyticsManager::WaitUntilStarted(0ms));
  EXPECT_EQ(LumoAnalyticsManager::analyticsApp(), nullptr);
  EXPECT_FALSE(client_.collecting);

  client_.Release(DependencyStatus::Available);
  // After the join the completion has certainly run, so the next check does not depend on the
  // timing of the threads.
  client_.JoinWorker();
  // The worker only handed the outcome over: nothing is kept or enabled until the main
  // thread asks.
  EXPECT_FALSE(client_.collecting);
  // This call from the main thread is what takes up the waiting outcome: it stores the instance
  // and enables collection. The two checks after it therefore have to stay below it.
  EXPECT_EQ(LumoAnalyticsManager::analyticsApp(), &client_.app);
  EXPECT_TRUE(client_.collecting);
  EXPECT_EQ(client_.enabledOn, std::this_thread::get_id());
  EXPECT_TRUE(LumoAnalyticsManager::WaitUntilStarted(0ms));
  EXPECT_EQ(LinesLoggedSince(logStart_).front(),
            "LumoAnalyticsManager: starting the analytics client");
  EXPECT_EQ(Log::CountAtLeast(engine::LogLevel::Warning, logStart_), 0u);
}

TEST_F(AnalyticsStartTest, UnavailableDependenciesAreLoggedAndEventsStillReachTheClient) {
  LumoAnalyticsManager::InitRuntime();
  // Sent while the check is still open, to show that events are passed on without waiting for its
  // outcome.
  LumoAnalyticsManager::SendEventLog("main_first_enter", AnalyticsParams{{"appOpen", 1}});
  client_.Release(DependencyStatus::UnavailablePermission);
  // True means that the check has ended, not that it went well; the failure shows in the null
  // instance and the error line.
  ASSERT_TRUE(LumoAnalyticsManager::WaitUntilStarted(10s));
  LumoAnalyticsManager::SendEventLog("main_enter");

  EXPECT_EQ(LumoAnalyticsManager::analyticsApp(), nullptr);
  EXPECT_FALSE(client_.collecting);
  EXPECT_EQ(client_.logged, (std::vector<std::string>{"main_first_enter", "main_enter"}));
  const auto errors = Log::Since(logStart_);
  EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [](const engine::LogLine& line) {
    return line.level == engine::LogLevel::Error &&
           line.text ==
               "LumoAnalyticsManager: analytics dependencies are not available: "
               "UnavailablePermission";
  }));
}

// The check belongs to `first`, which is no longer the manager's client when its outcome arrives.
TEST_F(AnalyticsStartTest, ACheckCompletingAfterItsClientWasReplacedChangesNothing) {
  auto first = std::make_unique<GatedClient>();
  LumoAnalyticsManager::UseClient(first.get());
  LumoAnalyticsManager::InitRuntime();
  LumoAnalyticsManager::UseClient(&client_);
  first->Release(DependencyStatus::Available);
  first.reset();  // waits for its worker, so the completion has run
  // The late status was Available, so a null instance shows that the outcome was discarded and not
  // that it was a bad one.
  EXPECT_EQ(LumoAnalyticsManager::analyticsApp(), nullptr);
  // No InitRuntime followed the change of client, so the new client has had no check of its own.
  EXPECT_FALSE(LumoAnalyticsManager::WaitUntilStarted(0ms));
}

}  // namespace

namespace {

// The run that started a check may be gone when the check completes: the worker then
// touches nothing of any run, and the run after it starts unstarted.
TEST(AnalyticsRunTest, ACheckCompletingAfterItsRunEndedTouchesNoRun) {
  // Declared outside the run so that it outlives it: its worker is still waiting at the gate when
  // the run ends.
  GatedClient client;
  {
    engine::RunScope run;
    LumoAnalyticsManager::UseClient(&client);
    LumoAnalyticsManager::InitRuntime();
  }
  client.Release(DependencyStatus::Available);
  client.JoinWorker();
  // Asks the outer run, in which no check was started; a null instance and an unstarted state show
  // that the outcome did not land there.
  EXPECT_EQ(LumoAnalyticsManager::analyticsApp(), nullptr);
  EXPECT_FALSE(LumoAnalyticsManager::WaitUntilStarted(0ms));
  EXPECT_FALSE(client.collecting);
}

}  // namespace
