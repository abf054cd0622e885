// sounds, sound_log, log and screenshot: what the game plays, has played and has logged.
#include <cstdint>
#include <limits>

#include "engine/audio/audio_system.hpp"
#include "engine/automation/command_dispatcher.hpp"
#include "engine/automation/json_values.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/platform.hpp"
#include "engine/render/frame_renderer.hpp"

namespace engine::automation {
namespace {

constexpr std::int64_t kLargestIndex = std::numeric_limits<std::int64_t>::max();

// Without "since" the reading starts at 0, which gives the whole log; a negative value is refused.
std::size_t SinceIndex(const Arguments& args) {
  return static_cast<std::size_t>(args.OptionalInteger("since", 0, kLargestIndex).value_or(0));
}

Json Sounds(const Arguments&, Session& session) {
  Json players = Json::array();
  // Paused players are left out, while muted ones are listed with their flag set.
  for (const AudioSource* player : session.game.audio().Playing()) {
    const auto& clip = player->clip();
    players.push_back(Json{{"clip", clip ? Json(clip->path) : Json(nullptr)},
                           {"volume", JsonNumber(player->volume())},
                           {"heard", JsonNumber(player->heardVolume())},
                           {"loop", player->loop},
                           {"mute", player->mute}});
  }
  return Json{{"players", std::move(players)}};
}

// A client passes "next" back as "since" to get only what is new. With 5 clips started, since 3
// returns the last two and next 5. An index past the end gives an empty list.
Json SoundLog(const Arguments& args, Session& session) {
  const std::size_t since = SinceIndex(args);
  const auto& started = session.game.audio().started();
  Json clips = Json::array();
  for (std::size_t i = since; i < started.size(); ++i)
    clips.push_back(Json{{"clip", started[i].clip}, {"time", started[i].time}});
  return Json{{"clips", std::move(clips)}, {"next", started.size()}};
}

Json LogLines(const Arguments& args, Session&) {
  const std::size_t since = SinceIndex(args);
  // The count must be read before the lines. With since 10 and a count of 12, a third line that
  // arrives in between is cut off, and the next read from 12 returns it.
  const std::size_t next = Log::Count();
  std::vector<LogLine> lines = Log::Since(since);
  // Another thread may log between the two reads; lines past `next` come with the next
  // read instead of twice.
  if (since <= next && lines.size() > next - since) lines.resize(next - since);
  Json out = Json::array();
  for (const LogLine& line : lines)
    out.push_back(Json{{"level", std::string(LogLevelName(line.level))}, {"text", line.text}});
  return Json{{"lines", std::move(out)}, {"next", next}};
}

Json Screenshot(const Arguments& args, Session&) {
  const std::string file = args.String("file");
  FrameRenderer* renderer = FrameRenderer::Current();
  // Both failures become a CommandError, which the dispatcher turns into a refusal, so the session
  // goes on. The size is reported only after the screenshot has succeeded.
  if (!renderer) throw CommandError("no renderer in this build");
  if (const Done shot = renderer->Screenshot(file); !shot) throw CommandError(shot.error);
  return Json{{"file", file}, {"width", Screen::width()}, {"height", Screen::height()}};
}

}  // namespace

// The names in the third field must match what the handler reads: the dispatcher refuses an
// argument that is not listed before the handler runs.
void AddDiagnosticCommands(CommandDispatcher& dispatcher) {
  dispatcher.Add({"sounds", R"({"cmd":"sounds"})", {}, Sounds});
  dispatcher.Add({"sound_log", R"({"cmd":"sound_log","since":N})", {"since"}, SoundLog});
  dispatcher.Add({"log", R"({"cmd":"log","since":N})", {"since"}, LogLines});
  dispatcher.Add({"screenshot", R"({"cmd":"screenshot","file":PATH})", {"file"}, Screenshot});
}

}  // namespace engine::automation
