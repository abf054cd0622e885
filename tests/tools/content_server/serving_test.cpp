// What the content server serves: version files at both paths, the content list they name,
// content files, pictures and document pages, and nothing outside its data folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/support/env/test_paths.hpp"
#include "tests/tools/content_server/raw_connection.hpp"
#include "tests/tools/content_server/server_fixture.hpp"

namespace {

using content_server_test::ServerTest;
using nlohmann::json;

// Two prefixes times two devices make four requests, each of which must give the same set of keys
// and the same list address.
TEST_F(ServerTest, VersionFilesAtTheProductionAndTestPaths) {
  Start();
  for (const char* prefix : {"/app/version/", "/version/"}) {
    for (const char* device : {"phone", "tablet"}) {
      const std::string path = std::string(prefix) + "marulo_pizza_google_" + device;
      SCOPED_TRACE(path);
      const auto answer = Get(path);
      ASSERT_TRUE(answer);
      EXPECT_EQ(answer->status, 200);
      // The parse throws on a body that is not JSON, which fails the test here.
      const json version = json::parse(answer->body);
      for (const char* key : {"app_info", "listdata", "event", "notice", "version"}) {
        EXPECT_TRUE(version.contains(key)) << key;
      }
      // The list address must be absolute and point at this very server, so it is built from the
      // running server and not written out.
      EXPECT_EQ(version["listdata"]["url"], server->Url("/list/marulo_pizza_google.json"));
    }
  }
  EXPECT_EQ(Get("/app/version/unknown_app_phone")->status, 404);
}

// The list the version file names is served, and each entry's size is its file's size.
TEST_F(ServerTest, ContentListMatchesTheContentFiles) {
  Start();
  const json version = json::parse(Get("/version/marulo_pizza_google_phone")->body);
  // The address with no path. The urls in the JSON are absolute while Get takes a path, so each is
  // cut by this length; they have to begin with this address for the rest to be a path.
  const std::string prefix = server->Url("");
  const std::string listUrl = version["listdata"]["url"];
  const auto list = Get(listUrl.substr(prefix.size()));
  ASSERT_EQ(list->status, 200);
  const json entries = json::parse(list->body)["data"]["album_list"];
  // The exact count keeps the loop below from passing on an empty list. Adding or removing an
  // entry in the served list means changing it.
  ASSERT_EQ(entries.size(), 3u);
  for (const json& entry : entries) {
    const std::string url = entry["data"]["url"];
    SCOPED_TRACE(url);
    const auto file = Get(url.substr(prefix.size()));
    ASSERT_EQ(file->status, 200);
    // Compares the listed size with the bytes received, so a content file whose length changes
    // fails here unless its entry changes too.
    EXPECT_EQ(file->body.size(), entry["data"]["size"].get<std::size_t>());
  }
  for (const json& event : version["event"]) {
    // Only image dialogs carry a picture to fetch; other types are passed over.
    if (event["dialog"]["type"] != "image") continue;
    const std::string picture = event["dialog"]["image"]["url"];
    const auto answer = Get(picture.substr(prefix.size()));
    ASSERT_EQ(answer->status, 200) << picture;
    EXPECT_EQ(answer->get_header_value("Content-Type"), "image/png");
  }
}

// The pages to ask for come from the settings record in the source tree, not from a list kept
// here, so a new document url in that record is tested without a change to this code.
TEST_F(ServerTest, DocumentPagesOfTheSettingsRecord) {
  Start();
  std::ifstream file(testing_support::SourceDir() / "assets/LumoSettingAppInfo.json");
  const json settings = json::parse(file);
  int pages = 0;
  for (const auto& [key, value] : settings.items()) {
    // Converting a JSON value that is not a string to std::string would throw, so such settings
    // are skipped first.
    if (!value.is_string()) continue;
    const std::string url = value;
    const auto at = url.find("/docs/");
    if (at == std::string::npos) continue;
    SCOPED_TRACE(key);
    // Only the part from "/docs/" on is requested, so the host written in the record does not
    // matter and this test's server answers.
    const auto answer = Get(url.substr(at));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    EXPECT_TRUE(answer->get_header_value("Content-Type").starts_with("text/html"));
    ++pages;
  }
  // Without this floor the test would pass having checked nothing, for instance if the urls no
  // longer held "/docs/".
  EXPECT_GE(pages, 5);
}

TEST_F(ServerTest, NothingOutsideTheDataFolderIsServed) {
  // A copy of the data folder with a link that points out of it.
  const auto data = std::filesystem::temp_directory_path() /
                    ("marulo-content-data-" + std::to_string(::getpid()));
  // Clears what an interrupted run with the same process id may have left; the copy and the links
  // below throw when their targets already exist.
  std::filesystem::remove_all(data);
  std::filesystem::copy(testing_support::SourceDir() / "tools/content-server/data", data,
                        std::filesystem::copy_options::recursive);
  // One link is the requested file itself and the next is a folder on the way to it. Their request
  // paths hold no "..", so looking for dots in the path is not enough to refuse them.
  std::filesystem::create_symlink("/etc/hostname", data / "content" / "leak.txt");
  std::filesystem::create_directory_symlink("/etc", data / "content" / "etc");
  Start({"--data", data.string()});

  // The cases climb out with plain dots, escaped dots and escaped slashes, or go through the
  // links. "/version/..%2fcontent%2f101_KO.txt" stays inside the data folder but leaves the
  // version folder, and is refused as well. The last two name no file.
  for (const char* path :
       {"/content/../../../../etc/passwd", "/content/%2e%2e/%2e%2e/%2e%2e/etc/passwd",
        "/..%2f..%2f..%2fetc%2fpasswd", "/content/leak.txt", "/content/etc/passwd",
        "/app/version/../../../../etc/passwd", "/version/..%2fcontent%2f101_KO.txt", "/content",
        "/"}) {
    SCOPED_TRACE(path);
    const auto answer = Get(path);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 404);
    // Entries in /etc/passwd include one starting with "root:", so this catches its text in an
    // answer whatever the status says.
    EXPECT_EQ(answer->body.find("root:"), std::string::npos);
  }
  // Shows that the copied folder is really being served, so the 404s above are refusals and not
  // the result of a wrong folder.
  EXPECT_EQ(Get("/content/101_KO.txt")->status, 200);
  // The server stops before its folder goes. TearDown resets the pointer again, which does nothing
  // on an empty one.
  server.reset();
  std::filesystem::remove_all(data);
}

// HEAD answers what GET would, without the body: for the rewritten JSON files and for the
// files sent from disk alike.
TEST_F(ServerTest, HeadAnswersAsGetWithoutTheBody) {
  Start();
  for (const char* path :
       {"/version/marulo_pizza_google_phone", "/content/101_KO.txt", "/popup/welcome.png"}) {
    SCOPED_TRACE(path);
    const auto got = Get(path);
    const auto head = client->Head(path);
    ASSERT_TRUE(got);
    ASSERT_TRUE(head);
    EXPECT_EQ(head->status, 200);
    EXPECT_TRUE(head->body.empty());
    // A HEAD answer has no body to measure, so its declared length is held against the body GET
    // received.
    EXPECT_EQ(head->get_header_value("Content-Length"), std::to_string(got->body.size()));
    EXPECT_EQ(head->get_header_value("Content-Type"), got->get_header_value("Content-Type"));
  }
}

// A path whose decoded bytes name no file is refused as a bad request, where the library's
// own reading of it would end at a NUL and serve the file before it.
TEST_F(ServerTest, PathsWithBytesThatNameNoFileAreBadRequests) {
  Start();
  for (const char* path :
       {"/content/101_KO.txt%00.png", "/content/101_KO.txt%00", "/content%5c101_KO.txt",
        "/content/101_KO.txt%0a", "/content/%C0%AE", "/content/101_KO.txt%zz"}) {
    SCOPED_TRACE(path);
    // A raw connection sends the path exactly as written, with no client library to re-encode it.
    // Each path gets a new connection, so one refusal cannot affect the next case.
    content_server_test::RawConnection connection(server->port());
    ASSERT_TRUE(
        connection.Send(std::string("GET ") + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
    // The head ends in "\r\n\r\n", which does not contain "\n\n", so reading goes on past the head
    // to the body text checked below. It ends at a blank line in that form, when the server
    // closes, or after five seconds.
    const std::string answer = connection.Receive(std::chrono::seconds(5), "\n\n");
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 400")) << answer;
    EXPECT_NE(answer.find("bad request path"), std::string::npos) << answer;
  }
  EXPECT_EQ(Get("/content/101_KO.txt")->status, 200);
}

TEST_F(ServerTest, CommandLineMistakesAreRefused) {
  // The server is started because RunCommand is called through it; the runs under test are
  // separate and have their own arguments.
  Start();
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{"--fault", "version=slowly:10"},
                                             {"--fault", "version"},
                                             {"--port", "70000"},
                                             {"--fault-token", "short"},
                                             {"--fault-token", "sixteen chars ok"},
                                             {"--data", "/no/such/folder"},
                                             {"--bogus"}}) {
    SCOPED_TRACE(arguments[0] + " " + arguments.back());
    // Port 0 comes first and the case's arguments follow, so the port case passes --port twice, 0
    // and then 70000, and the later value must still be refused.
    std::vector<std::string> all{"--port", "0"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    const auto run = server->RunCommand(all);
    EXPECT_NE(run.exitCode, 0);
    // A failing exit code alone could come from a server that started and then stopped; this also
    // requires that it never reported listening.
    EXPECT_EQ(run.out.find("listening"), std::string::npos);
  }
}

}  // namespace
