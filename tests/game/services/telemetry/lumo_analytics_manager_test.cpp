// Analytics events: typed parameters in the order given, a log line per parameter, and
// a bounded record of what was sent.
#include "game/services/telemetry/lumo_analytics_manager.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/log.hpp"

namespace {

using Lumora::Util::AnalyticsParams;
using Lumora::Util::AnalyticsValue;
using Lumora::Util::LumoAnalyticsManager;

class AnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LumoAnalyticsManager::ClearRecordedEvents();
    logStart_ = engine::Log::Count();
  }
  std::vector<std::string> LinesLogged() const {
    std::vector<std::string> out;
    for (const auto& line : engine::Log::Since(logStart_)) out.push_back(line.text);
    return out;
  }
  std::size_t logStart_ = 0;
};

TEST_F(AnalyticsTest, ValuesKeepTheirKind) {
  enum class Kind { Integer, Floating, String };
  struct Case {
    const char* name;
    AnalyticsValue value;
    Kind kind;
    std::string text;
  };
  const Case cases[] = {
      {"text", std::string("sauce_tomato"), Kind::String, "sauce_tomato"},
      {"int", 3, Kind::Integer, "3"},
      {"negative 8-bit", std::int8_t{-7}, Kind::Integer, "-7"},
      {"unsigned 16-bit", std::uint16_t{65535}, Kind::Integer, "65535"},
      {"64-bit", std::int64_t{-9000000000}, Kind::Integer, "-9000000000"},
      {"float", 0.5f, Kind::Floating, "0.5"},
      {"double", 2.25, Kind::Floating, "2.25"},
      {"decimal, to the nearest whole", Decimal{41.6L}, Kind::Integer, "42"},
      {"yes or no", true, Kind::String, "true"},
      {"a letter", 'x', Kind::String, "x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.value.isInteger(), c.kind == Kind::Integer);
    EXPECT_EQ(c.value.isFloating(), c.kind == Kind::Floating);
    EXPECT_EQ(c.value.isString(), c.kind == Kind::String);
    EXPECT_EQ(c.value.text(), c.text);
  }
  EXPECT_EQ(engine::Log::CountAtLeast(engine::LogLevel::Warning, logStart_), 0u);

  // Too large for a signed 64-bit integer: the largest one, with a warning.
  const AnalyticsValue huge = std::uint64_t{18000000000000000000u};
  EXPECT_TRUE(huge.isInteger());
  EXPECT_EQ(huge.text(), "9223372036854775807");
  EXPECT_EQ(engine::Log::CountAtLeast(engine::LogLevel::Warning, logStart_), 1u);
}

TEST_F(AnalyticsTest, EventsAreLoggedAndRecordedInOrder) {
  LumoAnalyticsManager::SendEventLog("main_enter");
  LumoAnalyticsManager::SendEventLog(
      "game_result", AnalyticsParams{{"Ending", 3}, {"Sauce", "sauce_jam"}, {"Baked", 0.5}});
  EXPECT_EQ(LinesLogged(), (std::vector<std::string>{
                               "analytics event main_enter",
                               "analytics event game_result: Ending = 3",
                               "analytics event game_result: Sauce = sauce_jam",
                               "analytics event game_result: Baked = 0.5",
                           }));
  const auto& events = LumoAnalyticsManager::RecordedEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].key, "main_enter");
  EXPECT_FALSE(events[0].parameters.has_value());
  ASSERT_TRUE(events[1].parameters.has_value());
  const auto& p = *events[1].parameters;
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[0].first, "Ending");
  EXPECT_EQ(p[0].second, AnalyticsValue(3));
  EXPECT_EQ(p[1].first, "Sauce");
  EXPECT_EQ(p[2].second, AnalyticsValue(0.5));
  EXPECT_EQ(events[1].Find("Sauce")->text(), "sauce_jam");
  EXPECT_EQ(events[1].Find("Topping"), nullptr);
}

TEST_F(AnalyticsTest, RecordKeepsOnlyTheNewestEvents) {
  const std::size_t sent = LumoAnalyticsManager::kRecordedLimit + 44;
  for (std::size_t i = 0; i < sent; ++i)
    LumoAnalyticsManager::SendEventLog("tap", AnalyticsParams{{"n", i}});
  const auto& events = LumoAnalyticsManager::RecordedEvents();
  ASSERT_EQ(events.size(), LumoAnalyticsManager::kRecordedLimit);
  EXPECT_EQ(events.front().Find("n")->text(), "44");
  EXPECT_EQ(events.back().Find("n")->text(), std::to_string(sent - 1));
}

}  // namespace
