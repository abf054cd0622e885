// Content downloads through the real program and the development content server, driven
// by the automation commands: a language's items in list order, a list written to escape
// the download folder, an endless answer, and a program killed while it downloads.
#include <gtest/gtest.h>
#include <sys/types.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/game_session.hpp"
#include "tests/support/engine/temp_folder.hpp"
#include "tests/support/env/refusing_port.hpp"

namespace {

using e2e::GameSession;
using e2e::Json;
namespace fs = std::filesystem;

using testing_support::FilesUnder;

// The most memory the process has held at once (VmHWM), in bytes; 0 when it cannot be read.
std::uint64_t PeakMemoryOf(pid_t pid) {
  // The VmHWM line gives kilobytes after its label, so the six characters of "VmHWM:" are cut off,
  // stoull skips the blanks and stops at the unit, and 1024 turns the number into bytes: 2048
  // there becomes 2097152.
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.starts_with("VmHWM:")) return std::stoull(line.substr(6)) * 1024;
  return 0;
}

// Builds one list entry in the shape WriteList expects. The text "{server}" goes into the list as
// it stands, because the server's address is not known when the list is written.
Json Item(int id, std::uint64_t size, const std::string& tag, const std::string& file) {
  return Json{{"album_item_id", id},
              {"lang", "KO"},
              {"data", {{"size", size}, {"checksum", tag}, {"url", "{server}/content/" + file}}}};
}

void WriteBytes(const fs::path& file, char letter, std::size_t size) {
  // The stream is a temporary, so the file is closed and complete when this statement ends.
  // Opening it truncates an older file of the same name.
  std::ofstream(file, std::ios::binary) << std::string(size, letter);
}

class ContentsDownloadTest : public ::testing::Test {
 protected:
  // The menu of an English phone, after the start-up patch read the content list.
  std::unique_ptr<GameSession> StartToMenu(const std::string& serverUrl) {
    // A missing menu only records a failure, since a fatal assertion cannot leave a function that
    // returns a value; the caller still gets the session.
    auto s =
        std::make_unique<GameSession>(data.path(), serverUrl,
                                      std::vector<std::string>{"--device", "en_phone", "--scene",
                                                               "TitleScene", "--mute-event-log"});
    EXPECT_TRUE(s->WaitForScene("MainScene", 30));
    return s;
  }
  // True means the download stopped running within the limit, not that it succeeded: a refused or
  // offline download also ends. Callers therefore read "files", "failures" or "reason" afterwards.
  // An answer without "running" counts as still running.
  static bool Download(GameSession& s, const Json& request) {
    Json command = request;
    command["cmd"] = "dlc_download";
    EXPECT_EQ(s.Request(command).value("ok", false), true);
    return s.WaitFor([&] { return !s.Request({{"cmd", "dlc"}}).value("running", true); }, 20);
  }
  void WriteList(const fs::path& served, const Json& entries) {
    std::ofstream(served / "list/marulo_pizza_google.json")
        << Json{{"data", {{"album_list", entries}}}}.dump(2);
  }

  // Each test gets a new fixture and so an empty folder. Sessions started on it one after another
  // within a test behave as successive starts of one installation.
  testing_support::TempFolder data;
};

TEST_F(ContentsDownloadTest, AKoreanRequestBringsTheKoreanItemsAndSaysSo) {
  auto server = testing_support::StartContentServer();
  auto s = StartToMenu(server->Url(""));
  ASSERT_TRUE(Download(*s, {{"language", "ko"}}));
  const Json state = s->Request({{"cmd", "dlc"}});
  // Each item leaves two files: the content, and a marker whose name carries the list's checksum.
  // Item 101 in KO with tag r1 gives 101_KO.txt and 101_KO_r1_.bin.
  EXPECT_EQ(state["files"],
            Json::array({"101_KO.txt", "101_KO_r1_.bin", "103_KO.txt", "103_KO_r1_.bin"}));
  EXPECT_EQ(state["reason"], "");
  ASSERT_FALSE(state["progress"].empty());
  EXPECT_EQ(state["progress"].back(), 1.0);

  // One item of another language, by its id.
  ASSERT_TRUE(Download(*s, {{"language", "en"}, {"id", 102}}));
  // The four Korean files stay, and item 102 adds its content and marker, which makes six.
  EXPECT_EQ(s->Request({{"cmd", "dlc"}})["files"].size(), 6u);
  // An unknown language is refused by the command itself. The default of true makes an answer
  // without "ok" fail here too.
  EXPECT_EQ(s->Request({{"cmd", "dlc_download"}, {"language", "xx"}}).value("ok", true), false);
}

TEST_F(ContentsDownloadTest, OfflineTheTranslatedReasonIsAnswered) {
  auto server = testing_support::StartContentServer();
  // The returned pointer is not kept, so this session is destroyed at the end of the statement,
  // before the offline one opens the same folder.
  StartToMenu(server->Url(""));  // keeps the list for the offline start
  GameSession offline(data.path(), server->Url(""),
                      {"--device", "en_phone", "--scene", "TitleScene", "--mute-event-log",
                       "--probe-host", testing_support::OfflineProbeHost()});
  ASSERT_TRUE(offline.WaitForScene("MainScene", 30));
  ASSERT_TRUE(Download(offline, {{"language", "ko"}}));
  const Json state = offline.Request({{"cmd", "dlc"}});
  EXPECT_EQ(state["reason"], "You're not connected to the internet. Please check your connection.")
      << state;
  EXPECT_TRUE(state["files"].empty());
}

TEST_F(ContentsDownloadTest, AHostileListLeavesTheDataFolderAsItWasOutsideTheDownloads) {
  e2e::ServerData served;
  const std::string file = "{server}/content/101_KO.txt";
  // The id is taken as Json so that one helper can write both numeric ids and the path-like string
  // of the first entry.
  const auto entry = [](Json id, std::string lang, std::string tag, std::string url) {
    return Json{{"album_item_id", std::move(id)},
                {"lang", std::move(lang)},
                {"data", {{"size", 204}, {"checksum", std::move(tag)}, {"url", std::move(url)}}}};
  };
  // Paths are tried in the id, the tag, the URL's query and its percent-encoded form, along with a
  // tag holding a NUL and one holding the underscore that separates the parts of a marker's name.
  // The string constructor with a length of 2 is needed to keep the NUL, where a plain literal
  // would end at it. Entries 3 and 6 are the ones expected to be stored.
  WriteList(
      served.path(),
      Json::array({entry("../../1", "KO", "r1", file), entry(2, "KO", "../../../../evil", file),
                   entry(3, "KO", "r1", "{server}/content/101_KO.txt?x=/../../evil.sh"),
                   entry(4, "KO", std::string("r\0", 2) + "1", file), entry(5, "KO", "r1_", file),
                   entry(5, "KO", "r1", "{server}/content/..%2f..%2fversion"),
                   entry(6, "KO", "r1", file)}));
  auto server = testing_support::StartContentServer({"--data", served.path().string()});
  auto s = StartToMenu(server->Url(""));
  // Listed once the menu is up, so that files written during start-up do not count as added by the
  // download.
  const std::vector<std::string> before = FilesUnder(data.path());
  ASSERT_TRUE(Download(*s, {{"language", "ko"}}));
  EXPECT_EQ(s->Request({{"cmd", "quit"}})["ok"], true);
  // The program has to be gone before the folder is listed again, or files it writes while
  // quitting could be missed.
  EXPECT_TRUE(s->EndsCleanly(10));

  std::vector<std::string> added;
  const std::vector<std::string> after = FilesUnder(data.path());
  // set_difference needs both lists sorted alike; it leaves the names that are in the second
  // listing and not in the first.
  std::set_difference(after.begin(), after.end(), before.begin(), before.end(),
                      std::back_inserter(added));
  // Beside the downloads only the game's own records may appear as it runs.
  const std::vector<std::string> ownRecords = {"prefs.json", "android_notifications.json",
                                               "analytics_events.jsonl", "install_id"};
  for (const std::string& name : added)
    EXPECT_TRUE(name.starts_with("my_app_data/dlc/") ||
                std::find(ownRecords.begin(), ownRecords.end(), name) != ownRecords.end())
        << name;
  const std::vector<std::string> downloads = FilesUnder(data.path() / "my_app_data/dlc");
  // Item 3 is stored as .txt: the extension comes from the URL's path, and the "evil.sh" after the
  // question mark has no influence on the name.
  EXPECT_EQ(downloads,
            (std::vector<std::string>{"3_KO.txt", "3_KO_r1_.bin", "6_KO.txt", "6_KO_r1_.bin"}));
}

TEST_F(ContentsDownloadTest, AProgramKilledWhileDownloadingLeavesNoPartOfAFile) {
  e2e::ServerData served;
  const std::uintmax_t size = 24u * 1024 * 1024;
  {
    // Written in 24 blocks of 1 MiB. The enclosing braces close the stream, so the whole file is
    // on disk before the server starts.
    std::ofstream big(served.path() / "content/200_KO.bin", std::ios::binary);
    const std::string block(1024 * 1024, 'm');
    for (std::uintmax_t i = 0; i < size / block.size(); ++i) big << block;
  }
  WriteList(
      served.path(),
      Json::array({Json{
          {"album_item_id", 200},
          {"lang", "KO"},
          {"data",
           {{"size", size}, {"checksum", "big1"}, {"url", "{server}/content/200_KO.bin"}}}}}));
  auto server = testing_support::StartContentServer({"--data", served.path().string()});
  const fs::path dlc = data.path() / "my_app_data/dlc";
  // Killed sooner and later: whatever is under the content's name is the whole file, and
  // a marker is only ever beside a whole file.
  for (const int frames : {1, 4, 12, 30}) {
    // Every round uses the same data folder, so each start also meets whatever the previous kill
    // left behind.
    auto s = StartToMenu(server->Url(""));
    s->Request({{"cmd", "dlc_download"}, {"language", "ko"}, {"id", 200}});
    // The number of frames decides how far the download gets before the kill.
    s->Request({{"cmd", "step"}, {"frames", frames}});
    s.reset();  // the program is killed
    if (fs::exists(dlc / "200_KO.bin")) {
      EXPECT_EQ(fs::file_size(dlc / "200_KO.bin"), size) << "killed after " << frames;
    }
    // Together with the size check above, this proves that a marker stands beside complete
    // content.
    if (fs::exists(dlc / "200_KO_big1_.bin")) {
      EXPECT_TRUE(fs::exists(dlc / "200_KO.bin")) << "killed after " << frames;
    }
  }
  // The next start cleans what an interrupted write left, and a download then completes.
  auto s = StartToMenu(server->Url(""));
  ASSERT_TRUE(Download(*s, {{"language", "ko"}, {"id", 200}}));
  EXPECT_EQ(s->Request({{"cmd", "dlc"}})["files"], Json::array({"200_KO.bin", "200_KO_big1_.bin"}));
  EXPECT_EQ(fs::file_size(dlc / "200_KO.bin"), size);
}

TEST_F(ContentsDownloadTest, AnEndlessAnswerIsCutOffAtItsSizeWhileTheGameStaysSmall) {
  constexpr std::uint64_t kMiB = 1024 * 1024;
  e2e::ServerData served;
  // Item 200 is exactly at the limit, 256 MiB being the 268435456 bytes named in the message
  // below; item 201 is above it, and item 101 is an ordinary item for the recovery at the end.
  WriteList(served.path(), Json::array({Item(200, 256 * kMiB, "e1", "200_KO.bin"),
                                        Item(201, 1024 * kMiB, "e1", "201_KO.bin"),
                                        Item(101, 204, "r1", "101_KO.txt")}));
  auto server = testing_support::StartContentServer(
      {"--data", served.path().string(), "--fault", "content=endless"});
  auto s = StartToMenu(server->Url(""));
  const pid_t game = s->game().pid();
  const std::uint64_t before = PeakMemoryOf(game);

  // As large as the settings allow: the answer streams to disk until one byte too many.
  ASSERT_TRUE(Download(*s, {{"language", "ko"}, {"id", 200}}));
  Json state = s->Request({{"cmd", "dlc"}});
  EXPECT_TRUE(state["files"].empty()) << state;
  ASSERT_EQ(state["failures"].size(), 1u) << state;
  EXPECT_NE(state["failures"][0].get<std::string>().find("cut off"), std::string::npos) << state;
  // The high-water mark never falls, so reading it after the download still shows the most held
  // during it.
  const std::uint64_t peak = PeakMemoryOf(game);
  std::cout << "[ memory   ] before " << before / kMiB << " MiB, after 256 MiB of endless answer "
            << peak / kMiB << " MiB at most\n";
  // PeakMemoryOf answers 0 on failure, which would otherwise pass the upper bound below.
  EXPECT_GT(peak, 0u);
  // Had the answer been kept in memory, its 256 MiB would leave only 44 MiB for the rest of the
  // program.
  EXPECT_LT(peak, 300 * kMiB);

  // Larger than the settings allow: never asked for.
  ASSERT_TRUE(Download(*s, {{"language", "ko"}, {"id", 201}}));
  state = s->Request({{"cmd", "dlc"}});
  // One failure, not two: the list covers the latest download and does not keep the one of item
  // 200.
  ASSERT_EQ(state["failures"].size(), 1u) << state;
  EXPECT_NE(state["failures"][0].get<std::string>().find("more than the 268435456"),
            std::string::npos)
      << state;

  // The same server and the same session go on, which shows that the two failures do not block a
  // later download.
  server->SetFault("content", "clear");
  ASSERT_TRUE(Download(*s, {{"language", "ko"}, {"id", 101}}));
  EXPECT_EQ(s->Request({{"cmd", "dlc"}})["files"], Json::array({"101_KO.txt", "101_KO_r1_.bin"}));
}

// Killed at random moments of downloads that replace an older version: afterwards there is
// never more than one marker, and a marker is only ever beside the whole file of its tag.
TEST_F(ContentsDownloadTest, KillsDuringDownloadsNeverLeaveAnAmbiguousMarker) {
  constexpr std::size_t kSize = 2 * 1024 * 1024;
  constexpr int kWorkers = 4;
  constexpr int kKillsEach = 50;
  struct Tally {
    int none = 0, older = 0, newer = 0;
  };
  std::vector<Tally> tallies(kWorkers);
  std::vector<std::thread> workers;
  for (int w = 0; w < kWorkers; ++w) {
    // The worker's number is captured by value because the loop changes it while threads run. The
    // rest is captured by reference and outlives the threads, which are joined below. Each worker
    // has its own server and folder and writes only its own tally, so no lock is needed.
    workers.emplace_back([&, w] {
      e2e::ServerData served;
      auto server = testing_support::StartContentServer({"--data", served.path().string()});
      testing_support::TempFolder folder;
      const fs::path dlc = folder.path() / "my_app_data/dlc";
      // A fixed seed for each worker (1, 7920, 15839, 23758) repeats the same delays in every run,
      // though the moment a kill hits still depends on the machine.
      std::mt19937 random(static_cast<unsigned>(w * 7919 + 1));
      for (int kill = 0; kill < kKillsEach; ++kill) {
        // Each round serves a new version: the letter of its bytes is its tag.
        const char letter = static_cast<char>('a' + kill % 26);
        const std::string tag(1, letter);
        WriteBytes(served.path() / "content/300_KO.bin", letter, kSize);
        WriteList(served.path(), Json::array({Item(300, kSize, tag, "300_KO.bin")}));
        {
          GameSession s(folder.path(), server->Url(""),
                        {"--scene", "TitleScene", "--mute-event-log"});
          // The download names item 300 by its id, so the list has to be loaded first. A fatal
          // failure here ends this worker only.
          ASSERT_TRUE(s.WaitFor(
              [&] {
                return s.Request({{"cmd", "state"}})["dlcCount"] == 1;
              },
              10));
          s.Request({{"cmd", "dlc_download"}, {"language", "ko"}, {"id", 300}});
          // Waiting for the answer would let all 2000 frames finish first. Sent this way, the game
          // is still busy with them when the kill comes, at most about 40 ms later.
          s.game().SendWithoutAnswer({{"cmd", "step"}, {"frames", 2000}});
          std::this_thread::sleep_for(std::chrono::microseconds(random() % 40000));
        }  // killed
        std::vector<std::string> markers;
        // Only markers end in "_.bin"; the content, 300_KO.bin, has no underscore before the dot.
        for (const std::string& name : FilesUnder(dlc))
          if (name.ends_with("_.bin")) markers.push_back(name);
        ASSERT_LE(markers.size(), 1u) << "round " << kill << ": " << Json(markers);
        // Without a marker nothing claims that the content is complete, so there is nothing to
        // compare.
        if (markers.empty()) {
          ++tallies[w].none;
          continue;
        }
        // The prefix has seven characters, so in "300_KO_c_.bin" index 7 is the tag, c.
        const char stored = markers[0][std::string("300_KO_").size()];
        std::ifstream content(dlc / "300_KO.bin", std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(content)), {});
        // The size is checked first because a short or empty file could pass the letter check
        // below.
        ASSERT_EQ(bytes.size(), kSize) << "round " << kill;
        // Every byte of a version is its tag letter, so a single other byte means that marker and
        // content come from different versions.
        EXPECT_EQ(bytes.find_first_not_of(stored), std::string::npos)
            << "round " << kill << ": the marker " << markers[0] << " is beside other bytes";
        ++(stored == letter ? tallies[w].newer : tallies[w].older);
      }
      // The next start leaves no temporary file, and the item then downloads whole.
      GameSession s(folder.path(), server->Url(""), {"--scene", "TitleScene", "--mute-event-log"});
      ASSERT_TRUE(s.WaitFor([&] { return s.Request({{"cmd", "state"}})["dlcCount"] == 1; }, 10));
      for (const std::string& name : FilesUnder(dlc)) EXPECT_FALSE(name.ends_with(".tmp")) << name;
    });
  }
  // The tallies may be read only after every worker has finished.
  for (std::thread& worker : workers) worker.join();
  Tally all;
  for (const Tally& t : tallies) {
    all.none += t.none;
    all.older += t.older;
    all.newer += t.newer;
  }
  std::cout << "[ kills    ] " << kWorkers * kKillsEach << " kills: " << all.older
            << " left the older version, " << all.newer << " the newer, " << all.none
            << " no marker\n";
  // These two guard the test itself: if all kills fell on the same side of the download, the
  // checks above would have proved little.
  EXPECT_GT(all.newer, 0) << "no kill came late enough to find a download complete";
  EXPECT_GT(all.older + all.none, 0) << "no kill came before a download completed";
}

}  // namespace
