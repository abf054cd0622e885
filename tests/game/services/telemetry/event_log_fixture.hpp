#pragma once
// A headless game whose event log goes to the real development server on a free port,
// with a host object for the sends and readers for what the server stored and what the
// failed-event file holds.
#include <chrono>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "game/services/app/lumo_project_app_settings.hpp"
#include "game/services/telemetry/lumo_event_log.hpp"
#include "tests/support/content_server.hpp"
#include "tests/support/game_fixture.hpp"

namespace telemetry_test {

class RoutineHost final : public engine::Component {};

class EventLogTest : public testing_support::GameTest {
 protected:
  using Json = nlohmann::json;
  using Settings = Lumora::Util::EngineEditor::LumoProjectAppSettings;

  void SetUp() override;
  void TearDown() override;

  // The settings record with the endpoint on `server`, changed by `change`.
  void UseSettings(const std::function<void(Settings&)>& change = {});
  // Starts one send of a new event on the host, as callers do.
  engine::RoutineHandle Send(const std::string& name,
                             std::optional<Lumora::Util::AnalyticsParams> payload = std::nullopt);
  // Runs frames (with a little real time for the network) until `done`; fails the test
  // past `limit`.
  void RunUntil(const std::function<bool()>& done,
                std::chrono::milliseconds limit = std::chrono::seconds(10));
  void Finish(const engine::RoutineHandle& send) {
    RunUntil([&] { return !send.IsRunning(); });
  }
  void SendAndFinish(const std::string& name,
                     std::optional<Lumora::Util::AnalyticsParams> payload = std::nullopt) {
    Finish(Send(name, std::move(payload)));
  }

  // The events the server stored whose names start with "t_", in arrival order (the
  // game's own start-up events are left out).
  [[nodiscard]] std::vector<Json> Stored() const;
  [[nodiscard]] std::vector<std::string> StoredNames() const;
  // The "t_" names in the failed-event file as a new process would read it once the
  // store's writer has caught up; empty without one.
  [[nodiscard]] std::vector<std::string> FileNames() const;
  [[nodiscard]] std::filesystem::path FailedFile() const;
  // Whether a line containing `text` was logged since the test began.
  [[nodiscard]] bool LoggedContaining(const std::string& text) const;

  std::unique_ptr<testing_support::ContentServer> server;
  RoutineHost* host = nullptr;

 private:
  std::size_t logStart_ = 0;
  std::optional<Settings> shipped_;
};

}  // namespace telemetry_test
