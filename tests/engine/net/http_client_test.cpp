// The HTTP client against the real content server: answers, errors, faults, time limits,
// redirects, size limits, and frames that never wait for the network.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/net/loopback_only.hpp"
#include "tests/engine/net/http_fixture.hpp"

namespace {

using engine::HttpRequest;
using engine::HttpSettings;
using engine_test::HttpTest;
using namespace std::chrono_literals;

// Runs the HTTP client against a content server on this machine and checks how requests end: with
// an answer, an error, a time or size limit, a refusal or an abort. The fixture starts the server,
// but each test must call StartClient before making requests, since a request without a client
// fails at once. Requests then progress while frames are stepped, which Finish and Fetch do until
// isDone. SetFault changes how a server route answers, and TricklingPeer provides a slow download
// of its own. Downloader shows the same wait from inside a component's routine.
TEST_F(HttpTest, GetReceivesTheVersionFileWithItsStatusAndProgress) {
  StartClient();
  auto request = HttpRequest::Get(server->Url(kVersionPath));
  // No frame has been stepped yet, so the request cannot have finished and its progress is exactly
  // zero.
  EXPECT_FALSE(request->isDone());
  EXPECT_EQ(request->progress(), 0.0f);
  Finish(request);

  EXPECT_TRUE(request->succeeded()) << request->error();
  EXPECT_EQ(request->status(), 200);
  EXPECT_EQ(request->progress(), 1.0f);
  EXPECT_EQ(request->contentType(), "application/json");
  const auto version = nlohmann::json::parse(request->body());
  // The server listens on a free port, so the address inside the version file has to be built from
  // that port and cannot be a fixed text.
  EXPECT_EQ(version["listdata"]["url"], server->Url("/list/marulo_pizza_google.json"));
  EXPECT_EQ(client->inFlight(), 0u);
}

TEST_F(HttpTest, ServerAndTransportFailuresAreErrors) {
  StartClient();
  struct Case {
    const char* what;
    const char* fault;  // on the version route, or nullptr
    std::string url;
    long status;
    const char* errorHas;
  };
  const Case cases[] = {
      {"missing file", nullptr, server->Url("/list/no_such_app.json"), 404, "HTTP status 404"},
      {"server error", "status:500", server->Url(kVersionPath), 500, "HTTP status 500"},
      {"dropped connection", "drop", server->Url(kVersionPath), 0, ""},
      {"nobody listening", nullptr, "http://127.0.0.1:1/version", 0, ""},
      {"not a URL", nullptr, "::not a url::", 0, ""},
  };
  // The fault stays on the server from one case to the next, so cases without one clear it
  // explicitly. Otherwise the case after "drop" would inherit it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    server->SetFault("version", c.fault ? c.fault : "clear");
    auto request = HttpRequest::Get(c.url);
    Finish(request);
    EXPECT_FALSE(request->succeeded());
    // Status 0 means that no HTTP answer arrived, as with a dropped connection, a closed port or a
    // bad URL. The error text is then the only account of what went wrong.
    EXPECT_EQ(request->status(), c.status);
    EXPECT_FALSE(request->error().empty());
    EXPECT_NE(request->error().find(c.errorHas), std::string::npos) << request->error();
  }
}

TEST_F(HttpTest, GarbageBodyIsReturnedAsReceived) {
  StartClient();
  // The clean body has to be fetched before the fault is set, as there would be nothing to compare
  // with afterwards.
  const std::string clean = Fetch(kVersionPath)->body();
  server->SetFault("version", "garbage");
  auto request = Fetch(kVersionPath);

  EXPECT_TRUE(request->succeeded()) << request->error();
  EXPECT_EQ(request->status(), 200);
  EXPECT_NE(request->body(), clean);
  // The first half arrives unchanged and the damage comes later. The client still reports success,
  // because it judges the transfer and leaves the content to its caller.
  EXPECT_TRUE(request->body().starts_with(clean.substr(0, clean.size() / 2)));
  // With exceptions turned off, parse returns a discarded value for bad JSON instead of throwing.
  EXPECT_TRUE(nlohmann::json::parse(request->body(), nullptr, false).is_discarded());
}

TEST_F(HttpTest, SlowAnswerPastTheOverallTimeoutIsATimeoutError) {
  HttpSettings settings;
  settings.overallTimeout = 300ms;
  StartClient(settings);
  server->SetFault("version", "slow:9000");
  // The clock starts before the request does, so the measured time covers the whole limit and 300
  // ms can be the exact lower bound.
  const auto start = std::chrono::steady_clock::now();
  auto request = HttpRequest::Get(server->Url(kVersionPath));
  Finish(request);
  const auto took = std::chrono::steady_clock::now() - start;

  EXPECT_FALSE(request->succeeded());
  EXPECT_NE(request->error().find("timed out"), std::string::npos) << request->error();
  EXPECT_GE(took, 300ms);
  // Three seconds is well under the 8 s that Finish waits by default, so it was the client's own
  // limit that ended the request.
  EXPECT_LT(took, 3s);
}

// A peer on loopback that answers one request with `bytes` body bytes, one every `gap`:
// a slow but healthy download.
class TricklingPeer {
 public:
  // The socket is already listening when the constructor returns, so a client may connect before
  // the thread reaches accept. The thread takes copies of the count and the gap, as the parameters
  // are gone by the time it uses them.
  TricklingPeer(int bytes, std::chrono::milliseconds gap) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(listener_, 1) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      ADD_FAILURE() << "no loopback port for the trickling peer";
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this, bytes, gap] {
      // Serves a single connection. If no client ever comes, the destructor's shutdown makes
      // accept fail and the thread ends here.
      const int connection = accept(listener_, nullptr, nullptr);
      if (connection < 0) return;
      char request[4096];
      (void)!read(connection, request, sizeof(request));
      // Declaring the full length up front lets the client tell a complete answer from one that
      // was cut short.
      const std::string head =
          "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(bytes) + "\r\n\r\n";
      // send with MSG_NOSIGNAL: a client that gave up must end the trickle, not the test.
      if (send(connection, head.data(), head.size(), MSG_NOSIGNAL) < 0) {
        close(connection);
        return;
      }
      for (int i = 0; i < bytes; ++i) {
        std::this_thread::sleep_for(gap);
        if (send(connection, "x", 1, MSG_NOSIGNAL) < 0) break;
      }
      close(connection);
    });
  }
  // The order matters: shutdown wakes a thread still waiting in accept, join waits for it, and
  // only then is the descriptor closed, so its number cannot be reused while the thread holds it.
  // A trickle already under way is not interrupted unless its client leaves, so join may wait for
  // the remaining bytes.
  ~TricklingPeer() {
    shutdown(listener_, SHUT_RDWR);
    thread_.join();
    close(listener_);
  }
  [[nodiscard]] std::string Url() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/slow";
  }

 private:
  int listener_ = -1;
  int port_ = 0;
  std::thread thread_;
};

TEST_F(HttpTest, ASlowButMovingAnswerIsNeverCutShortAndASilentOneIsGivenUp) {
  HttpSettings settings;
  EXPECT_EQ(settings.overallTimeout, 0ms) << "no limit on a whole request by default";
  // The stall time limits silence and not the total. With a byte every 100 ms, the longest quiet
  // spell is far below 2 s, though the 40 bytes take about 4 s together, still within the 8 s of
  // Finish.
  settings.stallTime = 2s;
  StartClient(settings);

  // Bytes keep coming for twice the stall time: the download finishes.
  TricklingPeer peer(40, 100ms);
  auto moving = HttpRequest::Get(peer.Url());
  Finish(moving);
  EXPECT_TRUE(moving->succeeded()) << moving->error();
  EXPECT_EQ(moving->body(), std::string(40, 'x'));

  // Nothing comes for longer than the stall time: the request ends with its reason.
  server->SetFault("version", "slow:9000");
  const auto start = std::chrono::steady_clock::now();
  auto silent = HttpRequest::Get(server->Url(kVersionPath));
  Finish(silent);
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_FALSE(silent->succeeded());
  EXPECT_NE(silent->error().find("too slow"), std::string::npos) << silent->error();
  EXPECT_GE(took, 2s);
  // The bound lies above the 2 s stall time, to leave room for noticing it, and below the 8 s of
  // Finish, so the client is shown to give up by itself.
  EXPECT_LT(took, 7s);
}

TEST_F(HttpTest, RedirectsAreFollowedWithinTheLimitAndOnlyToHttp) {
  HttpSettings settings;
  settings.maxRedirects = 3;
  StartClient(settings);
  struct Case {
    const char* what;
    std::string target;
    bool succeeds;
    const char* errorHas;
  };
  // The second target leads back to the route that redirects, so it goes round until the limit of
  // 3 stops it. The last two leave HTTP and must fail because of their scheme, which the error
  // names.
  const Case cases[] = {
      {"to another path", "/list/marulo_pizza_google.json", true, ""},
      {"to itself, past the limit", server->Url("/version/loop"), false, "redirects"},
      {"to ftp", "ftp://127.0.0.1:" + std::to_string(server->port()) + "/x", false, "ftp"},
      {"to a local file", "file:///etc/passwd", false, "file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    server->SetFault("version", "redirect:" + c.target);
    auto request = Fetch("/version/loop");
    EXPECT_EQ(request->succeeded(), c.succeeds) << request->error();
    EXPECT_NE(request->error().find(c.errorHas), std::string::npos) << request->error();
    // "root:" would appear in the body if the local password file had been read through the
    // redirect.
    EXPECT_EQ(request->body().find("root:"), std::string::npos);
    if (c.succeeds) {
      EXPECT_NE(request->body().find("album_list"), std::string::npos);
    }
  }
}

// Every test program runs under the loopback guard. 0.0.0.0 reaches this machine without being
// a loopback address, so the refusal is shown without any request leaving the machine even
// if the guard failed (a redirect is checked by the address actually connected to, which for
// 0.0.0.0 is 127.0.0.1, so it cannot be shown this way).
TEST_F(HttpTest, UnderTheLoopbackGuardAHostNotOnThisMachineIsRefusedBeforeSending) {
  ASSERT_TRUE(engine::LoopbackOnlyRun()) << "the test main sets MARULO_LOOPBACK_ONLY=1";
  StartClient();
  const std::string elsewhere = "http://0.0.0.0:" + std::to_string(server->port());
  // The post below carries an event, and the server keeps the events it receives. An unchanged
  // count therefore shows that nothing was sent, which the error alone would not prove.
  const std::size_t eventsBefore = server->Events().size();

  auto direct = HttpRequest::Post(elsewhere + "/q.php",
                                  {{"Content-Type", "application/x-www-form-urlencoded"}},
                                  "data={\"event\": \"start_app\"}");
  // No frame is run between the post and this check, so the refusal must come from the call
  // itself.
  EXPECT_TRUE(direct->isDone()) << "refused at once, before any lookup";
  EXPECT_FALSE(direct->succeeded());
  EXPECT_NE(direct->error().find("not this machine"), std::string::npos) << direct->error();

  EXPECT_EQ(server->Events().size(), eventsBefore);

  EXPECT_TRUE(Fetch(kVersionPath)->succeeded()) << "127.0.0.1 is this machine";
}

TEST_F(HttpTest, OnlyHttpAndHttpsAreRequested) {
  StartClient();
  // This asks for a file URL directly, where the redirect test reaches one through a server's
  // answer; the two are separate ways in.
  auto request = HttpRequest::Get("file:///etc/passwd");
  Finish(request);
  EXPECT_FALSE(request->succeeded());
  EXPECT_TRUE(request->body().empty());
}

TEST_F(HttpTest, PostSendsItsHeadersAndBody) {
  StartClient();
  // The body is one form field whose value is a JSON object, with an outer cms_id and a log array
  // holding a single event.
  const std::string body =
      "data={\n  \"cms_id\": \"marulo_pizza_google\",\n  \"log\": [\n    {\n"
      "      \"event\": \"start_app\",\n      \"time\": \"2025-03-01 09:30:00\"\n    }\n  ]\n}";
  // The same body is sent first under the wrong content type, so the 415 and the empty event list
  // can only come from the header. That shows the header really is sent.
  auto refused = HttpRequest::Post(server->Url("/q.php"), {{"Content-Type", "text/plain"}}, body);
  Finish(refused);
  EXPECT_EQ(refused->status(), 415) << "the server takes events in form posts only";
  EXPECT_TRUE(server->Events().empty());

  auto request = HttpRequest::Post(server->Url("/q.php"),
                                   {{"Content-Type", "application/x-www-form-urlencoded"}}, body);
  Finish(request);
  EXPECT_TRUE(request->succeeded()) << request->error();
  EXPECT_EQ(request->status(), 200);
  const auto events = server->Events();
  // One entry in the log gives one stored event. Stopping here on a wrong count also keeps
  // events[0] from being read out of an empty list.
  ASSERT_EQ(events.size(), 1u);
  const auto event = nlohmann::json::parse(events[0]);
  // cms_id stands outside the log array in the post, so the server has copied it into the stored
  // event.
  EXPECT_EQ(event["cms_id"], "marulo_pizza_google");
  EXPECT_EQ(event["event"], "start_app");
  EXPECT_EQ(event["time"], "2025-03-01 09:30:00");
}

TEST_F(HttpTest, HeaderWithALineBreakIsRefusedBeforeSending) {
  StartClient();
  // Sent as it is, the line break would end X-Note and make "Injected: yes" a header of its own.
  // The refusal needs no frame, and status 0 shows that no answer was involved.
  auto request =
      HttpRequest::Post(server->Url("/q.php"), {{"X-Note", "a\r\nInjected: yes"}}, "data={}");
  EXPECT_TRUE(request->isDone());
  EXPECT_FALSE(request->succeeded());
  EXPECT_EQ(request->status(), 0);
}

TEST_F(HttpTest, AnswersPastTheSizeLimitAreCutOffWithAnError) {
  HttpSettings settings;
  // At 150 bytes the limit is below the 204 that the content file declares. The filler gives no
  // length to judge by, so there the client has to count bytes as they arrive.
  settings.maxResponseBytes = 150;
  StartClient(settings);
  server->SetFault("popup", "huge:2000000");
  // The content file declares its 204 bytes; the filler declares no length at all.
  for (const char* path : {"/content/101_KO.txt", "/popup/welcome.png"}) {
    SCOPED_TRACE(path);
    auto request = Fetch(path);
    EXPECT_FALSE(request->succeeded());
    EXPECT_NE(request->error().find("cut off"), std::string::npos) << request->error();
    // The limit also holds for what is kept: a cut-off body may be partial but is never longer
    // than 150 bytes.
    EXPECT_LE(request->body().size(), settings.maxResponseBytes);
  }
}

TEST_F(HttpTest, FramesNeverWaitForTheNetwork) {
  StartClient();
  // Three kinds of trouble run side by side: an answer held back beyond the 600 ms measured here,
  // a connection that is dropped, and a port with no listener.
  server->SetFault("version", "slow:3000");
  server->SetFault("docs", "drop");
  auto slow = HttpRequest::Get(server->Url(kVersionPath));
  auto dropped = HttpRequest::Get(server->Url("/docs/privacy"));
  auto unreachable = HttpRequest::Get("http://127.0.0.1:1/");
  auto longest = std::chrono::steady_clock::duration::zero();
  const auto until = std::chrono::steady_clock::now() + 600ms;
  int frames = 0;
  while (std::chrono::steady_clock::now() < until) {
    const auto start = std::chrono::steady_clock::now();
    // The engine is stepped directly, as Frame would add its 2 ms sleep to the measurement. The
    // sleep below falls outside the timed part.
    engine.Step(1.0f / 60.0f);
    longest = std::max(longest, std::chrono::steady_clock::now() - start);
    ++frames;
    std::this_thread::sleep_for(1ms);
  }
  // The slow request must still be in flight, or the loop would not have shown frames running
  // beside a waiting one.
  EXPECT_FALSE(slow->isDone());
  EXPECT_TRUE(dropped->isDone());
  // More than 100 frames in 600 ms means under 6 ms each on average, while the next check bounds
  // the worst single step.
  EXPECT_GT(frames, 100);
  EXPECT_LT(longest, 30ms);
}

TEST_F(HttpTest, AbortEndsARequestInFlight) {
  StartClient();
  server->SetFault("version", "slow:3000");
  auto request = HttpRequest::Get(server->Url(kVersionPath));
  // A few frames let the request get under way, so that Abort meets a transfer in progress and not
  // one that was just created.
  for (int i = 0; i < 5; ++i) Frame();
  request->Abort();
  EXPECT_TRUE(request->isDone());
  EXPECT_EQ(request->error(), "aborted");
  EXPECT_EQ(client->inFlight(), 0u);
  Frame();
  // Aborting a finished request changes nothing, so callers need not check isDone first.
  request->Abort();
  EXPECT_EQ(request->error(), "aborted");
}

TEST_F(HttpTest, PicturesAreBytesAndOtherAnswersAreNotPictures) {
  StartClient();
  auto picture = HttpRequest::GetPicture(server->Url("/popup/welcome.png"));
  auto page = HttpRequest::GetPicture(server->Url("/docs/privacy"));
  Finish(picture);
  Finish(page);

  EXPECT_TRUE(picture->succeeded()) << picture->error();
  // A PNG signature is 8 bytes long, beginning with 0x89 and the letters "PNG". The length check
  // comes first so that the reads below stay inside the data.
  ASSERT_GE(picture->bytes().size(), 8u);
  EXPECT_EQ(picture->bytes()[0], std::byte{0x89});
  EXPECT_EQ(picture->body().substr(1, 3), "PNG");
  EXPECT_FALSE(page->succeeded());
  EXPECT_NE(page->error().find("not a picture"), std::string::npos) << page->error();
}

TEST_F(HttpTest, ShuttingTheClientDownEndsItsRequests) {
  StartClient();
  server->SetFault("version", "slow:3000");
  auto request = HttpRequest::Get(server->Url(kVersionPath));
  Frame();
  client.reset();
  // The caller's shared pointer keeps the request alive after its client is destroyed. The client
  // must therefore mark it done, or whoever waits for it would wait forever.
  EXPECT_TRUE(request->isDone());
  EXPECT_FALSE(request->succeeded());

  // Without a client the request comes back already finished with an error, and the pointer is
  // still usable.
  auto orphan = HttpRequest::Get(server->Url(kVersionPath));
  EXPECT_TRUE(orphan->isDone());
  EXPECT_NE(orphan->error().find("no HTTP client"), std::string::npos);
}

// A routine waits for its request across frames and goes on in the frame after the answer.
class Downloader : public engine::Component {
 public:
  std::string url;
  std::string received;
  bool finished = false;
  void Start() override { StartRoutine(Download()); }

 private:
  // The request is a local of the coroutine, so it stays alive while the routine is suspended.
  // finished is set last, so whoever sees it true also finds received filled in.
  engine::Routine Download() {
    auto request = HttpRequest::Get(url);
    co_await engine::UntilDone(request);
    received = request->body();
    finished = true;
  }
};

TEST_F(HttpTest, RoutinesAwaitRequests) {
  StartClient();
  server->SetFault("version", "slow:200");
  auto* downloader = engine::GameObject::Create("Downloader")->AddComponent<Downloader>();
  // The address is set after AddComponent, which relies on Start running in a later frame and not
  // inside that call.
  downloader->url = server->Url(kVersionPath);
  const auto deadline = std::chrono::steady_clock::now() + 8s;
  int frames = 0;
  while (!downloader->finished && std::chrono::steady_clock::now() < deadline) {
    Frame();
    ++frames;
  }
  ASSERT_TRUE(downloader->finished);
  // A wait that blocked would have finished within very few frames, so the count shows that the
  // routine was suspended while the game ran on.
  EXPECT_GT(frames, 5) << "the routine waited across frames";
  EXPECT_NE(downloader->received.find("listdata"), std::string::npos);
}

}  // namespace
