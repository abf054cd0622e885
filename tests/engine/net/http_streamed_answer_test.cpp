// Answers that go to a file or another sink as they arrive: their own size limit in place
// of the client's, a file that holds the answer only when the request succeeded, answers cut
// short, and sinks that fail or throw without breaking the client for later requests.
#include <gtest/gtest.h>

#include <filesystem>
#include <new>
#include <stdexcept>
#include <string>

#include "engine/prefs/durable_file.hpp"
#include "tests/engine/net/http_fixture.hpp"
#include "tests/support/engine/temp_folder.hpp"
#include "tests/support/env/test_paths.hpp"

namespace {

using engine::HttpRequest;
using engine::HttpSettings;
using engine_test::HttpTest;
namespace fs = std::filesystem;

constexpr const char* kContent = "/content/101_KO.txt";
constexpr std::uint64_t kContentBytes = 204;

std::string SourceContent() {
  return engine::ReadWholeFile(testing_support::SourceDir() / "tools/content-server/data" /
                               "content/101_KO.txt")
      .bytes;
}

class StreamedAnswerTest : public HttpTest {
 protected:
  fs::path Target(const std::string& name) const { return folder.path() / name; }
  testing_support::TempFolder folder;
};

TEST_F(StreamedAnswerTest, AFileHoldsTheAnswerOnlyWhenTheRequestSucceeded) {
  HttpSettings settings;
  settings.maxResponseBytes = 150;  // the client's cap for answers in memory
  StartClient(settings);
  auto whole = HttpRequest::GetFile(server->Url(kContent), Target("whole"), kContentBytes);
  auto tooSmall = HttpRequest::GetFile(server->Url(kContent), Target("small"), kContentBytes - 1);
  Finish(whole);
  Finish(tooSmall);
  ASSERT_TRUE(whole->succeeded()) << whole->error();
  EXPECT_EQ(engine::ReadWholeFile(Target("whole")).bytes, SourceContent());
  EXPECT_TRUE(whole->body().empty()) << "nothing is held in memory";
  EXPECT_EQ(whole->bytesReceived(), kContentBytes);
  EXPECT_EQ(whole->declaredLength(), static_cast<std::int64_t>(kContentBytes));

  EXPECT_FALSE(tooSmall->succeeded());
  EXPECT_NE(tooSmall->error().find("larger than 203 bytes"), std::string::npos)
      << tooSmall->error();
  EXPECT_FALSE(fs::exists(Target("small")));

  // Whatever was in the target's place (here a link to a file elsewhere) is replaced, not
  // written through.
  testing_support::TempFolder elsewhere;
  const fs::path outside = elsewhere.path() / "outside";
  ASSERT_TRUE(engine::WriteFileDurably(outside, "keep"));
  fs::create_symlink(outside, Target("linked"));
  auto linked = HttpRequest::GetFile(server->Url(kContent), Target("linked"), kContentBytes);
  Finish(linked);
  EXPECT_TRUE(linked->succeeded()) << linked->error();
  EXPECT_FALSE(fs::is_symlink(Target("linked")));
  EXPECT_EQ(engine::ReadWholeFile(outside).bytes, "keep");
}

TEST_F(StreamedAnswerTest, AnEndlessAnswerIsCutOffAtTheLimitAndItsFileRemoved) {
  StartClient();
  server->SetFault("content", "endless");
  constexpr std::uint64_t kLimit = std::uint64_t{8} * 1024 * 1024;
  auto endless = HttpRequest::GetFile(server->Url(kContent), Target("endless"), kLimit);
  Finish(endless, std::chrono::seconds(20));
  EXPECT_FALSE(endless->succeeded());
  EXPECT_NE(endless->error().find("cut off"), std::string::npos) << endless->error();
  EXPECT_LE(endless->bytesReceived(), kLimit) << "not one byte past the limit is taken";
  EXPECT_GT(endless->bytesReceived(), kLimit / 2);
  EXPECT_FALSE(fs::exists(Target("endless")));

  // Cut short with no length declared the answer looks whole to HTTP: the caller compares
  // what arrived with what it expected. Empty is no different.
  for (const char* fault : {"short:50", "empty"}) {
    SCOPED_TRACE(fault);
    server->SetFault("content", fault);
    auto cut = HttpRequest::GetFile(server->Url(kContent), Target("cut"), kContentBytes);
    Finish(cut);
    EXPECT_TRUE(cut->succeeded()) << cut->error();
    EXPECT_EQ(cut->bytesReceived(), std::string(fault) == "empty" ? 0u : 50u);
    EXPECT_EQ(fs::file_size(Target("cut")), cut->bytesReceived());
  }
}

TEST_F(StreamedAnswerTest, AFileThatCannotBeMadeFailsTheRequestAtOnce) {
  StartClient();
  auto request = HttpRequest::GetFile(server->Url(kContent), Target("missing/folder/file"), 1000);
  EXPECT_TRUE(request->isDone());
  EXPECT_NE(request->error().find("cannot create"), std::string::npos) << request->error();
  EXPECT_EQ(client->inFlight(), 0u);
}

// A sink that fails in one of the ways a sink can.
class FailingSink final : public engine::BodySink {
 public:
  enum class Way { Refuses, Throws, RunsOutOfMemory };
  explicit FailingSink(Way way, bool* ended) : way_(way), ended_(ended) {}
  engine::Done Take(std::string_view) override {
    switch (way_) {
      case Way::Refuses: return engine::Done::Failed("the disk is full");
      case Way::Throws: throw std::runtime_error("the sink broke");
      case Way::RunsOutOfMemory: throw std::bad_alloc();
    }
    return engine::Done::Success();
  }
  engine::Done End(bool keep) override {
    *ended_ = !keep;
    return engine::Done::Success();
  }

 private:
  Way way_;
  bool* ended_;
};

TEST_F(StreamedAnswerTest, ASinkThatFailsOrThrowsFailsItsRequestAndTheClientGoesOn) {
  StartClient();
  struct Case {
    FailingSink::Way way;
    const char* reason;
  };
  for (const Case& c : {Case{FailingSink::Way::Refuses, "the disk is full"},
                        Case{FailingSink::Way::Throws, "the sink broke"},
                        Case{FailingSink::Way::RunsOutOfMemory, "no memory"}}) {
    SCOPED_TRACE(c.reason);
    bool dropped = false;
    auto failing = HttpRequest::GetInto(server->Url(kContent),
                                        std::make_unique<FailingSink>(c.way, &dropped), 1000);
    Finish(failing);
    EXPECT_FALSE(failing->succeeded());
    EXPECT_NE(failing->error().find(c.reason), std::string::npos) << failing->error();
    EXPECT_TRUE(dropped) << "the sink is told to drop what it took";
    // The HTTP library is still in a state to carry the next request.
    auto next = Fetch(kVersionPath);
    EXPECT_TRUE(next->succeeded()) << next->error();
  }
}

}  // namespace
