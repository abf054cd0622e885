/*
 * Drives the game program through JSON commands and prepares the content server's data for a test.
 * The query and input helpers all go through Request to the one AutomationClient that the
 * constructor starts. Waiting is a loop in WaitFor, which alternates settling and stepping around
 * a caller's condition; the scene and object waits only supply that condition. ServerData works
 * apart from the session, on files: it copies the data folder, then rewrites each version file in
 * place.
 */
#include "tests/e2e/game_session.hpp"

#include <fstream>

#include "tests/support/env/test_paths.hpp"

namespace e2e {

GameSession::GameSession(const std::filesystem::path& dataFolder, const std::string& serverUrl,
                         std::vector<std::string> options) {
  std::vector<std::string> args{"--headless", "--automation",
                                "--data-dir", dataFolder.string(),
                                "--assets",   testing_support::InSource("assets")};
  // An empty address leaves the flag out altogether, so the program gets no --content-server
  // argument.
  if (!serverUrl.empty()) {
    args.push_back("--content-server");
    args.push_back(serverUrl);
  }
  args.insert(args.end(), options.begin(), options.end());
  game_ = std::make_unique<AutomationClient>(testing_support::InBuild("marulo"), args);
}

bool GameSession::WaitFor(const std::function<bool()>& done, double seconds) {
  // With seconds = 0.5 the body runs for waited = 0, 0.25 and 0.5, and the return after the loop
  // asks once more, so a condition met by the last step still counts.
  for (double waited = 0; waited <= seconds; waited += 0.25) {
    // Checked before done(), because conditions such as Scene() send requests to the program.
    if (!game_->running()) return false;
    if (done()) return true;
    const Json settled = Request({{"cmd", "settle"}, {"seconds", 5}});
    // Once the program reports quitting there is no further stepping; the condition gets one last
    // look.
    if (settled.value("quitting", false)) return done();
    const Json stepped = Request({{"cmd", "step"}, {"seconds", 0.25}});
    if (stepped.is_null() || stepped.value("quitting", false)) return done();
  }
  return done();
}

bool GameSession::WaitForScene(const std::string& scene, double seconds) {
  return WaitFor([&] { return Scene() == scene; }, seconds);
}

bool GameSession::WaitForShown(const std::string& name, double seconds) {
  return WaitFor([&] { return Shown(name); }, seconds);
}

std::string GameSession::Scene() { return Request({{"cmd", "scene"}}).value("scene", ""); }

Json GameSession::Find(const std::string& name, const std::string& under) {
  Json request{{"cmd", "find"}, {"name", name}};
  if (!under.empty()) request["under"] = under;
  return Request(request);
}

bool GameSession::Shown(const std::string& name, const std::string& under) {
  // An answer without the field counts as not shown, so a missing object gives false instead of an
  // exception.
  return Find(name, under).value("activeInHierarchy", false);
}

void GameSession::Tap(const std::string& name, const std::string& under) {
  Json request{{"cmd", "tap"}, {"name", name}};
  if (!under.empty()) request["under"] = under;
  const Json answer = Request(request);
  // A refused tap fails the test but does not stop it, and the helper returns normally.
  EXPECT_EQ(answer.value("ok", false), true) << name << " under " << under << ": " << answer;
}

void GameSession::Key(const std::string& key) {
  const Json answer = Request({{"cmd", "key"}, {"key", key}});
  EXPECT_EQ(answer.value("ok", false), true) << answer;
}

double GameSession::GameTime() {
  // Asks for zero frames, just to read the time in the answer; -1 means the answer held none.
  return Request({{"cmd", "step"}, {"frames", 0}}).value("time", -1.0);
}

Json GameSession::Pref(const std::string& key) {
  const Json prefs = Request({{"cmd", "prefs"}})["prefs"];
  // The key must be checked first: operator[] on a const Json object requires it to exist.
  if (!prefs.is_object() || !prefs.contains(key)) return nullptr;
  return prefs[key]["value"];
}

std::vector<std::string> GameSession::ClipsStarted() {
  std::vector<std::string> clips;
  const Json log = Request({{"cmd", "sound_log"}, {"since", 0}});
  for (const Json& clip : log["clips"]) clips.push_back(clip.value("clip", ""));
  return clips;
}

bool GameSession::EndsCleanly(double seconds) {
  const auto code =
      game_->WaitForExit(std::chrono::milliseconds(static_cast<long>(seconds * 1000)));
  // No exit code within the time limit counts as false, like a nonzero one.
  return code && *code == 0;
}

ServerData::ServerData() {
  std::filesystem::copy(
      testing_support::InSource("tools/content-server/data"), folder_.path(),
      std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

void ServerData::SetAppInfo(const Json& appInfo) {
  for (const auto& entry : std::filesystem::directory_iterator(folder_.path() / "version")) {
    Json version;
    {
      // The inner scope closes the reader before the same path is opened for writing, which
      // truncates it.
      std::ifstream in(entry.path());
      version = Json::parse(in);
    }
    // Merges key by key: {a:1, b:2} given {b:3} becomes {a:1, b:3}.
    for (const auto& [key, value] : appInfo.items()) version["app_info"][key] = value;
    std::ofstream(entry.path()) << version.dump(2);
  }
}

void ServerData::SetEvents(const Json& events) {
  for (const auto& entry : std::filesystem::directory_iterator(folder_.path() / "version")) {
    Json version;
    {
      std::ifstream in(entry.path());
      version = Json::parse(in);
    }
    // Unlike SetAppInfo this replaces the whole value, so earlier events do not survive.
    version["event"] = events;
    std::ofstream(entry.path()) << version.dump(2);
  }
}

}  // namespace e2e
