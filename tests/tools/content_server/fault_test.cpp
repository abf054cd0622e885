// Fault injection per route, set at start with --fault and at run time with the fault
// command (the admin endpoint).
#include <gtest/gtest.h>

#include <chrono>

#include "tests/tools/content_server/server_fixture.hpp"

namespace {

using content_server_test::ServerTest;
using namespace std::chrono_literals;

constexpr const char* kVersion = "/app/version/marulo_pizza_google_phone";

TEST_F(ServerTest, FaultsGivenAtStartApplyToTheirRouteOnly) {
  Start({"--fault", "version=status:503", "--fault", "log=drop"});
  EXPECT_EQ(Get(kVersion)->status, 503);
  EXPECT_EQ(Get("/version/marulo_pizza_google_tablet")->status, 503);
  EXPECT_EQ(Get("/docs/privacy")->status, 200);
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

TEST_F(ServerTest, EveryRouteFaultAndClearingAll) {
  Start({"--fault", "*=status:502", "--fault", "docs=status:404"});
  EXPECT_EQ(Get(kVersion)->status, 502);
  EXPECT_EQ(Get("/docs/terms")->status, 404) << "a route's own fault comes first";
  EXPECT_EQ(PostEvents("data={\"log\":[]}")->status, 502);
  server->SetFault("*", "clear");
  EXPECT_EQ(Get(kVersion)->status, 200);
  EXPECT_EQ(Get("/docs/terms")->status, 200);
}

TEST_F(ServerTest, MalformedFaultsAreRefused) {
  Start();
  for (const char* fault : {"version=status:abc", "version=status:99", "version=slow",
                            "version=drop:5", "ver sion=drop", "version=explode", "version=short",
                            "version=empty:1", "version=endless:9"}) {
    SCOPED_TRACE(fault);
    const auto run = server->RunCommand({"fault", "--port", std::to_string(server->port()), fault});
    EXPECT_NE(run.exitCode, 0);
  }
  const auto answer =
      client->Post("/_admin/fault", httplib::Params{{"route", "version"}, {"kind", "status:"}});
  EXPECT_EQ(answer->status, 400);
  EXPECT_EQ(Get(kVersion)->status, 200);
  EXPECT_EQ(Get("/_admin/fault")->body, "{}\n");
}

}  // namespace
