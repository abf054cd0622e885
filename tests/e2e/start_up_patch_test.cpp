// The start-up patcher through the real program against the development content server:
// the version file and content list fetched and kept, used again without a connection,
// the first start without one, update dialogs, and events that wait for a server.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/game_session.hpp"
#include "tests/support/env/refusing_port.hpp"

namespace {

using e2e::GameSession;
using e2e::Json;

// Launches the program through GameSession against a content server and checks three things: the
// scene or dialog it reaches, the files it keeps under its data folder, and the events the server
// received. The data folder belongs to the fixture and not to a session, so a second launch within
// one test finds what the first one kept. Server faults, altered server data and an offline probe
// host bring about the failures.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class StartUpPatchTest : public ::testing::Test {
 protected:
  // The title scene on an English phone: the agreement is not part of these runs.
  GameSession StartTitle(const std::string& serverUrl, std::vector<std::string> more = {}) {
    // The options of a single test come after the common ones.
    std::vector<std::string> options{"--device", "en_phone", "--scene", "TitleScene"};
    options.insert(options.end(), more.begin(), more.end());
    return GameSession(data.path(), serverUrl, options);
  }

  [[nodiscard]] std::filesystem::path Stored(const char* name) const {
    return data.path() / "my_app_data" / name;
  }

  // The events the server stored, by name, in arrival order.
  static std::vector<Json> StoredEvents(const testing_support::ContentServer& server,
                                        const std::string& name) {
    std::vector<Json> events;
    // Each stored line is one JSON event; the order of the lines is kept, so tests may index the
    // result.
    for (const auto& line : server.Events()) {
      Json event = Json::parse(line);
      if (event.value("event", "") == name) events.push_back(event);
    }
    return events;
  }

  testing_support::TempFolder data;
};

TEST_F(StartUpPatchTest, OnlineTheFilesAreKeptAndOfflineTheKeptCopiesAreUsed) {
  auto server = testing_support::StartContentServer();
  {
    // The inner block ends the first session before its files are read and before a second launch
    // uses the same folder.
    GameSession s = StartTitle(server->Url(""));
    ASSERT_TRUE(s.WaitForScene("MainScene", 30));
    EXPECT_TRUE(s.Request({{"cmd", "dialog"}})["dialog"].is_null());
  }
  const std::string version = ReadFile(Stored("version_data.json"));
  const std::string list = ReadFile(Stored("list_data.json"));
  ASSERT_FALSE(version.empty());
  ASSERT_FALSE(list.empty());
  EXPECT_EQ(Json::parse(version)["listdata"]["url"], server->Url("/list/marulo_pizza_google.json"));
  EXPECT_TRUE(Json::parse(list)["data"]["album_list"].is_array());

  // The server is still running here; only the probe host tells this launch that there is no
  // connection.
  GameSession offline =
      StartTitle(server->Url(""), {"--probe-host", testing_support::OfflineProbeHost()});
  ASSERT_TRUE(offline.WaitForScene("MainScene", 30));
  EXPECT_TRUE(offline.Request({{"cmd", "dialog"}})["dialog"].is_null());
  EXPECT_EQ(ReadFile(Stored("version_data.json")), version) << "the kept copy is left alone";
}

// `json` with the value at `where` replaced by `depth` nested empty lists, as text: no
// JSON value this deep can be built (or dumped) without running out of stack.
std::string NestedAt(Json json, const Json::json_pointer& where, std::size_t depth) {
  const std::string placeholder = "@nested-here@";
  // A short text stands in for the deep value so that dump() stays shallow; the brackets are then
  // put in as plain text.
  json[where] = placeholder;
  std::string text = json.dump();
  const std::size_t at = text.find('"' + placeholder + '"');
  // The 2 covers the quotes that dump() puts round the placeholder. With depth 2,
  // {"notice":"@nested-here@"} becomes {"notice":[[]]}.
  return text.replace(at, placeholder.size() + 2,
                      std::string(depth, '[') + std::string(depth, ']'));
}

TEST_F(StartUpPatchTest, AKeptCopyNestedTooDeepIsSetAsideAndAStartWithoutTheServerGoesOn) {
  auto server = testing_support::StartContentServer();
  {
    GameSession s = StartTitle(server->Url(""));
    ASSERT_TRUE(s.WaitForScene("MainScene", 30));
  }
  // Good copies are held in memory, since each case below damages one of the files on disk.
  const std::string version = ReadFile(Stored("version_data.json"));
  const std::string list = ReadFile(Stored("list_data.json"));
  server.reset();  // the server is gone; the game must make do with what it kept

  struct Case {
    const char* file;
    const char* member;
  };
  for (const Case& c :
       {Case{"version_data.json", "/notice"}, Case{"list_data.json", "/data/album_list/0/lang"}}) {
    SCOPED_TRACE(c.file);
    // Both files are written back in every round, so exactly one of them is unreadable per case.
    std::ofstream(Stored("version_data.json"), std::ios::binary) << version;
    std::ofstream(Stored("list_data.json"), std::ios::binary) << list;
    const std::string kept = ReadFile(Stored(c.file));
    const std::string nested = NestedAt(Json::parse(kept), Json::json_pointer(c.member), 100000);
    std::ofstream(Stored(c.file), std::ios::binary | std::ios::trunc) << nested;

    GameSession offline =
        StartTitle("http://127.0.0.1:9", {"--probe-host", testing_support::OfflineProbeHost()});
    ASSERT_TRUE(offline.WaitForScene("MainScene", 30));
    EXPECT_TRUE(offline.Request({{"cmd", "dialog"}})["dialog"].is_null());
    // No server can supply a new copy in this run, so a missing file means that the bad one was
    // moved away.
    EXPECT_FALSE(std::filesystem::exists(Stored(c.file)));
    std::vector<std::filesystem::path> aside;
    // The name continues after ".unreadable-" with a part that is not fixed here, so the copy is
    // looked up by its beginning.
    for (const auto& entry : std::filesystem::directory_iterator(Stored("")))
      if (entry.path().filename().string().starts_with(std::string(c.file) + ".unreadable-"))
        aside.push_back(entry.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(aside[0]), nested) << "the copy set aside is kept whole";
    // Leaves the folder with only the two regular files for the next case.
    std::filesystem::remove(aside[0]);
    EXPECT_EQ(offline.Request({{"cmd", "quit"}})["ok"], true);
  }
}

TEST_F(StartUpPatchTest, AServerAnswerNestedTooDeepIsNeverKeptAndTheStartGoesOn) {
  e2e::ServerData serverData;
  // Every file in the version folder is damaged, so it does not matter which one the game asks
  // for.
  for (const auto& entry : std::filesystem::directory_iterator(serverData.path() / "version")) {
    const std::string nested =
        NestedAt(Json::parse(ReadFile(entry.path())), Json::json_pointer("/notice"), 100000);
    std::ofstream(entry.path(), std::ios::binary | std::ios::trunc) << nested;
  }
  auto server = testing_support::StartContentServer({"--data", serverData.path().string()});
  GameSession s = StartTitle(server->Url(""));
  ASSERT_TRUE(s.WaitForScene("MainScene", 30));
  EXPECT_TRUE(s.Request({{"cmd", "dialog"}})["dialog"].is_null());
  // The answer is rejected before it reaches the disk; otherwise the next launch would start from
  // an unreadable copy.
  EXPECT_FALSE(std::filesystem::exists(Stored("version_data.json")));
}

TEST_F(StartUpPatchTest, AFirstStartWithoutConnectionOffersOnlyToQuit) {
  auto server = testing_support::StartContentServer();
  GameSession s =
      StartTitle(server->Url(""), {"--probe-host", testing_support::OfflineProbeHost()});
  ASSERT_TRUE(s.WaitFor([&] { return !s.Request({{"cmd", "dialog"}})["dialog"].is_null(); }, 10));
  const Json dialog = s.Request({{"cmd", "dialog"}})["dialog"];
  EXPECT_EQ(dialog["buttons"].size(), 1u) << dialog;
  EXPECT_FALSE(dialog.value("message", "").empty());
  // Three seconds of frames give a title that ignored the dialog time to move on.
  s.Request({{"cmd", "step"}, {"seconds", 3}});
  EXPECT_EQ(s.Scene(), "TitleScene") << "the title waits for the answer";

  const Json pressed = s.Request({{"cmd", "press_dialog"}, {"button", "ok"}});
  // The program may be gone before it answers, which leaves null. That is tested first because
  // value() throws on anything but an object.
  EXPECT_TRUE(pressed.is_null() || pressed.value("quitting", false)) << pressed;
  EXPECT_TRUE(s.EndsCleanly(10));
  EXPECT_FALSE(std::filesystem::exists(Stored("version_data.json")));
}

TEST_F(StartUpPatchTest, AnOutdatedAppMustUpdateFromTheStore) {
  e2e::ServerData serverData;
  // Version 99 stands for a release newer than the program under test. With force_update 1 the
  // dialog has one button; the optional update further down uses 0 and gets two.
  serverData.SetAppInfo({{"version", "99"}, {"force_update", 1}, {"notice", "A new kitchen!"}});
  auto server = testing_support::StartContentServer({"--data", serverData.path().string()});
  GameSession s = StartTitle(server->Url(""));
  ASSERT_TRUE(s.WaitFor([&] { return !s.Request({{"cmd", "dialog"}})["dialog"].is_null(); }, 30));
  const Json dialog = s.Request({{"cmd", "dialog"}})["dialog"];
  EXPECT_EQ(dialog["title"], "Notice");
  EXPECT_EQ(dialog["message"], "A new kitchen!");
  EXPECT_EQ(dialog["buttons"].size(), 1u);

  s.Request({{"cmd", "press_dialog"}, {"button", "ok"}});
  EXPECT_TRUE(s.EndsCleanly(10));
  // The game quit before its event could go out; it was kept and goes with the next start.
  GameSession next = StartTitle(server->Url(""));
  ASSERT_TRUE(next.WaitFor([&] { return !StoredEvents(*server, "patcher_update").empty(); }, 10));
  const auto updates = StoredEvents(*server, "patcher_update");
  // Exactly one: the event kept by the launch that quit must be sent by the next launch, and not
  // twice.
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_EQ(updates[0]["button"], "ok");
}

TEST_F(StartUpPatchTest, AnOptionalUpdateClosedGoesOnAndSaysSo) {
  e2e::ServerData serverData;
  serverData.SetAppInfo({{"version", "99"}, {"force_update", 0}, {"notice", "New toppings"}});
  auto server = testing_support::StartContentServer({"--data", serverData.path().string()});
  GameSession s = StartTitle(server->Url(""));
  ASSERT_TRUE(s.WaitFor([&] { return !s.Request({{"cmd", "dialog"}})["dialog"].is_null(); }, 30));
  EXPECT_EQ(s.Request({{"cmd", "dialog"}})["dialog"]["buttons"].size(), 2u);
  s.Request({{"cmd", "press_dialog"}, {"button", "cancel"}});
  // Declining must not open the store, so no link may have been handed to the system.
  EXPECT_TRUE(s.Request({{"cmd", "urls"}})["urls"].empty());
  ASSERT_TRUE(s.WaitForScene("MainScene", 30));
  // Lets the event's request finish before the server's list is read.
  s.Request({{"cmd", "settle"}, {"seconds", 10}});
  const auto updates = StoredEvents(*server, "patcher_update");
  ASSERT_EQ(updates.size(), 1u);
  // The dialog's "cancel" button is reported as "close" in the event.
  EXPECT_EQ(updates[0]["button"], "close");
}

TEST_F(StartUpPatchTest, EventsLoggedWhileTheServerFailsArriveLaterOnceEachAndInOrder) {
  // Every log request is answered with status 500, so the game has to hold on to its events.
  auto server = testing_support::StartContentServer({"--fault", "log=status:500"});
  {
    GameSession s = StartTitle(server->Url(""));
    ASSERT_TRUE(s.WaitForScene("MainScene", 30));
    // The requests must have ended first, or a post could still be without its status.
    s.Request({{"cmd", "settle"}, {"seconds", 10}});
    const Json posts = s.Request({{"cmd", "events_posted"}})["posts"];
    ASSERT_FALSE(posts.empty());
    for (const Json& post : posts) {
      EXPECT_EQ(post["status"], 500) << post;
      EXPECT_EQ(post["delivered"], false) << post;
    }
    EXPECT_EQ(s.Request({{"cmd", "event_log"}})["stored"], 3) << "both start_app and ubid kept";
    EXPECT_EQ(s.Request({{"cmd", "quit"}})["ok"], true);
  }
  EXPECT_TRUE(server->Events().empty());
  // The fault is lifted only after the first session has ended, so none of its events can have
  // slipped through.
  server->SetFault("log", "clear");

  GameSession s = StartTitle(server->Url(""));
  ASSERT_TRUE(s.WaitForScene("MainScene", 30));
  s.Request({{"cmd", "settle"}, {"seconds", 10}});
  // A send may start only after the first settle has returned; the extra second and the second
  // settle take that one in too.
  s.Request({{"cmd", "step"}, {"seconds", 1}});
  s.Request({{"cmd", "settle"}, {"seconds", 10}});

  // Every event of both launches, none twice. The second launch's first send carries its
  // own "start_app" first, then the three events kept from the first launch; its second
  // send, made while the first was in flight, carries only its own event, and may arrive
  // before or after it.
  std::vector<std::string> names;
  for (const auto& line : server->Events()) names.push_back(Json::parse(line).value("event", ""));
  // Three events kept from the first launch (two "start_app", one "ubid") and two "start_app" from
  // the second make 5.
  ASSERT_EQ(names.size(), 5u) << testing::PrintToString(names);
  EXPECT_EQ(std::count(names.begin(), names.end(), "start_app"), 4);
  EXPECT_EQ(std::count(names.begin(), names.end(), "ubid"), 1);
  // The position in arrival order. An absent "ubid" would give 5 and pass the next check, but the
  // count above has already reported it.
  const auto ubid = std::find(names.begin(), names.end(), "ubid") - names.begin();
  EXPECT_GE(ubid, 1) << "a send's own event comes before the kept ones";
}

}  // namespace
