// The game's analytics client: one JSON line per collected event in the data folder's
// event file, nothing collected before collection is enabled, write failures logged and
// the lines written once the file can be written again, and the dependency check.
#include "game/services/telemetry/json_lines_analytics_client.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/platform/platform.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

using namespace std::chrono_literals;
using engine::Log;
using Lumora::Util::AnalyticsEvent;
using Lumora::Util::AnalyticsParameter;
using Lumora::Util::AnalyticsValue;
using Lumora::Util::DependencyStatus;
using Lumora::Util::JsonLinesAnalyticsClient;

// A last line without a newline is returned too, and a missing file gives an empty list.
std::vector<std::string> FileLines(const std::filesystem::path& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Throws when the line is not JSON or has no "event" text, which fails the calling test.
std::string EventOfLine(const std::string& line) {
  return nlohmann::json::parse(line).at("event").get<std::string>();
}

// Gives each test its own data folder and a client that is already collecting. The data folder is
// a process-wide setting, so the previous one is remembered before the change and put back
// afterwards.
class AnalyticsClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousFolder_ = engine::Platform::dataFolder();
    UseFolder(data_.path());
    client_.SetAnalyticsCollectionEnabled(true);
    // Taken last, so log lines from the set-up itself are not counted by the tests.
    logStart_ = Log::Count();
  }
  void TearDown() override { engine::Platform::SetDataFolder(previousFolder_); }

  void UseFolder(const std::filesystem::path& folder) { engine::Platform::SetDataFolder(folder); }
  // Stays in the test's own folder even while a test points the platform at another one.
  std::filesystem::path EventFile() const {
    return JsonLinesAnalyticsClient::EventFile(data_.path());
  }
  std::size_t ErrorsLogged() const { return Log::CountAtLeast(engine::LogLevel::Error, logStart_); }

  testing_support::TempFolder data_;
  JsonLinesAnalyticsClient client_;
  std::filesystem::path previousFolder_;
  std::size_t logStart_ = 0;
};

TEST(AnalyticsJsonLine, HoldsTheTimeTheKeyAndEachTypedParameter) {
  // Second 7 plus 123 milliseconds in ticks gives the "09:00:07.123Z" expected in each line.
  const auto at = engine::DateTime::FromParts(2024, 3, 5, 9, 0, 7, engine::DateTimeKind::Utc)
                      ->AddTicks(123 * engine::DateTime::kTicksPerMillisecond);
  struct Case {
    const char* name;
    AnalyticsEvent event;
    std::string line;
  };
  // Absent parameters leave the key out, while an empty list is written as []. The double 3.0
  // keeps its decimal point. In the last case the real newline in the value becomes a backslash
  // and an n, because a raw one would split the record in two; the Korean text is written
  // unescaped.
  const Case cases[] = {
      {"no parameters",
       {"main_enter", std::nullopt},
       R"({"time":"2024-03-05T09:00:07.123Z","event":"main_enter"})"},
      {"empty parameters",
       {"main_enter", std::vector<AnalyticsParameter>{}},
       R"({"time":"2024-03-05T09:00:07.123Z","event":"main_enter","parameters":[]})"},
      {"one of each type, in order",
       {"game_result",
        std::vector<AnalyticsParameter>{{"Ending", AnalyticsValue::Integer(-3)},
                                        {"Baked", AnalyticsValue::Floating(3.0)},
                                        {"Sauce", AnalyticsValue::Text("sauce_jam")}}},
       R"({"time":"2024-03-05T09:00:07.123Z","event":"game_result","parameters":[)"
       R"({"name":"Ending","type":"int","value":-3},)"
       R"({"name":"Baked","type":"double","value":3.0},)"
       R"({"name":"Sauce","type":"string","value":"sauce_jam"}]})"},
      {"text that needs escaping stays one line",
       {"language_tap",
        std::vector<AnalyticsParameter>{{"type", AnalyticsValue::Text("say \"hi\"\n\\ 한국어")}}},
       R"({"time":"2024-03-05T09:00:07.123Z","event":"language_tap","parameters":[)"
       R"({"name":"type","type":"string","value":"say \"hi\"\n\\ 한국어"}]})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(JsonLinesAnalyticsClient::JsonLine(c.event, at), c.line);
  }
}

// JSON has no notation for NaN. The parameter keeps its "double" type, so a reader can still tell
// what the null stands for.
TEST(AnalyticsJsonLine, NonFiniteDoublesAreWrittenAsNullWithAWarning) {
  const std::size_t start = Log::Count();
  const AnalyticsEvent event{
      "oven", std::vector<AnalyticsParameter>{{"heat", AnalyticsValue::Floating(NAN)}}};
  const auto json =
      nlohmann::json::parse(JsonLinesAnalyticsClient::JsonLine(event, engine::DateTime::UtcNow()));
  EXPECT_EQ(json.at("parameters").at(0).at("type"), "double");
  EXPECT_TRUE(json.at("parameters").at(0).at("value").is_null());
  // Counts warnings and anything more severe, so an additional error would fail this too.
  EXPECT_EQ(Log::CountAtLeast(engine::LogLevel::Warning, start), 1u);
}

TEST_F(AnalyticsClientTest, EachCollectedEventAppendsOneLineToTheEventFile) {
  client_.LogEvent("main_enter");
  client_.LogEvent("sauce_select",
                   std::vector<AnalyticsParameter>{{"Sauce", AnalyticsValue::Text("sauce_hot")}});
  {
    // A second client on the same folder must append and not truncate: its line comes third.
    JsonLinesAnalyticsClient nextRun;  // a later launch adds to the same file
    nextRun.SetAnalyticsCollectionEnabled(true);
    nextRun.LogEvent("game_enter");
  }
  const auto lines = FileLines(EventFile());
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(EventOfLine(lines[0]), "main_enter");
  EXPECT_EQ(nlohmann::json::parse(lines[1]).at("parameters").at(0).at("value"), "sauce_hot");
  EXPECT_EQ(EventOfLine(lines[2]), "game_enter");
  // Recorded events belong to one client, so the one logged by nextRun is not among them.
  ASSERT_EQ(client_.RecordedEvents().size(), 2u);
  EXPECT_EQ(ErrorsLogged(), 0u);
}

TEST_F(AnalyticsClientTest, EventsBeforeCollectionIsEnabledAreDroppedWithALogLine) {
  // SetUp switched collection on, so it is switched off again here.
  client_.SetAnalyticsCollectionEnabled(false);
  client_.LogEvent("main_first_enter");
  EXPECT_TRUE(client_.RecordedEvents().empty());
  // A dropped event does not even create the file.
  EXPECT_FALSE(std::filesystem::exists(EventFile()));
  const auto lines = Log::Since(logStart_);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text,
            "analytics client: collection is not enabled; event main_first_enter dropped");
}

TEST_F(AnalyticsClientTest, UnwritableEventsAreLoggedKeptAndWrittenLater) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*block)(const std::filesystem::path& folder);
  };
  const Case cases[] = {
      {"the data folder is a file",
       [](const std::filesystem::path& folder) {
         // The folder is replaced by a regular file of the same name, so no event file can be
         // opened beneath it.
         std::filesystem::remove_all(folder);
         std::ofstream(folder) << "not a folder";
       }},
      {"the disk is full",
       [](const std::filesystem::path& folder) {
         std::filesystem::remove(JsonLinesAnalyticsClient::EventFile(folder));
         // On Linux /dev/full can be opened, but writes to it fail with "no space left". This case
         // therefore fails at the write, where the one above fails at the open.
         std::filesystem::create_symlink("/dev/full", JsonLinesAnalyticsClient::EventFile(folder));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both cases use the same client, so the folder and the recorded events are reset first.
    // Logged errors keep adding up, hence the count taken before each blockage.
    std::filesystem::remove_all(data_.path());
    std::filesystem::create_directories(data_.path());
    client_.ClearRecordedEvents();
    const std::size_t errorsBefore = ErrorsLogged();
    c.block(data_.path());

    // A failed write does not reach the caller as an exception. It logs one error, and the event
    // stays both in the record and in the queue of unwritten lines.
    EXPECT_NO_THROW(client_.LogEvent("main_enter"));
    EXPECT_EQ(ErrorsLogged(), errorsBefore + 1);
    EXPECT_EQ(client_.unwrittenCount(), 1u);
    EXPECT_EQ(client_.RecordedEvents().size(), 1u);

    std::filesystem::remove_all(data_.path());
    std::filesystem::create_directories(data_.path());
    // The next event triggers the retry; nothing is written just because the folder is back. The
    // waiting line goes out first, so the file keeps the order in which events happened.
    client_.LogEvent("game_enter");
    EXPECT_EQ(client_.unwrittenCount(), 0u);
    const auto lines = FileLines(EventFile());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(EventOfLine(lines[0]), "main_enter");
    EXPECT_EQ(EventOfLine(lines[1]), "game_enter");
  }
}

TEST_F(AnalyticsClientTest, EventsWaitingToBeWrittenAreBounded) {
  std::ofstream(data_.path() / "file") << "a file where a folder should be";
  // A regular file stands in the middle of this path, so the folder cannot be created and each
  // write fails.
  UseFolder(data_.path() / "file" / "data");
  // Three more than fit, so tap0, tap1 and tap2 are pushed out and tap3 is the oldest still
  // waiting.
  const std::size_t sent = JsonLinesAnalyticsClient::kUnwrittenLimit + 3;
  for (std::size_t i = 0; i < sent; ++i) client_.LogEvent("tap" + std::to_string(i));
  EXPECT_EQ(client_.unwrittenCount(), JsonLinesAnalyticsClient::kUnwrittenLimit);

  UseFolder(data_.path());
  client_.LogEvent("last");
  const auto lines = FileLines(EventFile());
  // Taking "last" in drops one more of the oldest.
  ASSERT_EQ(lines.size(), JsonLinesAnalyticsClient::kUnwrittenLimit);
  // "last" joins the full queue before the write is tried, which pushes out tap3 and leaves tap4
  // in front.
  EXPECT_EQ(EventOfLine(lines.front()), "tap4");
  EXPECT_EQ(EventOfLine(lines.back()), "last");
}

TEST_F(AnalyticsClientTest, ALineCutShortEarlierIsEndedBeforeTheNextOne) {
  // The file ends in the middle of a record and without a newline, as after an interrupted write.
  // Appending directly would join the new event to the fragment and make both unreadable.
  std::ofstream(EventFile()) << R"({"time":"2024-03-05T09:00:07.123Z","eve)";
  client_.LogEvent("main_enter");
  const auto lines = FileLines(EventFile());
  // The fragment stays as a line of its own. It is not valid JSON, so only the second line is
  // parsed.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(EventOfLine(lines[1]), "main_enter");
}

TEST_F(AnalyticsClientTest, DependencyCheckCompletesOnAWorkerThread) {
  struct Case {
    const char* name;
    std::filesystem::path folder;
    DependencyStatus expected;
  };
  std::ofstream(data_.path() / "file") << "a file where a folder should be";
  // A missing folder is no obstacle as long as it can be created. An empty path and a path that
  // runs through a regular file fail with different statuses.
  const Case cases[] = {
      {"a folder still to be made", data_.path() / "new" / "data", DependencyStatus::Available},
      {"no data folder", {}, DependencyStatus::UnavailableMissing},
      {"a folder under a file", data_.path() / "file" / "data",
       DependencyStatus::UnavailablePermission},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UseFolder(c.folder);
    // Carries the status and the id of the thread that ran the callback back to the test, which
    // may compare them only once the future is ready.
    std::promise<std::pair<DependencyStatus, std::thread::id>> outcome;
    client_.CheckAndFixDependenciesAsync([&outcome](DependencyStatus status) {
      outcome.set_value({status, std::this_thread::get_id()});
    });
    auto future = outcome.get_future();
    // The limit turns a callback that never comes into a failure instead of a hang.
    ASSERT_EQ(future.wait_for(10s), std::future_status::ready);
    const auto [status, thread] = future.get();
    EXPECT_EQ(status, c.expected);
    EXPECT_NE(thread, std::this_thread::get_id());
    if (c.expected == DependencyStatus::Available) {
      // Being available means more than a folder that exists: the check leaves the event file
      // itself in place.
      EXPECT_TRUE(std::filesystem::exists(JsonLinesAnalyticsClient::EventFile(c.folder)));
    }
  }
}

}  // namespace
