// Fault injection per route, set at start with --fault and at run time with the fault
// command (the admin endpoint).
#include <gtest/gtest.h>

#include <chrono>

#include "tests/tools/content_server/server_fixture.hpp"
#include "tools/content-server/file_answer.hpp"
#include "tools/content-server/request_target.hpp"

namespace {

using content_server_test::ServerTest;
using namespace std::chrono_literals;

// Sets faults on the server's routes and checks what a client then sees, including that the normal
// answer returns once they are cleared. A fault is a route name with a kind, given either as a
// start argument or through SetFault while the server runs. A later fault on a route replaces the
// earlier one, which lets one test walk through the kinds without clearing in between.
constexpr const char* kVersion = "/app/version/marulo_pizza_google_phone";

TEST_F(ServerTest, FaultsGivenAtStartApplyToTheirRouteOnly) {
  Start({"--fault", "version=status:503", "--fault", "log=drop"});
  EXPECT_EQ(Get(kVersion)->status, 503);
  EXPECT_EQ(Get("/version/marulo_pizza_google_tablet")->status, 503);
  EXPECT_EQ(Get("/docs/privacy")->status, 200);
  // A dropped connection yields an empty result with no status to read, so the result itself is
  // tested. The event must not have been stored either.
  const auto dropped = PostEvents("data={\"log\":[{\"event\":\"start_app\"}]}");
  EXPECT_FALSE(dropped) << "the connection closed without an answer";
  EXPECT_TRUE(server->Events().empty());
}

TEST_F(ServerTest, EachFaultKindAtRunTime) {
  Start();
  const std::string clean = Get(kVersion)->body;

  server->SetFault("version", "status:500");
  EXPECT_EQ(Get(kVersion)->status, 500);

  server->SetFault("version", "slow:400");
  const auto start = std::chrono::steady_clock::now();
  const auto slow = Get(kVersion);
  EXPECT_GE(std::chrono::steady_clock::now() - start, 400ms);
  EXPECT_EQ(slow->body, clean);

  server->SetFault("version", "drop");
  EXPECT_FALSE(Get(kVersion));

  server->SetFault("version", "garbage");
  const auto garbage = Get(kVersion);
  EXPECT_EQ(garbage->status, 200);
  EXPECT_NE(garbage->body, clean);
  EXPECT_TRUE(garbage->body.starts_with(clean.substr(0, clean.size() / 2)));

  server->SetFault("version", "redirect:/docs/privacy");
  const auto moved = Get(kVersion);
  EXPECT_EQ(moved->status, 302);
  EXPECT_EQ(moved->get_header_value("Location"), "/docs/privacy");

  server->SetFault("version", "huge:300000");
  const auto huge = Get(kVersion);
  EXPECT_EQ(huge->status, 200);
  EXPECT_EQ(huge->body.size(), 300000u);
  EXPECT_FALSE(huge->has_header("Content-Length"));

  server->SetFault("version", "short:100");
  const auto cut = Get(kVersion);
  EXPECT_EQ(cut->status, 200);
  EXPECT_EQ(cut->body, clean.substr(0, 100));
  EXPECT_FALSE(cut->has_header("Content-Length"));
  EXPECT_FALSE(cut->has_header("Transfer-Encoding")) << "the closed connection ends the body";

  server->SetFault("version", "empty");
  const auto empty = Get(kVersion);
  EXPECT_EQ(empty->status, 200);
  EXPECT_EQ(empty->body, "");

  // Far more than any huge fault's filler could be asked for in a test: the client leaves.
  server->SetFault("version", "endless");
  std::size_t received = 0;
  const auto endless = client->Get(kVersion, [&](const char*, std::size_t n) {
    received += n;
    return received < std::size_t{64} * 1024 * 1024;
  });
  EXPECT_GE(received, std::size_t{64} * 1024 * 1024);

  server->SetFault("version", "clear");
  EXPECT_EQ(Get(kVersion)->body, clean);
}

// Files sent from disk are garbled as the rewritten JSON files are: the first half of the
// true body, then junk, at the length that makes.
TEST_F(ServerTest, GarbageCutsEveryKindOfFileInHalf) {
  Start();
  for (const char* path : {kVersion, "/content/101_KO.txt", "/popup/welcome.png"}) {
    SCOPED_TRACE(path);
    const std::string route = content_server::RouteOf(path);
    server->SetFault(route == "app" ? "version" : route, "garbage");
    const auto garbled = Get(path);
    server->SetFault("*", "clear");
    const std::string clean = Get(path)->body;
    ASSERT_TRUE(garbled);
    EXPECT_EQ(garbled->status, 200);
    EXPECT_EQ(garbled->body,
              clean.substr(0, clean.size() / 2) + std::string(content_server::kGarbageTail));
  }
}

TEST_F(ServerTest, EveryRouteFaultAndClearingAll) {
  Start({"--fault", "*=status:502", "--fault", "docs=status:404"});
  EXPECT_EQ(Get(kVersion)->status, 502);
  EXPECT_EQ(Get("/docs/terms")->status, 404) << "a route's own fault comes first";
  EXPECT_EQ(PostEvents("data={\"log\":[]}")->status, 502);
  // Clearing "*" also removes the fault set on docs alone, which is why the terms page answers 200
  // again.
  server->SetFault("*", "clear");
  EXPECT_EQ(Get(kVersion)->status, 200);
  EXPECT_EQ(Get("/docs/terms")->status, 200);
}

// The fault endpoint's headers with this server's token.
httplib::Headers WithToken(const std::string& token) { return {{"X-Fault-Token", token}}; }

TEST_F(ServerTest, MalformedFaultsAreRefused) {
  Start();
  for (const char* fault : {"version=status:abc", "version=status:99", "version=slow",
                            "version=drop:5", "ver sion=drop", "version=explode", "version=short",
                            "version=empty:1", "version=endless:9"}) {
    SCOPED_TRACE(fault);
    const auto run = server->RunCommand({"fault", "--port", std::to_string(server->port()),
                                         "--fault-token", server->faultToken(), fault});
    EXPECT_NE(run.exitCode, 0);
  }
  const auto answer = client->Post("/_admin/fault", WithToken(server->faultToken()),
                                   httplib::Params{{"route", "version"}, {"kind", "status:"}});
  EXPECT_EQ(answer->status, 400);
  EXPECT_EQ(Get(kVersion)->status, 200);
  EXPECT_EQ(client->Get("/_admin/fault", WithToken(server->faultToken()))->body, "{}\n");
}

// A page of any site can make a browser post a form to the server, and a process of this
// machine could guess nothing: only a request with the server's token, and no mark of a
// page of another site or of a browser's form, changes a fault.
TEST_F(ServerTest, TheFaultEndpointTakesOnlyTheServersTokenAndNoOtherSitesPage) {
  StartWithLog();
  const std::string token = server->faultToken();
  const std::string own = "http://127.0.0.1:" + std::to_string(server->port());
  constexpr const char* kForm = "application/x-www-form-urlencoded";
  constexpr const char* kFields = "route=version&kind=status:500";
  struct Case {
    const char* what;
    httplib::Headers headers;
    const char* contentType;  // nullptr: no body, the fields in the query string
    int status;
    const char* reason;
  };
  const std::vector<Case> cases{
      {"the fault command's form", WithToken(token), kForm, 200, ""},
      {"no token", {}, kForm, 403, "needs this server's fault token"},
      {"a wrong token", WithToken(token.substr(1) + "x"), kForm, 403, "does not match"},
      {"a token's first half", WithToken(token.substr(0, 16)), kForm, 403, "does not match"},
      {"another site's page",
       {{"X-Fault-Token", token}, {"Origin", "http://games.example"}},
       nullptr,
       403,
       "another site"},
      {"a page without an origin",
       {{"X-Fault-Token", token}, {"Origin", "null"}},
       nullptr,
       403,
       "another site"},
      {"another site's link",
       {{"X-Fault-Token", token}, {"Referer", "http://games.example/play.html"}},
       nullptr,
       403,
       "another site"},
      {"a site named like this one",
       {{"X-Fault-Token", token}, {"Referer", own + ".games.example/"}},
       nullptr,
       403,
       "another site"},
      {"a form on this server's own page",
       {{"X-Fault-Token", token}, {"Origin", own}},
       kForm,
       403,
       "browser's form post"},
      {"a browser's plain-text form",
       {{"X-Fault-Token", token}, {"User-Agent", "Mozilla/5.0 (X11; Linux x86_64)"}},
       "text/plain",
       403,
       "browser's form post"},
      {"this server's own page, no form",
       {{"X-Fault-Token", token}, {"Origin", own}, {"Referer", own + "/docs/privacy"}},
       nullptr,
       200,
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    server->SetFault("version", "clear");
    const auto answer = c.contentType
                            ? client->Post("/_admin/fault", c.headers, kFields, c.contentType)
                            : client->Post(std::string("/_admin/fault?") + kFields, c.headers);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, c.status) << answer->body;
    EXPECT_NE(answer->body.find(c.reason), std::string::npos) << answer->body;
    EXPECT_EQ(Get(kVersion)->status, c.status == 200 ? 500 : 200);
  }
  EXPECT_EQ(client->Get("/_admin/fault")->status, 403) << "the faults are read with the token";
  EXPECT_EQ(client->Get("/_admin/fault", WithToken(token))->status, 200);
  const std::string log = Log();
  EXPECT_NE(log.find("refused: the fault token does not match"), std::string::npos);
  EXPECT_EQ(log.find(token.substr(0, 16)), std::string::npos) << "the token is never logged";
}

TEST_F(ServerTest, WithoutATokenTheFaultEndpointIsOffAndSaysSo) {
  Start({"--fault", "docs=status:503"}, testing_support::FaultEndpoint::Off);
  const std::string anyToken(32, 'a');
  const auto set = client->Post("/_admin/fault", WithToken(anyToken),
                                httplib::Params{{"route", "version"}, {"kind", "drop"}});
  ASSERT_TRUE(set);
  EXPECT_EQ(set->status, 403);
  EXPECT_NE(set->body.find("the fault endpoint is off"), std::string::npos) << set->body;
  EXPECT_EQ(client->Get("/_admin/fault", WithToken(anyToken))->status, 403);
  const auto run = server->RunCommand({"fault", "--port", std::to_string(server->port()),
                                       "--fault-token", anyToken, "version=drop"});
  EXPECT_NE(run.exitCode, 0);
  EXPECT_EQ(Get(kVersion)->status, 200);
  EXPECT_EQ(Get("/docs/privacy")->status, 503) << "faults given at start still apply";
}

}  // namespace
