#pragma once
// A headless game pointed at its own content server, with the start-up patch run on a
// small host object as the title scene runs it. Network requests run in real time while
// frames are stepped, so the helpers step until a condition holds or real time runs out.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/prefs/durable_file.hpp"
#include "game/services/app/lumo_setting_app_infomation.hpp"
#include "game/services/patcher/lumo_patch_data_container.hpp"
#include "game/services/patcher/lumo_patcher_local_file_manager.hpp"
#include "game/services/patcher/lumo_patcher_module.hpp"
#include "game/services/telemetry/lumo_log_sender.hpp"
#include "tests/support/content_server.hpp"
#include "tests/support/env/refusing_port.hpp"
#include "tests/support/env/test_paths.hpp"
#include "tests/support/game_fixture.hpp"

namespace patcher_testing {

using Lumora::Util::Patcher::LumoPatchDataContainer;
using Lumora::Util::Patcher::LumoPatcherLocalFileManager;
using Lumora::Util::Patcher::LumoPatcherModule;

inline const std::string kOfflineHost = testing_support::OfflineProbeHost();

// Runs the start-up patch from its first frame and notes when it has ended.
class PatchHost : public engine::Component {
 public:
  bool ended = false;
  void Start() override { StartRoutine(Run()); }

 private:
  engine::Routine Run() {
    co_await LumoPatcherModule::LumoPatchInit();
    ended = true;
  }
};

class PatcherTest : public testing_support::GameTest {
 protected:
  explicit PatcherTest(std::vector<std::string> serverArguments = {})
      : server(testing_support::StartContentServer(std::move(serverArguments))) {
    PointAt("127.0.0.1");
  }

  // The next start looks up `probeHost` to tell whether the network is there.
  void PointAt(const std::string& probeHost) {
    options.extra = {"--content-server", server->Url(""), "--probe-host", probeHost};
  }

  // A new launch on the same data folder.
  void Relaunch(const std::string& probeHost) {
    StopGame();
    PointAt(probeHost);
    StartGame();
  }

  // A server started with other arguments (its own data folder, faults) and a new launch
  // pointed at it.
  void RestartServer(std::vector<std::string> serverArguments) {
    server.reset();
    server = testing_support::StartContentServer(std::move(serverArguments));
    Relaunch("127.0.0.1");
  }

  PatchHost* StartPatch() {
    host = engine::GameObject::Create("PatchHost")->AddComponent<PatchHost>();
    Step();
    return host;
  }

  // Steps frames until `done` holds; false when `limit` of real time passed first.
  bool StepUntil(const std::function<bool()>& done,
                 std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  bool RunPatchToItsEnd() {
    PatchHost* started = StartPatch();
    return StepUntil([started] { return started->ended; });
  }

  // Whether the server stored an event of that name whose `field` has `value`; waits for
  // the game's background send.
  bool ServerGotEvent(const std::string& name, const std::string& field, const std::string& value,
                      std::chrono::milliseconds limit = std::chrono::seconds(8)) {
    return StepUntil([&] { return CountEvents(name, field, value) > 0; }, limit);
  }
  int CountEvents(const std::string& name, const std::string& field, const std::string& value) {
    int count = 0;
    for (const std::string& line : server->Events()) {
      const auto event = nlohmann::json::parse(line, nullptr, false);
      if (!event.is_object() || event.value("event", "") != name) continue;
      if (event.contains(field) && event[field] == value) ++count;
    }
    return count;
  }

  std::filesystem::path StoredFile(const char* name) const {
    return data.path() / LumoPatcherLocalFileManager::localFolderName / name;
  }
  std::filesystem::path StoredVersionFile() const {
    return StoredFile(LumoPatcherLocalFileManager::versionFileName);
  }
  std::filesystem::path StoredListFile() const {
    return StoredFile(LumoPatcherLocalFileManager::cdnListFileName);
  }
  static std::string Read(const std::filesystem::path& file) {
    return engine::ReadWholeFile(file).bytes;
  }
  static void Write(const std::filesystem::path& file, const std::string& text) {
    const engine::Done written = engine::WriteFileDurably(file, text);
    ASSERT_TRUE(written) << written.error;
  }

  std::unique_ptr<testing_support::ContentServer> server;
  PatchHost* host = nullptr;
};

// A copy of the server's committed data in which tests change the files.
class ServerData {
 public:
  ServerData() {
    std::filesystem::copy(testing_support::SourceDir() / "tools/content-server/data", folder.path(),
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
  }
  [[nodiscard]] std::string path() const { return folder.path().string(); }
  // Replaces the phone and tablet version files of the game's app id.
  void SetVersionData(const std::string& text) const {
    for (const char* kind : {"phone", "tablet"}) {
      WriteText("version/marulo_pizza_google_" + std::string(kind) + ".json", text);
    }
  }
  void SetListData(const std::string& text) const {
    WriteText("list/marulo_pizza_google.json", text);
  }

 private:
  void WriteText(const std::string& relative, const std::string& text) const {
    const engine::Done written = engine::WriteFileDurably(folder.path() / relative, text);
    if (!written) ADD_FAILURE() << written.error;
  }
  testing_support::TempFolder folder;
};

// A version data whose app info is `appInfo`, naming the server's own content list.
inline std::string VersionDataWithAppInfo(const std::string& appInfo) {
  return R"({"version": 3, "notice": "", "app_info": )" + appInfo +
         R"(, "listdata": {"url": "{server}/list/marulo_pizza_google.json"}, "event": []})";
}

}  // namespace patcher_testing
