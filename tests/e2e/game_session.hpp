#pragma once
// The game program with the development content server, as a player's session: starts
// both, waits for objects and scenes in game time while the real-time network settles.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/automation_client.hpp"
#include "tests/support/content_server.hpp"
#include "tests/support/game_fixture.hpp"

namespace e2e {

using testing_support::AutomationClient;
using Json = AutomationClient::Json;

class GameSession {
 public:
  // `options` go after the common ones (data folder, assets, server address).
  GameSession(const std::filesystem::path& dataFolder, const std::string& serverUrl,
              std::vector<std::string> options);

  AutomationClient& game() { return *game_; }
  Json Request(const Json& request) { return game_->Request(request); }

  // Steps a quarter second at a time (settling the network in between) until `done`
  // holds, for at most `seconds` of game time; false when it never did.
  bool WaitFor(const std::function<bool()>& done, double seconds);
  bool WaitForScene(const std::string& scene, double seconds);
  bool WaitForShown(const std::string& name, double seconds);

  [[nodiscard]] std::string Scene();
  [[nodiscard]] bool Shown(const std::string& name, const std::string& under = "");
  [[nodiscard]] Json Find(const std::string& name, const std::string& under = "");
  void Tap(const std::string& name, const std::string& under = "");
  void Key(const std::string& key);
  [[nodiscard]] double GameTime();
  // The stored preference's value, or null when it was never written.
  [[nodiscard]] Json Pref(const std::string& key);
  // Every clip path started since the session began.
  [[nodiscard]] std::vector<std::string> ClipsStarted();
  // Whether the program ended (quit) within `seconds` of real time, and with code 0.
  bool EndsCleanly(double seconds);

 private:
  std::unique_ptr<AutomationClient> game_;
};

// A copy of the development server's data that a test may change (the "{server}"
// placeholder stays for the server to fill in).
class ServerData {
 public:
  ServerData();
  [[nodiscard]] const std::filesystem::path& path() const { return folder_.path(); }
  // Replaces members of "app_info" in every version file.
  void SetAppInfo(const Json& appInfo);
  // Replaces the event popups' list in every version file.
  void SetEvents(const Json& events);

 private:
  testing_support::TempFolder folder_;
};

}  // namespace e2e
