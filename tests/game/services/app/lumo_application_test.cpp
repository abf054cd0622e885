#include "game/services/app/lumo_application.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/prefs/prefs.hpp"
#include "game/services/app/android/lumo_android_application.hpp"
#include "game/services/app/lumo_desktop_application.hpp"
#include "tests/support/content_server.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

using Lumora::Util::AnalyticsParams;
using Lumora::Util::LumoApplication;

struct SentEvent {
  std::string name;
  bool hasData = false;
  bool operator==(const SentEvent&) const = default;
};

std::vector<SentEvent>& Sent() {
  static std::vector<SentEvent> sent;
  return sent;
}

engine::Routine Record(std::string name, std::optional<AnalyticsParams> data) {
  Sent().push_back({std::move(name), data.has_value()});
  co_return;
}

// The start events, recorded in place of the event log's sends. The sender belongs to the
// host's run, so it is set once the host is there and again after each restart.
class FirstOpenTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    Sent().clear();
    GameTest::SetUp();
    LumoApplication::SetEventSender(&Record);
  }
  void RestartRecording() {
    Restart();
    LumoApplication::SetEventSender(&Record);
  }
};

std::string LocalNowText(std::chrono::seconds offset) {
  const std::time_t t =
      std::chrono::system_clock::to_time_t(std::chrono::system_clock::now() + offset);
  std::tm local{};
  localtime_r(&t, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d%H%M%S", &local);
  return text;
}

TEST_F(FirstOpenTest, FirstLaunchRecordsItselfAndLaterLaunchesOnlyStart) {
  EXPECT_TRUE(Logged("Lumora.Util.LumoApplication is init."));
  EXPECT_TRUE(Sent().empty());  // nothing before the object's first frame
  const std::string before = LocalNowText(std::chrono::seconds(-1));
  Step();
  const std::string after = LocalNowText(std::chrono::seconds(1));
  const std::vector<SentEvent> first = {{"start_app", true}, {"start_app", false}, {"ubid", false}};
  EXPECT_EQ(Sent(), first);
  EXPECT_EQ(engine::Prefs::GetInt("isFirstOpenApp"), 1);
  const std::string opened = engine::Prefs::GetString("isFirstOpenAppTime");
  ASSERT_EQ(opened.size(), 14u);
  EXPECT_EQ(opened.find_first_not_of("0123456789"), std::string::npos);
  EXPECT_GE(opened, before);
  EXPECT_LE(opened, after);

  Step(5);
  EXPECT_EQ(Sent().size(), 3u);  // the step runs once per run

  Sent().clear();
  RestartRecording();
  Step();
  const std::vector<SentEvent> again = {{"start_app", true}, {"start_app", false}};
  EXPECT_EQ(Sent(), again);
  EXPECT_EQ(engine::Prefs::GetString("isFirstOpenAppTime"), opened);
}

TEST_F(FirstOpenTest, FailingStepEndsWithItsReasonLogged) {
  engine::PreferenceStore* store = engine::Prefs::store();
  engine::Prefs::SetStore(nullptr);
  Step();
  engine::Prefs::SetStore(store);
  // The first send went out before the preferences were read; nothing after it did.
  EXPECT_EQ(Sent(), (std::vector<SentEvent>{{"start_app", true}}));
  EXPECT_TRUE(
      Logged("LumoApplication: the first-open step stopped: no preference store: the "
             "game has not started"));
  EXPECT_FALSE(engine::Prefs::HasKey("isFirstOpenApp"));
  EXPECT_NE(LumoApplication::Instance()->application, nullptr);
}

TEST_F(FirstOpenTest, WithoutAnEventSenderEachStartEventIsReportedUnsent) {
  LumoApplication::SetEventSender({});
  Step();
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(Logged("LumoApplication: no event sender in this run; \"start_app\" is not sent"));
  EXPECT_TRUE(Logged("LumoApplication: no event sender in this run; \"ubid\" is not sent"));
  // The first launch is still recorded: the events are lost, not the launch.
  EXPECT_EQ(engine::Prefs::GetInt("isFirstOpenApp"), 1);
}

TEST_F(FirstOpenTest, DesktopIsThePlatformWithoutAnAndroidDevice) {
  Step();
  auto* platform = LumoApplication::Instance()->application;
  ASSERT_NE(platform, nullptr);
  EXPECT_NE(dynamic_cast<Lumora::Util::LumoDesktopApplication*>(platform), nullptr);
}

}  // namespace

namespace {

// The start events through the real event-log sender to the real development server.
class FirstOpenDeliveredTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    server = testing_support::StartContentServer();
    options.extra = {"--content-server", server->Url("")};
    GameTest::SetUp();
  }

  std::vector<std::string> StoredNames() const {
    std::vector<std::string> names;
    for (const std::string& line : server->Events())
      names.push_back(nlohmann::json::parse(line).value("event", std::string()));
    return names;
  }

  void RunUntilStored(std::size_t count) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (StoredNames().size() < count) {
      ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "only " << StoredNames().size();
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

  // Lets the sends whose events the server already stored receive their answers, so
  // that ending the game does not leave them to be sent again.
  void Settle() {
    for (int i = 0; i < 60; ++i) {
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

  std::unique_ptr<testing_support::ContentServer> server;
};

TEST_F(FirstOpenDeliveredTest, ServerReceivesTwoStartsAndOneFirstLaunch) {
  Step();
  RunUntilStored(3);
  Settle();
  std::vector<std::string> names = StoredNames();
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"start_app", "start_app", "ubid"}));

  Restart();
  Step();
  RunUntilStored(5);
  Settle();
  names = StoredNames();
  EXPECT_EQ(std::count(names.begin(), names.end(), "start_app"), 4);
  EXPECT_EQ(std::count(names.begin(), names.end(), "ubid"), 1);
}

}  // namespace
