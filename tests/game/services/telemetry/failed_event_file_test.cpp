#include "game/services/telemetry/failed_event_file.hpp"

#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <string>

namespace Lumora::Util {
namespace {

TEST(FailedEventFile, WritesTheIndentedLayoutAndReadsItBack) {
  const std::vector<LumoEventLog> events = {
      LumoEventLog("patcher_error", "2026-12-23 09:00:01",
                   AnalyticsParams{{"msg", "first_connection_failed"}, {"code", 500}}),
      LumoEventLog("ubid", "2026-12-23 09:00:02", std::nullopt),
  };
  const std::string text = FailedEventFileText(events);
  EXPECT_EQ(text, R"({
  "failed_event": [
    {
      "name": "patcher_error",
      "time": "2026-12-23 09:00:01",
      "data": {
        "msg": "first_connection_failed",
        "code": 500
      }
    },
    {
      "name": "ubid",
      "time": "2026-12-23 09:00:02",
      "data": null
    }
  ]
})");

  const auto read = ParseFailedEventFile(text);
  ASSERT_TRUE(read.ok()) << read.error;
  ASSERT_EQ(read.events.size(), 2U);
  EXPECT_EQ(read.events[0].name, "patcher_error");
  EXPECT_EQ(read.events[0].time, "2026-12-23 09:00:01");
  ASSERT_TRUE(read.events[0].data.has_value());
  ASSERT_EQ(read.events[0].data->size(), 2U);
  EXPECT_EQ((*read.events[0].data)[0].first, "msg");
  EXPECT_EQ((*read.events[0].data)[0].second.text(), "first_connection_failed");
  EXPECT_EQ((*read.events[0].data)[1].first, "code");
  EXPECT_EQ(std::any_cast<std::int64_t>((*read.events[0].data)[1].second.value()), 500);
  EXPECT_FALSE(read.events[1].data.has_value());
  EXPECT_EQ(FailedEventFileText(read.events), text);
}

TEST(FailedEventFile, KeepsPayloadValueKindsAndAcceptsAMissingPayload) {
  const auto read = ParseFailedEventFile(
      R"({"failed_event":[{"name":"tts","time":"t","data":{"stime":95,"ratio":0.5,"s":"x"}},)"
      R"({"name":"ubid","time":"t"}]})");
  ASSERT_TRUE(read.ok()) << read.error;
  ASSERT_EQ(read.events.size(), 2U);
  const AnalyticsParams& data = *read.events[0].data;
  EXPECT_EQ(std::any_cast<std::int64_t>(data[0].second.value()), 95);
  EXPECT_DOUBLE_EQ(std::any_cast<double>(data[1].second.value()), 0.5);
  EXPECT_EQ(std::any_cast<std::string>(data[2].second.value()), "x");
  EXPECT_FALSE(read.events[1].data.has_value());
}

TEST(FailedEventFile, BlankTextHoldsNoEvents) {
  for (const char* text : {"", "  \n\t "}) {
    const auto read = ParseFailedEventFile(text);
    EXPECT_TRUE(read.ok()) << "[" << text << "] " << read.error;
    EXPECT_TRUE(read.events.empty());
  }
}

TEST(FailedEventFile, RefusesTextsThatAreNotTheFile) {
  const struct {
    const char* text;
    const char* why;
  } cases[] = {
      {"{\"failed_event\":[{\"name\":\"a\",\"time\":\"t\",\"da", "not JSON"},
      {"[]", "not a JSON object"},
      {"{\"events\":[]}", "no \"failed_event\""},
      {"{\"failed_event\":{}}", "no \"failed_event\""},
      {"{\"failed_event\":[3]}", "not an object"},
      {"{\"failed_event\":[{\"time\":\"t\"}]}", "no \"name\""},
      {"{\"failed_event\":[{\"name\":\"a\",\"time\":7}]}", "no \"time\""},
      {"{\"failed_event\":[{\"name\":\"a\",\"time\":\"t\",\"data\":[1]}]}", "neither"},
      {"{\"failed_event\":[{\"name\":\"a\",\"time\":\"t\",\"data\":{\"k\":{}}}]}", "\"k\""},
      {"{\"failed_event\":[{\"name\":\"a\",\"time\":\"t\",\"data\":{\"k\":true}}]}", "\"k\""},
      {"{\"failed_event\":[{\"name\":\"\xff\",\"time\":\"t\"}]}", "not JSON"},
  };
  for (const auto& c : cases) {
    const auto read = ParseFailedEventFile(c.text);
    EXPECT_FALSE(read.ok()) << c.text;
    EXPECT_NE(read.error.find(c.why), std::string::npos) << c.text << " -> " << read.error;
    EXPECT_TRUE(read.events.empty()) << c.text;
  }
}

}  // namespace
}  // namespace Lumora::Util
