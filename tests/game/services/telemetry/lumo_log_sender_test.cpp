// The event-log sender against the real development server: the body on the wire, the
// order of stored events, overlapping sends, every kind of failure, an unreadable file and
// the mute setting.
#include "game/services/telemetry/lumo_log_sender.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>

#include "engine/net/announced_request.hpp"
#include "engine/net/http_client.hpp"
#include "engine/platform/platform.hpp"
#include "engine/prefs/durable_file.hpp"
#include "game/services/telemetry/failed_event_file.hpp"
#include "tests/game/services/telemetry/event_log_fixture.hpp"

namespace telemetry_test {
namespace {

using Lumora::Util::AnalyticsParams;
using Lumora::Util::LumoEventLog;
using Lumora::Util::LumoLogSender;
using Names = std::vector<std::string>;

// Sets the process's time zone for one test.
class TimeZone {
 public:
  // Copies the old value before setting the new one, because the pointer from getenv may not
  // survive setenv. The tzset call makes the C library take up the change.
  explicit TimeZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  // A variable that was unset before is removed again, not set to an empty text, since an empty TZ
  // means UTC and an absent one means the system's default zone.
  ~TimeZone() {
    if (old_) {
      setenv("TZ", old_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  // A copy would restore the zone a second time, at the end of its own life.
  TimeZone(const TimeZone&) = delete;
  TimeZone& operator=(const TimeZone&) = delete;

 private:
  std::optional<std::string> old_;
};

class LumoLogSenderTest : public EventLogTest {};

// Compares the complete body byte for byte, so key order, indentation and number format are all
// fixed here. Language, system version and id differ between machines and are therefore taken from
// the collected facts.
TEST_F(LumoLogSenderTest, BodyIsTheFormPrefixAndTheIndentedObjectInItsOrder) {
  // The ids are set alike for the different stores, so that the expected text does not depend on
  // which store's entry is picked.
  UseSettings([](Settings& s) {
    s.appId_amazon = s.appId_googlemarket = s.appId_appstore = "cms_7";
    s.storeId_amazon = s.storeId_googlemarket = "com.example.store";
  });
  engine::Platform::SetDeviceModel("Tab S9");
  engine::Platform::SetCountryCode("KR");
  // POSIX counts the offset westwards, so "-9" lies east of UTC: 9 times 3600 seconds give the
  // 32400 in the expected body.
  TimeZone seoul("KST-9");  // nine hours east of UTC
  // Called after the device, country, zone and settings are in place, since the facts expected
  // below reflect them.
  LumoLogSender::SetUserData();
  const auto& facts = LumoLogSender::userData();

  // The third event carries payload keys named like the entry's own "event" and "time". They are
  // left out with a log line instead of overwriting the real values, and "ratio" stays.
  const std::vector<LumoEventLog> events = {
      LumoEventLog("t_patcher_error", "2026-12-23 21:00:05",
                   AnalyticsParams{{"msg", "first_connection_failed"}, {"code", 7}}),
      LumoEventLog("t_ubid", "2026-12-23 21:00:06", std::nullopt),
      LumoEventLog("t_reserved", "2026-12-23 21:00:07",
                   AnalyticsParams{{"event", "spoof"}, {"time", "0"}, {"ratio", 0.5}}),
  };
  // The country was set as "KR" and is expected in lower case.
  const std::string expected = R"(data={
  "cms_id": "cms_7",
  "lang": ")" + facts.lang + R"(",
  "country": "kr",
  "timezone": 32400,
  "os": "Linux",
  "os_ver": ")" + facts.os_ver +
                               R"(",
  "id": ")" + facts.id + R"(",
  "device": "Tab S9",
  "app_ver": "1.0.0",
  "app_id": "com.example.store",
  "variant": "Linux",
  "log": [
    {
      "event": "t_patcher_error",
      "time": "2026-12-23 21:00:05",
      "msg": "first_connection_failed",
      "code": 7
    },
    {
      "event": "t_ubid",
      "time": "2026-12-23 21:00:06"
    },
    {
      "event": "t_reserved",
      "time": "2026-12-23 21:00:07",
      "ratio": 0.5
    }
  ]
})";
  EXPECT_EQ(LumoLogSender::RequestBody(events), expected);
  EXPECT_EQ(facts.id.size(), 32U);
  EXPECT_TRUE(LoggedContaining("reserved payload key \"event\""));

  // The server reads that body as it is and keeps every fact with each event.
  Finish(host->StartRoutine(LumoLogSender::SendEventLog(events)));
  const auto stored = Stored();
  // Fatal on purpose, because the lines below index three entries.
  ASSERT_EQ(stored.size(), 3U);
  EXPECT_EQ(stored[0]["timezone"], 32400);
  EXPECT_EQ(stored[0]["country"], "kr");
  EXPECT_EQ(stored[0]["msg"], "first_connection_failed");
  EXPECT_EQ(stored[0]["code"], 7);
  EXPECT_EQ(stored[1]["time"], "2026-12-23 21:00:06");
  EXPECT_EQ(stored[2]["ratio"], 0.5);
  EXPECT_TRUE(FileNames().empty());
}

TEST_F(LumoLogSenderTest, AnAndroidDeviceReportsItsSystemAndWhetherItIsATablet) {
  const struct {
    const char* device;
    const char* variant;
  } cases[] = {{"ko_tablet", "galtab"}, {"ko_phone", "gals"}, {"en_phone", "gals"}};
  // The device is given as a launch option, so each case restarts the game, then applies the
  // settings and collects the facts anew before reading them.
  for (const auto& c : cases) {
    options.extra = {"--device", c.device};
    Restart();
    UseSettings();
    LumoLogSender::SetUserData();
    EXPECT_EQ(LumoLogSender::userData().os, "android") << c.device;
    EXPECT_EQ(LumoLogSender::userData().variant, c.variant) << c.device;
  }
}

TEST_F(LumoLogSenderTest, TwoFailedSendsThenAGoodOneDeliverNewestFirstThenStoredInOrder) {
  EXPECT_EQ(Find("TimeChecker"), nullptr);
  // The fault stays on the log endpoint until it is cleared, so both of the next sends fail.
  server->SetFault("log", "status:500");
  SendAndFinish("t_1", AnalyticsParams{{"n", 1}});
  EXPECT_NE(Find("TimeChecker"), nullptr) << "made once the first send has ended";
  SendAndFinish("t_2");
  EXPECT_EQ(FileNames(), (Names{"t_2", "t_1"}));
  // Read now, because the file will be empty or gone once the third send has delivered everything.
  const auto storedTimes =
      Lumora::Util::ParseFailedEventFile(engine::ReadWholeFile(FailedFile()).bytes).events;

  server->SetFault("log", "clear");
  SendAndFinish("t_3");
  const auto stored = Stored();
  ASSERT_EQ(StoredNames(), (Names{"t_3", "t_2", "t_1"}));
  // The server's list has "t_3" in front, so its entry 1 pairs with entry 0 of the file. Equal
  // times show that a resent event keeps the time it was made, not the time of the resend.
  EXPECT_EQ(stored[1]["time"], storedTimes[0].time);
  EXPECT_EQ(stored[2]["time"], storedTimes[1].time);
  EXPECT_EQ(stored[2]["n"], 1);
  EXPECT_TRUE(FileNames().empty());
}

// Both sends start before a frame is stepped, and the later one ends up in front in the file.
TEST_F(LumoLogSenderTest, OverlappingSendsThatBothFailKeepEveryEventOnce) {
  server->SetFault("log", "status:500");
  const auto a = Send("t_a");
  const auto b = Send("t_b");
  Finish(a);
  Finish(b);
  EXPECT_EQ(FileNames(), (Names{"t_b", "t_a"}));

  server->SetFault("log", "clear");
  SendAndFinish("t_c");
  // Each event appears once, so neither failed send wrote back an event that belonged to the
  // other.
  EXPECT_EQ(StoredNames(), (Names{"t_c", "t_b", "t_a"}));
}

TEST_F(LumoLogSenderTest, ASendStartedWhileAnotherIsInFlightCarriesOnlyWhatIsFree) {
  // Leaves "t_old" in the file and free, so that the first of the two sends below can take it
  // along.
  server->SetFault("log", "drop");
  SendAndFinish("t_old");
  // Holds back the answer for long enough that the second send starts while the first is still
  // open.
  server->SetFault("log", "slow:600");
  const auto a = Send("t_a");
  Step(3);
  const auto b = Send("t_b");
  EXPECT_EQ(FileNames(), (Names{"t_b", "t_a", "t_old"})) << "all on disk while in flight";
  Finish(a);
  Finish(b);
  auto names = StoredNames();
  // The two requests may reach the server in either order, so just the set of names is compared.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (Names{"t_a", "t_b", "t_old"}));
  EXPECT_TRUE(FileNames().empty());
}

TEST_F(LumoLogSenderTest, ABurstOfSendsKeepsAtMostFourRequestsInFlight) {
  server->SetFault("log", "slow:150");
  std::vector<engine::RoutineHandle> sends;
  for (int i = 0; i < 12; ++i) sends.push_back(Send("t_burst" + std::to_string(i)));
  std::size_t most = 0;
  // The condition doubles as a probe: it runs before every frame, records the highest number of
  // open requests and compares the taken events with the file.
  RunUntil([&] {
    most = std::max(most, game().http().inFlight());
    if (LumoLogSender::posts().empty()) {
      // Read as a killed game would leave it, without waiting for the writer: every event
      // a request may carry by now is in the file.
      const auto onDisk =
          Lumora::Util::ParseFailedEventFile(engine::ReadWholeFile(FailedFile()).bytes);
      for (const std::string& name : LumoLogSender::takenEvents()) {
        EXPECT_TRUE(std::any_of(onDisk.events.begin(), onDisk.events.end(),
                                [&](const LumoEventLog& e) { return e.name == name; }))
            << name << " was taken before it was on disk";
      }
    }
    return std::none_of(sends.begin(), sends.end(), [](const auto& s) { return s.IsRunning(); });
  });
  EXPECT_LE(most, 4U);
  // Without this lower bound, sends that ran strictly one after another would also pass.
  EXPECT_GE(most, 2U);
  auto names = StoredNames();
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names.size(), 12U);
  // In a sorted list equal names stand side by side, so finding no such pair means that the 12
  // names are distinct.
  EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
  EXPECT_TRUE(FileNames().empty());
}

// A tool that waits for the network to go quiet must not take the frames in which a send
// waits for its events to reach the disk for the end of the send.
TEST_F(LumoLogSenderTest, ASendCountsAsNetworkWorkFromItsStartToItsAnswer) {
  const auto send = Send("t_quiet");
  int frames = 0;
  while (send.IsRunning()) {
    // Two counters cover the whole send: the announced request while the events are on their way
    // to the disk, and the client's open request after that. A frame in which both are zero would
    // look like a quiet network.
    EXPECT_TRUE(engine::AnnouncedRequest::Pending() > 0 || game().http().inFlight() > 0)
        << "quiet in frame " << frames << " while the send still runs";
    Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // Limits the loop to fewer than 600 frames, a little over a second of sleep plus the frames'
    // own time, so that a stuck send fails instead of hanging.
    ASSERT_LT(++frames, 600) << "the send never ended";
  }
  EXPECT_EQ(engine::AnnouncedRequest::Pending(), 0U);
  EXPECT_EQ(StoredNames(), (Names{"t_quiet"}));
}

// One row of the table below. With `fault` null the server object is destroyed, and the test has
// to start another before it can read stored events again.
struct FailureCase {
  const char* name;
  const char* fault;      // nullptr: the server is stopped instead
  bool shortTimeout;      // the game gives up after 800 ms
  int copiesAfterResend;  // how many times the event is stored in the end
  bool kept = true;       // whether the event is still stored after the failed send
};

class LumoLogSenderFailureTest : public EventLogTest,
                                 public ::testing::WithParamInterface<FailureCase> {};

TEST_P(LumoLogSenderFailureTest, AFailedSendKeepsItsEventForTheNextSend) {
  const FailureCase& c = GetParam();
  // Declared outside the if so that the client with the short timeout lives through both sends.
  std::unique_ptr<engine::HttpClient> impatient;
  if (c.shortTimeout) {
    engine::HttpSettings settings;
    settings.overallTimeout = std::chrono::milliseconds(800);
    impatient = std::make_unique<engine::HttpClient>(game().engine(), settings);
  }
  if (c.fault) {
    server->SetFault("log", c.fault);
  } else {
    server.reset();  // the endpoint now names a port nobody listens on
  }

  SendAndFinish("t_lost");
  // With the garbled body the server has answered 200, so nothing is kept; in the other rows the
  // event waits in the file.
  EXPECT_EQ(FileNames(), c.kept ? Names{"t_lost"} : Names{});

  if (c.fault) {
    server->SetFault("log", "clear");
  } else {
    // The address in the settings still names the old server, so the settings are applied again
    // after the start.
    server = testing_support::StartContentServer();
    UseSettings();
  }
  SendAndFinish("t_next");
  EXPECT_TRUE(FileNames().empty());
  // A slow answer the game gave up on is still stored by the server, after its wait.
  RunUntil([&] { return static_cast<int>(Stored().size()) >= c.copiesAfterResend + 1; });
  // In the slow case "t_lost" is stored twice, once from the request the game gave up on and once
  // with "t_next", so the wait above is for 3 events; in the other rows it is for 2.
  const auto names = StoredNames();
  EXPECT_EQ(std::count(names.begin(), names.end(), "t_lost"), c.copiesAfterResend);
  EXPECT_EQ(std::count(names.begin(), names.end(), "t_next"), 1);
}

// The last argument turns the row's name into the end of the test's name, so names must be unique
// and made of characters the framework accepts there.
INSTANTIATE_TEST_SUITE_P(Faults, LumoLogSenderFailureTest,
                         ::testing::Values(FailureCase{"status500", "status:500", false, 1},
                                           FailureCase{"status404", "status:404", false, 1},
                                           FailureCase{"redirect", "redirect:/nowhere", false, 1},
                                           FailureCase{"dropped", "drop", false, 1},
                                           FailureCase{"serverDown", nullptr, false, 1},
                                           FailureCase{"slowPastTimeout", "slow:2000", true, 2},
                                           // Stored and answered 200 with a garbled body:
                                           // delivered, since the body is not read.
                                           FailureCase{"brokenBodyAfter200", "garbage", false, 1,
                                                       false}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(LumoLogSenderTest, ABacklogTooBigForOneRequestDrainsOverLaterSends) {
  std::vector<LumoEventLog> backlog;
  for (int i = 0; i < 200; ++i)
    backlog.emplace_back("t_old" + std::to_string(i), "2026-12-23 08:00:00",
                         AnalyticsParams{{"seq", i}, {"msg", "first_connection_failed"}});
  ASSERT_TRUE(engine::WriteFileDurably(FailedFile(), Lumora::Util::FailedEventFileText(backlog)));
  // Checks the premise: together the 200 events make a body of more than 8 KiB.
  ASSERT_GT(LumoLogSender::RequestBody(backlog).size(), 8U * 1024);

  // Numbers the new events so that their names differ, which the search for duplicates below
  // needs. The limit of 20 sends turns a backlog that does not drain into a failed check instead
  // of an endless loop.
  int sends = 0;
  while (!FileNames().empty() && sends < 20) SendAndFinish("t_new" + std::to_string(sends++));
  EXPECT_TRUE(FileNames().empty());
  // The game's own start-up sends take their share of the backlog too; whoever carried
  // them, every stored event arrived exactly once.
  auto names = StoredNames();
  std::sort(names.begin(), names.end());
  EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << "no event twice";
  EXPECT_EQ(std::count_if(names.begin(), names.end(),
                          [](const std::string& name) { return name.starts_with("t_old"); }),
            200);
}

TEST_F(LumoLogSenderTest, AnUnreadableFileIsSetAsideAndTheSendGoesOn) {
  // The text breaks off before its brackets close, so the file as a whole cannot be parsed.
  ASSERT_TRUE(engine::WriteFileDurably(FailedFile(), "{\"failed_event\": [{\"name\": 3"));
  SendAndFinish("t_a");
  EXPECT_EQ(StoredNames(), (Names{"t_a"}));
  EXPECT_TRUE(LoggedContaining("set aside as"));
  int setAside = 0;
  for (const auto& entry : std::filesystem::directory_iterator(FailedFile().parent_path()))
    setAside += entry.path().filename().string().starts_with("send_failed_event.json.unreadable-");
  EXPECT_EQ(setAside, 1);
}

TEST_F(LumoLogSenderTest, TheReadableEventsOfADamagedFileGoOutAndOnlyTheBrokenOneIsSetAside) {
  // The middle entry is valid JSON, but its payload holds a list where the neighbours have a plain
  // value or no payload, and that makes this one entry unreadable.
  ASSERT_TRUE(engine::WriteFileDurably(
      FailedFile(),
      R"({"failed_event":[{"name":"t_good1","time":"2026-12-23 08:00:00","data":{"n":1}},)"
      R"({"name":"t_broken","time":"2026-12-23 08:00:01","data":{"n":[1]}},)"
      R"({"name":"t_good2","time":"2026-12-23 08:00:02","data":null}]})"));
  SendAndFinish("t_new");
  const auto stored = Stored();
  // The new event leads, and the two good ones follow in the order of the file, with the gap
  // closed.
  EXPECT_EQ(StoredNames(), (Names{"t_new", "t_good1", "t_good2"}));
  ASSERT_EQ(stored.size(), 3U);
  EXPECT_EQ(stored[1]["time"], "2026-12-23 08:00:00");
  EXPECT_EQ(stored[1]["n"], 1);
  EXPECT_TRUE(FileNames().empty());
  EXPECT_TRUE(LoggedContaining("1 entries of"));

  std::vector<std::filesystem::path> setAside;
  for (const auto& entry : std::filesystem::directory_iterator(FailedFile().parent_path()))
    if (entry.path().filename().string().find("unreadable") != std::string::npos)
      setAside.push_back(entry.path());
  ASSERT_EQ(setAside.size(), 1U);
  // Checked in both directions: the broken entry must be there, and neither good one may be, as it
  // would then exist in two places.
  const std::string aside = engine::ReadWholeFile(setAside[0]).bytes;
  EXPECT_NE(aside.find("t_broken"), std::string::npos);
  EXPECT_EQ(aside.find("t_good"), std::string::npos) << "only what cannot be read is set aside";
}

TEST_F(LumoLogSenderTest, MutedSendsSendReadAndStoreNothing) {
  // The exact text is kept for comparison, so that even a rewrite of the file with the same events
  // in another layout would be noticed.
  const std::string kept = Lumora::Util::FailedEventFileText(
      {LumoEventLog("t_old", "2026-12-23 08:00:00", std::nullopt)});
  std::string error;
  ASSERT_TRUE(engine::WriteFileDurably(FailedFile(), kept));
  UseSettings([](Settings& s) { s.MuteEventLog = true; });
  // The first muted send meets a failing server and the second a working one, so neither the path
  // that keeps an event nor the one that delivers it may run.
  server->SetFault("log", "status:500");
  SendAndFinish("t_muted");
  server->SetFault("log", "clear");
  SendAndFinish("t_muted_again");
  EXPECT_TRUE(StoredNames().empty());
  EXPECT_EQ(engine::ReadWholeFile(FailedFile()).bytes, kept);

  // Starts from the shipped record again, which takes the mute away.
  UseSettings();
  SendAndFinish("t_heard");
  // The event from before comes along, but neither muted one does: muting discards an event and
  // does not put it off.
  EXPECT_EQ(StoredNames(), (Names{"t_heard", "t_old"}));
}

}  // namespace
}  // namespace telemetry_test
