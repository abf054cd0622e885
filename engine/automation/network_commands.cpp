// settle, urls and app: what a tool needs around the game's real-time network and its
// hand-overs to the system.
#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/automation/command_dispatcher.hpp"
#include "engine/automation/frame_runner.hpp"
#include "engine/core/application.hpp"
#include "engine/net/announced_request.hpp"
#include "engine/net/host_probe.hpp"
#include "engine/platform/platform.hpp"

namespace engine::automation {
namespace {

// The network runs in real time while automation runs frames as fast as it can; waiting
// frames are paced to real time so that game timers do not run ahead of the network.
constexpr double kMaxSettleSeconds = 120;
// Quiet for a few frames in a row: a routine that reads one answer and asks the next
// request in a later frame is not taken for done.
constexpr int kQuietFramesNeeded = 3;

bool NetworkBusy(Session& session) {
  return session.game.http().inFlight() > 0 || AnnouncedRequest::Pending() > 0 ||
         HostProbe::Pending() > 0;
}

Json Settle(const Arguments& args, Session& session) {
  const double seconds = args.OptionalNumber("seconds", 0, kMaxSettleSeconds).value_or(10);
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  const auto limit =
      start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  const auto frame = std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(HeadlessGame::kFrameSeconds));
  std::int64_t frames = 0;
  int quiet = 0;
  bool settled = false;
  while (true) {
    quiet = NetworkBusy(session) ? 0 : quiet + 1;
    if (quiet >= kQuietFramesNeeded) {
      settled = true;
      break;
    }
    if (Clock::now() >= limit) break;
    if (!RunFrames(session, 1)) break;
    ++frames;
    std::this_thread::sleep_until(std::min(limit, start + frame * frames));
  }
  Json answer = FrameFields();
  answer["frames"] = frames;
  answer["settled"] = settled;
  answer["inFlight"] = session.game.http().inFlight();
  return answer;
}

Json Urls(const Arguments& args, Session&) {
  const auto& urls = Platform::openedUrls();
  const auto since = static_cast<std::size_t>(
      args.OptionalInteger("since", 0, static_cast<std::int64_t>(urls.size())).value_or(0));
  Json list = Json::array();
  for (std::size_t i = since; i < urls.size(); ++i) list.push_back(urls[i]);
  return Json{{"urls", list}, {"next", urls.size()}};
}

Json App(const Arguments&, Session&) {
  return Json{{"quitRequested", Application::isQuitRequested()},
              {"focused", Application::isFocused()}};
}

}  // namespace

void AddNetworkCommands(CommandDispatcher& dispatcher) {
  dispatcher.Add({"settle",
                  R"({"cmd":"settle","seconds":S}: frames until no request or name lookup is )"
                  R"(in flight, at most S real seconds (10 if not given))",
                  {"seconds"},
                  Settle});
  dispatcher.Add({"urls",
                  R"({"cmd":"urls","since":N}: links the game asked the system to open)",
                  {"since"},
                  Urls});
  dispatcher.Add(
      {"app", R"({"cmd":"app"}: whether the game asked to quit, and has focus)", {}, App});
}

}  // namespace engine::automation
