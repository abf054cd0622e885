/*
 * Checks the text form of the failed-event file in both directions: events are written to an
 * indented JSON layout, and that text is parsed back into events. Parsing has two levels of
 * failure. A text that is not the expected document is refused whole with an error and no events,
 * while a bad entry inside a good document is reported in a separate list and its neighbours
 * survive. Those rejected entries can be written out again in the same layout.
 */
#include "game/services/telemetry/failed_event_file.hpp"

#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <nlohmann/json.hpp>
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
  // The layout is compared byte for byte, so indentation, key order and the explicit null for an
  // absent payload are all part of the format.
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
  // any_cast needs the exact stored type and throws on another, so this also checks that whole
  // numbers come back as 64-bit integers.
  EXPECT_EQ(std::any_cast<std::int64_t>((*read.events[0].data)[1].second.value()), 500);
  EXPECT_FALSE(read.events[1].data.has_value());
  // Writing what was read gives the same text, so repeated load and save rounds do not change the
  // file.
  EXPECT_EQ(FailedEventFileText(read.events), text);
}

// The second entry has no "data" key at all, where the layout test has a null; both read as no
// payload. In the first, 95 must stay an integer and 0.5 a double.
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

// An empty or whitespace-only file counts as an empty list and not as an error.
TEST(FailedEventFile, BlankTextHoldsNoEvents) {
  for (const char* text : {"", "  \n\t "}) {
    const auto read = ParseFailedEventFile(text);
    EXPECT_TRUE(read.ok()) << "[" << text << "] " << read.error;
    EXPECT_TRUE(read.events.empty());
  }
}

// Each text fails as a whole document. The byte 0xff never occurs in valid UTF-8, and 1e400 is
// beyond the largest double, about 1.8e308, so both are rejected while parsing, before any entry
// is looked at.
TEST(FailedEventFile, RefusesTextsThatAreNotTheFile) {
  const struct {
    const char* text;
    const char* why;
  } cases[] = {
      {"{\"failed_event\":[{\"name\":\"a\",\"time\":\"t\",\"da", "not JSON"},
      {"[]", "not a JSON object"},
      {"{\"events\":[]}", "no \"failed_event\""},
      {"{\"failed_event\":{}}", "no \"failed_event\""},
      {"{\"failed_event\":[{\"name\":\"\xff\",\"time\":\"t\"}]}", "not JSON"},
      {"{\"failed_event\":[{\"name\":\"a\",\"time\":\"t\",\"data\":{\"n\":1e400}}]}", "not JSON"},
  };
  for (const auto& c : cases) {
    const auto read = ParseFailedEventFile(c.text);
    EXPECT_FALSE(read.ok()) << c.text;
    // Only a fragment of the message is fixed, which leaves the rest of its wording free.
    EXPECT_NE(read.error.find(c.why), std::string::npos) << c.text << " -> " << read.error;
    EXPECT_TRUE(read.events.empty()) << c.text;
  }
}

// The payload is 100000 arrays inside each other. A reader that used a stack frame per level could
// overflow the stack and end the test process, so reaching the checks is part of the result.
TEST(FailedEventFile, DeepNestingIsRefusedWithoutRecursingIntoIt) {
  const std::string deep =
      "{\"failed_event\":[{\"name\":\"a\",\"time\":\"t\",\"data\":" + std::string(100000, '[') +
      std::string(100000, ']') + "}]}";
  const auto read = ParseFailedEventFile(deep);
  EXPECT_FALSE(read.ok());
  EXPECT_TRUE(read.events.empty());
}

TEST(FailedEventFile, AnEntryThatIsNotAnEventCostsOnlyItself) {
  // The first three cases lack a usable entry, name or time. The rest have a payload of the wrong
  // shape or a value under "k" that is an object or a boolean, neither of which is an accepted
  // parameter kind.
  const struct {
    const char* entry;
    const char* why;
  } cases[] = {
      {"3", "not an object"},
      {"{\"time\":\"t\"}", "no \"name\""},
      {"{\"name\":\"a\",\"time\":7}", "no \"time\""},
      {"{\"name\":\"a\",\"time\":\"t\",\"data\":[1]}", "neither"},
      {"{\"name\":\"a\",\"time\":\"t\",\"data\":{\"k\":{}}}", "\"k\""},
      {"{\"name\":\"a\",\"time\":\"t\",\"data\":{\"k\":true}}", "\"k\""},
  };
  for (const auto& c : cases) {
    // The bad entry sits between two good ones, so its zero-based index must be 1 and a reader
    // that stopped at it would lose "after".
    const std::string text = std::string(R"({"failed_event":[{"name":"before","time":"t1"},)") +
                             c.entry + R"(,{"name":"after","time":"t2","data":{"n":2}}]})";
    const auto read = ParseFailedEventFile(text);
    ASSERT_TRUE(read.ok()) << text << " -> " << read.error;
    ASSERT_EQ(read.events.size(), 2U) << text;
    EXPECT_EQ(read.events[0].name, "before");
    EXPECT_EQ(read.events[1].name, "after");
    ASSERT_EQ(read.unreadable.size(), 1U) << text;
    EXPECT_EQ(read.unreadable[0].index, 1U);
    EXPECT_NE(read.unreadable[0].reason.find(c.why), std::string::npos)
        << text << " -> " << read.unreadable[0].reason;

    // What is set aside is a file of the same layout holding just that entry.
    const auto aside = ParseFailedEventFile(UnreadableFailedEventsText(read.unreadable));
    ASSERT_TRUE(aside.ok()) << aside.error;
    EXPECT_TRUE(aside.events.empty());
    ASSERT_EQ(aside.unreadable.size(), 1U);
    // Compared as parsed values, since the kept text may differ from the original in whitespace.
    EXPECT_EQ(nlohmann::json::parse(aside.unreadable[0].text), nlohmann::json::parse(c.entry));
  }
}

TEST(FailedEventFile, TheFileMadeOfEntryTextsIsTheFileWrittenWhole) {
  EXPECT_EQ(FailedEventFileText({}), "{\n  \"failed_event\": []\n}");
  const LumoEventLog one("tts", "2026-12-23 09:00:01", AnalyticsParams{{"stime", 95}});
  const std::vector<std::string> entries = {FailedEventEntryText(one), FailedEventEntryText(one)};
  // Joining entry texts made one at a time must equal writing the events in one go, so entry texts
  // can be kept and reused.
  EXPECT_EQ(FailedEventFileTextOfEntries(entries), FailedEventFileText({one, one}));
  // ordered_json keeps keys as they were read, where plain json would sort "data" before "name".
  // Parsing and dumping with two spaces therefore shows that the layout matches the library's own.
  EXPECT_EQ(nlohmann::ordered_json::parse(FailedEventFileText({one, one})).dump(2),
            FailedEventFileText({one, one}));
}

}  // namespace
}  // namespace Lumora::Util
