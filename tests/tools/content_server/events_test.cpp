// The event-log collector: each logged event of a post becomes one stored row with the
// post's header facts, printed back by the events command.
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>

#include "tests/tools/content_server/raw_connection.hpp"
#include "tests/tools/content_server/server_fixture.hpp"

namespace {

using content_server_test::ServerTest;
using nlohmann::ordered_json;

// Checks how a form post to the collector turns into rows, what makes a post refused, and how
// large a body may be. Post merges a log array into the facts from Header and puts the JSON after
// "data=", PostEvents sends it, and server->Events() returns the stored rows as JSON lines that
// the tests parse again. Start or StartWithLog has to come first in a test, because both the
// client and the server object are created there. The JSON type is the ordered one, since the
// order of the printed keys is itself checked.
ordered_json Header() {
  return ordered_json{{"cms_id", "marulo_pizza_google"},
                      {"lang", "ko"},
                      {"country", "kr"},
                      {"timezone", 32400},
                      {"os", "android"},
                      {"os_ver", "14"},
                      {"id", "install-7f3a"},
                      {"device", "Pixel 7"},
                      {"app_ver", "1.0"},
                      {"app_id", "com.marulo.pizza"},
                      {"variant", "gals"}};
}

// Takes the header by value, so adding the log leaves the caller's copy unchanged and the same
// facts can be compared with the answer later. The JSON goes out as it is, with its quotes, spaces
// and line breaks, not percent-encoded.
std::string Post(ordered_json log, ordered_json header = Header()) {
  header["log"] = std::move(log);
  return "data=" + header.dump(2);
}

TEST_F(ServerTest, EachEventIsOneRowWithTheHeaderFacts) {
  Start();
  const auto first = PostEvents(
      Post({{{"event", "start_app"}, {"time", "2025-03-01 09:30:00"}},
            {{"event", "patcher_update"}, {"time", "2025-03-01 09:30:02"}, {"button", "close"}},
            {{"event", "tts"}, {"time", "2025-03-01 09:40:00"}, {"sec", 600}}}));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->status, 200);
  ordered_json other = Header();
  other["variant"] = "galtab";
  EXPECT_EQ(PostEvents(Post({{{"event", "ubid"}, {"time", "2025-03-02 08:00:00"}}}, other))->status,
            200);

  const auto lines = server->Events();
  ASSERT_EQ(lines.size(), 4u);
  std::vector<ordered_json> events;
  for (const auto& line : lines) events.push_back(ordered_json::parse(line));
  const ordered_json header = Header();
  // The variant is left out of this loop because the second post changes it: rows 0 to 2 carry
  // "gals" and row 3 carries "galtab", which is checked separately below.
  for (const auto& [key, value] : header.items()) {
    if (key == "variant") continue;
    for (const auto& event : events) EXPECT_EQ(event[key], value) << key;
  }
  EXPECT_EQ(events[0]["event"], "start_app");
  EXPECT_EQ(events[1]["event"], "patcher_update");
  EXPECT_EQ(events[1]["button"], "close");
  EXPECT_EQ(events[2]["sec"], 600);
  EXPECT_EQ(events[2]["time"], "2025-03-01 09:40:00");
  EXPECT_EQ(events[3]["event"], "ubid");
  EXPECT_EQ(events[0]["variant"], "gals");
  EXPECT_EQ(events[3]["variant"], "galtab");
  // Header facts first in their order, then the event's name, time and own fields.
  EXPECT_EQ(events[1].begin().key(), "cms_id");
  std::vector<std::string> keys;
  for (const auto& [key, value] : events[1].items()) keys.push_back(key);
  // Looking at the last three keys keeps the check independent of how many header facts come
  // before them.
  EXPECT_EQ(std::vector<std::string>(keys.end() - 3, keys.end()),
            (std::vector<std::string>{"event", "time", "button"}));
}

TEST_F(ServerTest, PercentEncodedPostsAreStoredToo) {
  Start();
  // Decodes to one cms_id and a log with a single event whose note is "a & b". The ampersand has
  // to travel as %26, because a bare one would end the data field in a form body.
  const auto answer = PostEvents(
      "data=%7B%22cms_id%22%3A%22marulo_pizza_google%22%2C%22log%22%3A%5B%7B%22event%22%3A%22"
      "start_app%22%2C%22note%22%3A%22a%20%26%20b%22%7D%5D%7D");
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->status, 200);
  const auto lines = server->Events();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(ordered_json::parse(lines[0])["note"], "a & b");
}

TEST_F(ServerTest, BadPostsStoreNothingAndSaySo) {
  Start();
  // In order: no data field, data that is not JSON, no log, a log that is an object instead of an
  // array, an event without a name, and an entry that is a number. The last two start with a valid
  // event, so they also show that a post is stored whole or not at all.
  for (const std::string& body :
       {std::string("cms_id=x"), std::string("data=<html>captive</html>"),
        std::string("data={\"cms_id\":\"x\"}"), std::string("data={\"log\":{}}"),
        Post({{{"event", "start_app"}}, {{"time", "2025-03-01 09:30:00"}}}),
        Post({{{"event", "x'); DROP TABLE events;--"}}, 42})}) {
    SCOPED_TRACE(body);
    const auto answer = PostEvents(body);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 400);
    EXPECT_FALSE(answer->body.empty());
  }
  // Input that looks like SQL is only ever data.
  EXPECT_EQ(PostEvents(Post({{{"event", "x'); DROP TABLE events;--"}}}))->status, 200);
  // One row, from the accepted post alone: the valid first events of the two refused logs left
  // nothing behind.
  const auto lines = server->Events();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(ordered_json::parse(lines[0])["event"], "x'); DROP TABLE events;--");
}

// An event's own fields cannot change the header facts printed for it: those that share a
// header fact's name are shown under "event_fields".
TEST_F(ServerTest, EventFieldsNamedLikeHeaderFactsAreShownApart) {
  Start();
  ASSERT_EQ(PostEvents(Post({{{"event", "start_app"},
                              {"device", "forged"},
                              {"id", "someone-else"},
                              {"note", "kept"},
                              {"event_fields", 3}}}))
                ->status,
            200);
  const auto lines = server->Events();
  ASSERT_EQ(lines.size(), 1u);
  const ordered_json line = ordered_json::parse(lines[0]);
  EXPECT_EQ(line["device"], "Pixel 7");
  EXPECT_EQ(line["id"], "install-7f3a");
  EXPECT_EQ(line["note"], "kept");
  // "event_fields" is no header fact, yet an event's field of that name is moved inside too, as it
  // would otherwise clash with the object that holds the others. The note clashes with nothing and
  // stays at the top level.
  EXPECT_EQ(line["event_fields"],
            (ordered_json{{"device", "forged"}, {"id", "someone-else"}, {"event_fields", 3}}));
}

// A post of `size` bytes in all whose one event carries filler.
std::string PostOfSize(std::size_t size) {
  // The head is 35 bytes and the tail 4, so 8 MiB (8388608 bytes) needs 8388569 filler characters.
  // The size must be at least 39, or the unsigned subtraction wraps round.
  const std::string head = R"(data={"log":[{"event":"big","pad":")";
  const std::string tail = R"("}]})";
  return head + std::string(size - head.size() - tail.size(), 'x') + tail;
}

// The head of an event post of `length` declared bytes.
std::string PostHead(std::size_t length) {
  return "POST /q.php HTTP/1.1\r\nHost: 127.0.0.1\r\n"
         "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
         std::to_string(length) + "\r\n\r\n";
}

// A body declared larger than the limit is answered before any more of it is sent; one
// sent without a declared length is cut off once it passes the limit. Either way nothing
// is stored and the log says why.
TEST_F(ServerTest, BodiesUpToEightMebibytesAreTakenLargerOnesRefusedBeforeTheyArrive) {
  StartWithLog();
  constexpr std::size_t kMiB = 1024 * 1024;
  for (const std::size_t size : {7 * kMiB, 8 * kMiB}) {
    SCOPED_TRACE(size);
    const auto answer = PostEvents(PostOfSize(size));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
  }
  for (const std::size_t size : {8 * kMiB + 1, 9 * kMiB, std::size_t{1} << 40}) {
    SCOPED_TRACE(size);
    content_server_test::RawConnection post(server->port());
    ASSERT_TRUE(post.Send(PostHead(size) + PostOfSize(64 * 1024)));
    const std::string answer = post.Receive(std::chrono::seconds(5), "MiB)\n");
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 413")) << answer;
    EXPECT_NE(answer.find("over the limit of 8388608 bytes (8 MiB)"), std::string::npos) << answer;
  }

  content_server_test::RawConnection chunked(server->port());
  ASSERT_TRUE(
      chunked.Send("POST /q.php HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n"
                   "Content-Type: application/x-www-form-urlencoded\r\n\r\n"));
  const std::string chunk = "100000\r\n" + std::string(kMiB, 'x') + "\r\n";
  std::size_t sent = 0;
  while (sent < 64 * kMiB && chunked.Send(chunk)) sent += kMiB;
  EXPECT_EQ(chunked.Receive(std::chrono::seconds(5)), "");
  EXPECT_TRUE(chunked.closed());
  EXPECT_LT(sent, 32 * kMiB) << "the server read on past the limit";

  EXPECT_EQ(server->Events().size(), 2u);
  const std::string log = Log();
  EXPECT_NE(log.find("a body of " + std::to_string(9 * kMiB) + " bytes is over the limit"),
            std::string::npos)
      << log.substr(0, 2000);
  EXPECT_NE(log.find("a body of more than 8388608 bytes is over the limit of 8388608 bytes (8 "
                     "MiB); the connection is closed"),
            std::string::npos)
      << log.substr(0, 2000);
}

TEST_F(ServerTest, EventsCommandWithoutAStoreFails) {
  Start();
  // The running server is needed only for its RunCommand; the command itself is pointed at a store
  // that does not exist.
  const auto run = server->RunCommand({"events", "--db", "/no/such/events.sqlite"});
  EXPECT_NE(run.exitCode, 0);
  EXPECT_TRUE(run.out.empty());
}

}  // namespace
