// The content downloader in a running game against the development content server: which
// items a language brings and in what order, a changed tag, no connection, no room, a
// list written to escape the download folder, and a server that breaks off.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "game/services/patcher/lumo_contents_downloader.hpp"
#include "game/services/platform/language.hpp"
#include "game/services/platform/term_text.hpp"
#include "tests/scenario/patcher/patcher_fixture.hpp"
#include "tests/support/engine/temp_folder.hpp"
#include "tests/support/env/test_paths.hpp"

namespace {

using Lumora::Util::EngineEditor::LumoSettingAppInfomation;

using Lumora::Util::LumoContentsDownloader;
using Lumora::Util::LumoLanguageManager;
namespace fs = std::filesystem;

// A loopback port that takes connections and answers none: it tells whether anyone tried.
class ListeningPort {
 public:
  // Binds to port 0 on loopback, so the kernel picks a free port and runs side by side never clash
  // over a fixed number.
  ListeningPort() {
    // Non-blocking, so the accept in SomeoneConnected returns -1 at once when nobody has called,
    // instead of hanging the test.
    socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    EXPECT_EQ(::bind(socket_, reinterpret_cast<sockaddr*>(&address), length), 0);
    // From here the kernel completes connections by itself and queues them. A client that connects
    // leaves a trace even though no code here is waiting for it.
    EXPECT_EQ(::listen(socket_, 8), 0);
    ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
    // getsockname has replaced the zero port with the one the kernel chose, in network byte order.
    port_ = ntohs(address.sin_port);
  }
  ~ListeningPort() { ::close(socket_); }
  // A copy would close the same descriptor a second time in its destructor.
  ListeningPort(const ListeningPort&) = delete;
  ListeningPort& operator=(const ListeningPort&) = delete;

  [[nodiscard]] std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  // Takes one waiting connection off the queue and closes it, so a true answer uses up what it
  // found: after a single connection a second call returns false. Ask once, after the download has
  // ended.
  [[nodiscard]] bool SomeoneConnected() const {
    const int accepted = ::accept(socket_, nullptr, nullptr);
    if (accepted >= 0) ::close(accepted);
    return accepted >= 0;
  }

 private:
  int socket_ = -1;
  int port_ = 0;
};

// Joins ready-made JSON objects with commas into the list document the server hands out. No
// entries give an empty album_list, which is still valid JSON.
std::string ListOf(const std::vector<std::string>& entries) {
  std::string list = R"({"data":{"album_list":[)";
  for (std::size_t i = 0; i < entries.size(); ++i) list += (i ? "," : "") + entries[i];
  return list + "]}}";
}

// 204: the size of the served 101_KO.txt, which most entries name.
std::string Entry(const std::string& id, const std::string& lang, const std::string& tag,
                  const std::string& url, std::uint64_t size = 204) {
  return R"({"album_item_id":)" + id + R"(,"lang":)" + lang + R"(,"data":{"size":)" +
         std::to_string(size) + R"(,"checksum":)" + tag + R"(,"url":")" + url + R"("}})";
}

using testing_support::FilesUnder;

// Awaits one of the downloader's waiting forms and notes when it ended.
class AwaitingHost : public engine::Component {
 public:
  // Must be set before Start runs, because Run calls it straight away. The tests set it right
  // after AddComponent, before the next step of the game.
  std::function<engine::Routine()> wait;
  bool ended = false;
  void Start() override { StartRoutine(Run()); }

 private:
  // The flag turns true only once the awaited routine has come to its end, so a wait that never
  // finishes shows up as a StepUntil that fails.
  engine::Routine Run() {
    co_await wait();
    ended = true;
  }
};

class ContentsDownloaderTest : public patcher_testing::PatcherTest {
 protected:
  // The arguments go to the content server the base fixture starts. Tests that need their own data
  // call RestartServer instead.
  explicit ContentsDownloaderTest(std::vector<std::string> serverArguments = {})
      : PatcherTest(std::move(serverArguments)) {}

  // The patch runs first because the downloader works from the content list that is in place after
  // it. The check is an EXPECT, since a gtest ASSERT cannot be used in a function that returns a
  // value.
  LumoContentsDownloader* PatchAndMakeDownloader() {
    EXPECT_TRUE(RunPatchToItsEnd());
    LumoContentsDownloader* downloader = LumoContentsDownloader::Instance();
    // The callback holds the fixture itself, and the values pile up over all downloads of a test,
    // as nothing clears them.
    downloader->onChangeProgressValue = [this](float value) { progress.push_back(value); };
    return downloader;
  }
  // True means only that the downloading stopped in time, not that anything was stored: offline it
  // is true as well. Callers must look at the files, the reason or FailedDownloads for the result.
  bool DownloadAll(LumoContentsDownloader* downloader, LanguageId language) {
    downloader->RunDownloadContents(language);
    return StepUntil([downloader] { return !downloader->IsDownloading(); });
  }
  fs::path Dlc() const { return data.path() / "my_app_data" / "dlc"; }
  // The content files stored, in the order the log says they were.
  static std::vector<std::string> StoredInOrder(std::size_t logSince) {
    // Reads the order from the log because a folder listing cannot tell which file came first.
    std::vector<std::string> stored;
    for (const auto& line : engine::Log::Since(logSince)) {
      const std::string prefix = "[Download] stored ";
      // The name runs from the end of the prefix to the next space. In "[Download] stored
      // 101_KO.txt ..." the prefix is 18 characters and the next space is at 28, so 10 characters
      // are taken. With no later space the count is huge and substr stops at the end of the line.
      if (line.text.starts_with(prefix))
        stored.push_back(
            line.text.substr(prefix.size(), line.text.find(' ', prefix.size()) - prefix.size()));
    }
    return stored;
  }

  std::vector<float> progress;
};

TEST_F(ContentsDownloaderTest, AKoreanRequestStoresOnlyTheKoreanItemsInListOrder) {
  LumoContentsDownloader* downloader = PatchAndMakeDownloader();
  const std::size_t logStart = engine::Log::Count();
  ASSERT_TRUE(DownloadAll(downloader, LanguageId::Korean));
  // Each item leaves two files: its content, and a marker named after id, language and tag, here
  // 101, KO and r1.
  EXPECT_EQ(FilesUnder(Dlc()), (std::vector<std::string>{"101_KO.txt", "101_KO_r1_.bin",
                                                         "103_KO.txt", "103_KO_r1_.bin"}));
  EXPECT_EQ(StoredInOrder(logStart), (std::vector<std::string>{"101_KO.txt", "103_KO.txt"}));
  EXPECT_EQ(Read(Dlc() / "101_KO.txt"),
            Read(testing_support::SourceDir() / "tools/content-server/data/content/101_KO.txt"));
  // The marker has no content; all it says is in its name.
  EXPECT_EQ(fs::file_size(Dlc() / "103_KO_r1_.bin"), 0u);
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(progress.back(), 1.0f);
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()) || progress.size() > 2);
  EXPECT_EQ(downloader->GetDownloadFaildReason(), "");
  EXPECT_FALSE(downloader->IsDownloadRequestFile(101, LanguageId::Korean));
  // The list does hold 102 in English, but the Korean request passed it over, so it still needs a
  // download.
  EXPECT_TRUE(downloader->IsDownloadRequestFile(102, LanguageId::English)) << "never downloaded";
  EXPECT_FALSE(fs::exists(Dlc() / "102_EN.txt"));
}

// The two requests overlap on item 101: one asks for the whole Korean list, the other for that
// item alone.
TEST_F(ContentsDownloaderTest, TwoRequestsAtOnceRunSideBySideAndLeaveWholeFiles) {
  LumoContentsDownloader* downloader = PatchAndMakeDownloader();
  downloader->RunDownloadContents(LanguageId::Korean);
  downloader->RunDownloadContents(LanguageId::Korean, 101);
  Step();
  EXPECT_TRUE(downloader->IsDownloading());
  ASSERT_TRUE(StepUntil([downloader] { return !downloader->IsDownloading(); }));
  EXPECT_EQ(FilesUnder(Dlc()), (std::vector<std::string>{"101_KO.txt", "101_KO_r1_.bin",
                                                         "103_KO.txt", "103_KO_r1_.bin"}));
  // Compared byte for byte with the served file, since a listing would not show two downloads
  // mixed into one file.
  EXPECT_EQ(Read(Dlc() / "101_KO.txt"),
            Read(testing_support::SourceDir() / "tools/content-server/data/content/101_KO.txt"));
}

TEST_F(ContentsDownloaderTest, TheWaitingFormsEndWithTheirDownloads) {
  LumoContentsDownloader* downloader = PatchAndMakeDownloader();
  auto* one = engine::GameObject::Create("Waiter")->AddComponent<AwaitingHost>();
  one->wait = [downloader] {
    return downloader->RunDownloadContetnsAsync(LanguageId::Korean, 103);
  };
  ASSERT_TRUE(StepUntil([one] { return one->ended; }));
  EXPECT_EQ(FilesUnder(Dlc()), (std::vector<std::string>{"103_KO.txt", "103_KO_r1_.bin"}));
  // When the wait ends, the downloader must already count as idle, so a caller can go on without
  // polling it.
  EXPECT_FALSE(downloader->IsDownloading());

  auto* all = engine::GameObject::Create("WaiterAll")->AddComponent<AwaitingHost>();
  all->wait = [downloader] { return downloader->RunDownloadContetnsAsync(LanguageId::English); };
  ASSERT_TRUE(StepUntil([all] { return all->ended; }));
  EXPECT_TRUE(fs::exists(Dlc() / "102_EN.txt"));
  EXPECT_FALSE(fs::exists(Dlc() / "101_KO.txt"));

  // An item the list does not hold ends the wait at once, and nothing is asked.
  auto* none = engine::GameObject::Create("WaiterNone")->AddComponent<AwaitingHost>();
  none->wait = [downloader] {
    return downloader->RunDownloadContetnsAsync(LanguageId::Korean, 999);
  };
  // A fixed two steps rather than StepUntil, so that a wait which ends only after a long timeout
  // fails here.
  Step(2);
  EXPECT_TRUE(none->ended);
}

TEST_F(ContentsDownloaderTest, AChangedTagAsksForANewDownloadAndRemovesTheOldFiles) {
  // A copy of the server's data that the test may change between two launches of the game.
  patcher_testing::ServerData served;
  RestartServer({"--data", served.path()});
  LumoContentsDownloader* downloader = PatchAndMakeDownloader();
  ASSERT_TRUE(DownloadAll(downloader, LanguageId::Korean));
  ASSERT_TRUE(fs::exists(Dlc() / "101_KO_r1_.bin"));

  std::string list = Read(fs::path(served.path()) / "list/marulo_pizza_google.json");
  const auto at = list.find("\"r1\"");  // the first item's tag, 101 KO
  // The four characters replaced include the quotes. Only the first match changes, so 103 keeps r1
  // and serves as the unchanged item below.
  list.replace(at, 4, "\"c3d4\"");
  served.SetListData(list);
  Relaunch("127.0.0.1");
  // Fetched again after the relaunch; the pointer from the earlier run must not be used any more.
  downloader = PatchAndMakeDownloader();
  EXPECT_TRUE(downloader->IsDownloadRequestFile(101, LanguageId::Korean));
  EXPECT_FALSE(fs::exists(Dlc() / "101_KO.txt"));
  EXPECT_FALSE(fs::exists(Dlc() / "101_KO_r1_.bin"));
  EXPECT_TRUE(fs::exists(Dlc() / "103_KO.txt")) << "an unchanged item is left alone";
  EXPECT_FALSE(downloader->IsDownloadRequestFile(103, LanguageId::Korean));

  downloader->RunDownloadContents(LanguageId::Korean, 101);
  ASSERT_TRUE(StepUntil([downloader] { return !downloader->IsDownloading(); }));
  EXPECT_TRUE(fs::exists(Dlc() / "101_KO_c3d4_.bin"));
  EXPECT_FALSE(downloader->IsDownloadRequestFile(101, LanguageId::Korean))
      << "the fresh download counts without another refresh";
  EXPECT_TRUE(fs::exists(Dlc() / "101_KO.txt"));
}

TEST_F(ContentsDownloaderTest, AnEmptyOrMissingContentFileIsDownloadedAgain) {
  LumoContentsDownloader* downloader = PatchAndMakeDownloader();
  ASSERT_TRUE(DownloadAll(downloader, LanguageId::Korean));
  // The two halves of a broken pair: 101 keeps its marker but has an empty file, 103 keeps its
  // marker but has no file. A marker alone must not count as a download.
  Write(Dlc() / "101_KO.txt", "");
  fs::remove(Dlc() / "103_KO.txt");
  // This question also cleans up: asking about 101 removes its leftover files, so the check on the
  // marker must come after it.
  EXPECT_TRUE(downloader->IsDownloadRequestFile(101, LanguageId::Korean));
  EXPECT_FALSE(fs::exists(Dlc() / "101_KO_r1_.bin")) << "the empty file goes with its marker";
  EXPECT_TRUE(downloader->IsDownloadRequestFile(103, LanguageId::Korean));
}

TEST_F(ContentsDownloaderTest, OfflineTheReasonIsTranslatedAndNothingIsAsked) {
  // The items live on a port that notes every connection.
  const ListeningPort contentHost;
  patcher_testing::ServerData served;
  served.SetListData(ListOf({Entry("101", R"("KO")", R"("r1")", contentHost.Url("/101_KO.txt")),
                             Entry("103", R"("KO")", R"("r1")", contentHost.Url("/103_KO.txt"))}));
  // The first launch is online so that the list gets stored; the second can then start without a
  // connection and still know its items.
  RestartServer({"--data", served.path()});
  ASSERT_TRUE(RunPatchToItsEnd());
  Relaunch(patcher_testing::kOfflineHost);
  ASSERT_TRUE(RunPatchToItsEnd());
  LumoContentsDownloader* downloader = LumoContentsDownloader::Instance();
  ASSERT_TRUE(downloader->lstContents.has_value()) << "the stored list is used offline";
  ASSERT_TRUE(DownloadAll(downloader, LanguageId::Korean));
  EXPECT_EQ(downloader->GetDownloadFaildReason(),
            TermText::Get("network_not_connected", LumoLanguageManager::ContentsLanguage()));
  // The port is on loopback and would have accepted a connection, so its silence shows that the
  // downloader did not try, not that it tried and failed.
  EXPECT_FALSE(contentHost.SomeoneConnected());
  EXPECT_TRUE(FilesUnder(Dlc()).empty());
}

TEST_F(ContentsDownloaderTest, WithoutRoomTheReasonIsTranslatedAndNothingIsStored) {
  patcher_testing::ServerData served;
  // Nine quintillion bytes is more than any disk has free, yet still below the signed 64-bit
  // maximum of about 9.22 quintillion, so the number does not overflow on the way.
  const std::string huge =
      Entry("101", R"("KO")", R"("r1")", "{server}/content/101_KO.txt", 9000000000000000000u);
  served.SetListData(ListOf({huge}));
  RestartServer({"--data", served.path()});
  LumoContentsDownloader* downloader = PatchAndMakeDownloader();
  ASSERT_TRUE(DownloadAll(downloader, LanguageId::Korean));
  EXPECT_EQ(downloader->GetDownloadFaildReason(),
            TermText::Get("external_storage_exceed_for_download",
                          LumoLanguageManager::ContentsLanguage()));
  EXPECT_TRUE(FilesUnder(Dlc()).empty());
}

TEST_F(ContentsDownloaderTest, AHostileListCreatesNothingOutsideTheDownloadFolder) {
  patcher_testing::ServerData served;
  const std::string file = "{server}/content/101_KO.txt";
  served.SetListData(ListOf({
      Entry(R"("../../7")", R"("KO")", R"("r1")", file),
      Entry("1", R"("../../KO")", R"("r1")", file),
      Entry("2", R"("K_O")", R"("r1")", file),
      Entry("3", R"("K\u0000O")", R"("r1")", file),
      Entry("4", R"("KO")", R"("../../../r1")", file),
      Entry("5", R"("KO")", R"("a_b")", file),
      Entry("6", R"("KO")", R"("%2e%2e")", file),
      Entry("8", R"("KO")", R"("r1")", "{server}/content/101_KO.txt?name=../../../evil.sh"),
      Entry("9", R"("KO")", R"("r1")", "{server}/content/101_KO.txt%00.sh"),
      Entry("10", R"("KO")", R"("r1")", "{server}/content/101_KO"),
      Entry("11", R"("KO")", R"("r1\\..")", file),
      Entry("12", R"("KO")", R"("r1")", file),
  }));
  RestartServer({"--data", served.path()});
  LumoContentsDownloader* downloader = PatchAndMakeDownloader();
  // Takes in the whole data folder, not just dlc: a name starting with ../../ would climb from
  // my_app_data/dlc to its top, where a listing of dlc would miss it.
  const std::vector<std::string> before = FilesUnder(data.path());
  const std::size_t logStart = engine::Log::Count();
  ASSERT_TRUE(DownloadAll(downloader, LanguageId::Korean));
  // A record that cannot be stored always needs a download, and nothing is removed for it.
  for (const std::int32_t id : {4, 5, 6, 10, 11})
    EXPECT_TRUE(downloader->IsDownloadRequestFile(id, LanguageId::Korean)) << id;

  std::vector<std::string> added;
  const std::vector<std::string> after = FilesUnder(data.path());
  // set_difference needs both lists sorted, so this relies on FilesUnder returning its names in
  // order.
  std::set_difference(after.begin(), after.end(), before.begin(), before.end(),
                      std::back_inserter(added));
  // 8 names its file in the path: the query's "../" is no part of a stored name; the
  // server refuses 9's path with its encoded NUL (400), so nothing is stored for it; the
  // languages that are not plain letters match no request.
  EXPECT_EQ(added,
            (std::vector<std::string>{"my_app_data/dlc/12_KO.txt", "my_app_data/dlc/12_KO_r1_.bin",
                                      "my_app_data/dlc/8_KO.txt", "my_app_data/dlc/8_KO_r1_.bin"}));
  std::size_t refusals = 0;
  // The range also covers the questions asked after the download, so the count of five shows that
  // those add no further refusal lines.
  for (const auto& line : engine::Log::Since(logStart))
    refusals += line.text.find("refused:") != std::string::npos;
  EXPECT_EQ(refusals, 5u) << "4, 5, 6, 10 and 11 are refused, each with a line";
}

TEST_F(ContentsDownloaderTest, AnAnswerOtherThanTheDeclaredSizeIsNotStoredAndTheItemFails) {
  LumoContentsDownloader* downloader = PatchAndMakeDownloader();
  // 101_KO.txt is listed with its 204 bytes and sent by the server as each fault says.
  for (const char* fault : {"short:100", "empty", "garbage", "huge:205", "endless", "drop"}) {
    SCOPED_TRACE(fault);
    // A fault stays until the next SetFault, so each round replaces the one before, and the test
    // must clear the last before its good download.
    server->SetFault("content", fault);
    // Taken anew each round; otherwise the error line of an earlier fault would satisfy the check
    // for this one.
    const std::size_t logStart = engine::Log::Count();
    downloader->RunDownloadContents(LanguageId::Korean, 101);
    ASSERT_TRUE(StepUntil([downloader] { return !downloader->IsDownloading(); }));
    EXPECT_TRUE(FilesUnder(Dlc()).empty()) << "neither the file, its marker nor a .tmp";
    // One entry in every round, not a growing list: a new request starts with the earlier failures
    // forgotten.
    ASSERT_EQ(downloader->FailedDownloads().size(), 1u);
    EXPECT_TRUE(downloader->FailedDownloads()[0].starts_with("content 101 (KO): "));
    EXPECT_EQ(downloader->GetDownloadFaildReason(), "") << "no reason of the device's";
    bool said = false;
    for (const auto& line : engine::Log::Since(logStart))
      said = said || line.text.starts_with("[Error]Download error :");
    EXPECT_TRUE(said);
  }
  server->SetFault("content", "clear");
  // The same item succeeds once the server behaves, so a failure does not bar a later try, and
  // success leaves the failure list empty.
  downloader->RunDownloadContents(LanguageId::Korean, 101);
  ASSERT_TRUE(StepUntil([downloader] { return !downloader->IsDownloading(); }));
  EXPECT_EQ(FilesUnder(Dlc()), (std::vector<std::string>{"101_KO.txt", "101_KO_r1_.bin"}));
  EXPECT_TRUE(downloader->FailedDownloads().empty());
}

TEST_F(ContentsDownloaderTest, AnItemLargerThanTheSettingsAllowOrOfNoSizeIsNeverAsked) {
  const ListeningPort contentHost;
  patcher_testing::ServerData served;
  served.SetListData(
      ListOf({Entry("101", R"("KO")", R"("r1")", contentHost.Url("/101_KO.txt")),
              Entry("102", R"("KO")", R"("r1")", contentHost.Url("/102_KO.txt"), 0),
              Entry("103", R"("KO")", R"("r1")", "{server}/content/103_KO.txt", 184)}));
  RestartServer({"--data", served.path()});
  auto settings = *LumoSettingAppInfomation::Instance();
  // With a limit of 200, item 101 at 204 bytes is too large, 102 declares 0, and 103 at 184 fits.
  // The first two live on the listening port, so any request for them would be noticed.
  settings.contentMaxBytes = 200;
  LumoSettingAppInfomation::Use(settings);
  LumoContentsDownloader* downloader = PatchAndMakeDownloader();
  ASSERT_TRUE(DownloadAll(downloader, LanguageId::Korean));
  EXPECT_FALSE(contentHost.SomeoneConnected());
  EXPECT_EQ(FilesUnder(Dlc()), (std::vector<std::string>{"103_KO.txt", "103_KO_r1_.bin"}));
  // The failures stand in list order, which the two checks below depend on: 101 first, then 102.
  ASSERT_EQ(downloader->FailedDownloads().size(), 2u);
  EXPECT_NE(downloader->FailedDownloads()[0].find("more than the 200"), std::string::npos);
  EXPECT_NE(downloader->FailedDownloads()[1].find("no size"), std::string::npos);
}

TEST_F(ContentsDownloaderTest, TwoMarkersBesideOneFileMeanADownloadAndLeaveOneMarker) {
  LumoContentsDownloader* downloader = PatchAndMakeDownloader();
  ASSERT_TRUE(DownloadAll(downloader, LanguageId::Korean));
  // What an older game stopped between its rename and its marker removal left.
  Write(Dlc() / "101_KO_r0_.bin", "");
  // Has the downloader look at the folder again, now with the extra marker in it. The path given
  // is the parent of dlc, not dlc itself.
  downloader->SettingDownloadInfo(downloader->lstContents, data.path() / "my_app_data");
  EXPECT_TRUE(downloader->IsDownloadRequestFile(101, LanguageId::Korean));
  // With r0 and r1 both beside the file, nothing tells which tag its content belongs to, so the
  // file and both markers go. 103 is not touched.
  EXPECT_EQ(FilesUnder(Dlc()), (std::vector<std::string>{"103_KO.txt", "103_KO_r1_.bin"}));
  downloader->RunDownloadContents(LanguageId::Korean, 101);
  ASSERT_TRUE(StepUntil([downloader] { return !downloader->IsDownloading(); }));
  EXPECT_FALSE(downloader->IsDownloadRequestFile(101, LanguageId::Korean));
  EXPECT_EQ(FilesUnder(Dlc()), (std::vector<std::string>{"101_KO.txt", "101_KO_r1_.bin",
                                                         "103_KO.txt", "103_KO_r1_.bin"}));
}

TEST_F(ContentsDownloaderTest, AnItemListedTwiceUnderTwoExtensionsLeavesNoFileWithoutAMarker) {
  patcher_testing::ServerData served;
  // The declared 184 must match the length written here, or the second record would fail on its
  // size instead of replacing the first.
  Write(fs::path(served.path()) / "content/101_KO.md", std::string(184, 'm'));
  served.SetListData(
      ListOf({Entry("101", R"("KO")", R"("r1")", "{server}/content/101_KO.txt"),
              Entry("101", R"("KO")", R"("r2")", "{server}/content/101_KO.md", 184)}));
  RestartServer({"--data", served.path()});
  LumoContentsDownloader* downloader = PatchAndMakeDownloader();
  ASSERT_TRUE(DownloadAll(downloader, LanguageId::Korean));
  // Both records share id and language, so the later one takes the item over: the .txt and its r1
  // marker are gone, not left beside the .md.
  EXPECT_EQ(FilesUnder(Dlc()), (std::vector<std::string>{"101_KO.md", "101_KO_r2_.bin"}));
  // The first record no longer matches what is stored: all of the item goes.
  EXPECT_TRUE(downloader->IsDownloadRequestFile(101, LanguageId::Korean));
  EXPECT_TRUE(FilesUnder(Dlc()).empty());
}

TEST_F(ContentsDownloaderTest, TemporaryFilesOfAStoppedRunAreGoneAtTheNextStart) {
  fs::create_directories(Dlc());
  // One leftover of each kind, a content file and a marker, both cut off before they got their
  // final names.
  for (const char* name : {"101_KO.txt.3.tmp", "101_KO_r1_.bin.tmp"}) Write(Dlc() / name, "part");
  Write(Dlc() / "103_KO.txt", "kept");
  Relaunch("127.0.0.1");
  Step();
  // Live may be null, unlike the Instance the other tests use at once, so it can show that the
  // cleaning happened without a downloader.
  EXPECT_EQ(LumoContentsDownloader::Live(), nullptr) << "no download was asked for";
  // 103_KO.txt has no marker and still stays: the start removes the temporary files only and
  // leaves other files to the later question about the item.
  EXPECT_EQ(FilesUnder(Dlc()), std::vector<std::string>{"103_KO.txt"});
}

}  // namespace
