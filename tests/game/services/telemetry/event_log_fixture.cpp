/*
 * Starts a development content server and a headless game for a test, points the event-log address
 * at that server, and lets the test send events and wait for their end. Sends are routines on a
 * host object, so they advance as frames are stepped, which RunUntil does. Results are read at two
 * ends, the server's stored events and the failed-event file, and both readers keep just the names
 * that start with "t_". The server has to exist before UseSettings builds the address from it, and
 * a test that replaces the server must call UseSettings again.
 */
#include "tests/game/services/telemetry/event_log_fixture.hpp"

#include <thread>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/prefs/durable_file.hpp"
#include "game/services/app/lumo_application.hpp"
#include "game/services/app/lumo_setting_app_infomation.hpp"
#include "game/services/telemetry/failed_event_file.hpp"
#include "game/services/telemetry/failed_event_store.hpp"
#include "game/services/telemetry/lumo_log_sender.hpp"

namespace telemetry_test {

using Lumora::Util::LumoLogSender;
using Lumora::Util::EngineEditor::LumoSettingAppInfomation;

// Looks at the lines from the index SetUp took before the game started, so lines logged during
// start-up count as well.
bool EventLogTest::LoggedContaining(const std::string& text) const {
  for (const auto& line : engine::Log::Since(logStart_)) {
    if (line.text.find(text) != std::string::npos) return true;
  }
  return false;
}

namespace {
engine::Routine Unsent(std::string, std::optional<Lumora::Util::AnalyticsParams>) { co_return; }
}  // namespace

void EventLogTest::SetUp() {
  logStart_ = engine::Log::Count();
  server = testing_support::StartContentServer();
  GameTest::SetUp();
  // The application's start events (sent on its first frame) go their own way, so that
  // each test's sends are the only ones the sender sees.
  Lumora::Util::LumoApplication::SetEventSender(&Unsent);
  UseSettings();
  host = engine::GameObject::Create("EventLogTestHost")->AddComponent<RoutineHost>();
}

void EventLogTest::TearDown() { GameTest::TearDown(); }

// Each call starts from the shipped record, not from the one in use, so changes do not add up:
// after a call that sets MuteEventLog, a plain UseSettings() gives an unmuted record again.
// Without a server the address is left empty.
void EventLogTest::UseSettings(const std::function<void(Settings&)>& change) {
  // The record as shipped, read before any test's change replaced it.
  if (!shipped_) shipped_ = *LumoSettingAppInfomation::Instance();
  Settings settings = *shipped_;
  settings.eventLogUrl = server ? server->Url("/q.php") : "";
  if (change) change(settings);
  LumoSettingAppInfomation::Use(settings);
}

engine::RoutineHandle EventLogTest::Send(const std::string& name,
                                         std::optional<Lumora::Util::AnalyticsParams> payload) {
  return host->StartRoutine(LumoLogSender::SendEventLog(name, std::move(payload)));
}

// The condition is tested before a frame is stepped, so one that already holds costs no frame.
// Past the limit the ASSERT leaves this function only: the failure is recorded, but the calling
// test carries on with its next line.
void EventLogTest::RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "not done in time";
    Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

// Needs a running server. An entry without an "event" key reads as an empty name and is left out
// like the game's own events.
std::vector<nlohmann::json> EventLogTest::Stored() const {
  std::vector<Json> events;
  for (const std::string& line : server->Events()) {
    Json event = Json::parse(line);
    if (event.value("event", std::string()).starts_with("t_")) events.push_back(event);
  }
  return events;
}

std::vector<std::string> EventLogTest::StoredNames() const {
  std::vector<std::string> names;
  for (const Json& event : Stored()) names.push_back(event["event"].get<std::string>());
  return names;
}

std::filesystem::path EventLogTest::FailedFile() const {
  return LumoLogSender::failedEventFilePath();
}

std::vector<std::string> EventLogTest::FileNames() const {
  // The file is written apart from the caller, so a read without this wait could see an older
  // state.
  Lumora::Util::FailedEventStore::Instance().WaitUntilWritten();
  const auto read = engine::ReadWholeFile(FailedFile());
  if (read.status != engine::FileRead::Status::Read) return {};
  const auto content = Lumora::Util::ParseFailedEventFile(read.bytes);
  EXPECT_TRUE(content.ok()) << content.error;
  std::vector<std::string> names;
  for (const auto& event : content.events) {
    if (event.name.starts_with("t_")) names.push_back(event.name);
  }
  return names;
}

}  // namespace telemetry_test
