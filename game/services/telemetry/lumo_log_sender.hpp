#pragma once
// Sends the game's events to the event-log endpoint: one form POST per send, a fixed
// header of device and app facts, then the events. Events that were not delivered stay
// in the failed-event file and go out again with a later send.
//
//   LumoApplication::Instance()->StartRoutine(
//       LumoLogSender::SendEventLog("patcher_error", AnalyticsParams{{"msg", "x"}}));
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/routine.hpp"
#include "game/services/platform/event_value.hpp"
#include "game/services/telemetry/lumo_event_log.hpp"

namespace Lumora::Util {

// The device and app facts every send carries, in their order on the wire.
struct LumoLogUserData {
  std::string cms_id;
  std::string lang;
  std::string country;
  std::int32_t timezone = 0;
  std::string os;
  std::string os_ver;
  std::string id;
  std::string device;
  std::string variant;
  std::string app_id;
  std::string app_ver;

  bool operator==(const LumoLogUserData&) const = default;
};

// One request of the event log as it ended, for tools.
struct LumoLogPost {
  std::vector<std::string> events;  // the event names it carried, in their order on the wire
  long status = 0;                  // 0 when no answer came
  std::string error;                // empty when the request itself went through
  bool delivered = false;           // answered 200: its events left the device

  bool operator==(const LumoLogPost&) const = default;
};

// A record of at most a fixed count: the first entries are dropped past it and counted.
template <typename Entry>
struct KeptRecord {
  std::vector<Entry> kept;
  std::size_t dropped = 0;

  bool operator==(const KeptRecord&) const = default;
};

// What the event log learned and did in one run.
struct LogSenderState {
  bool userDataSetted = false;
  LumoLogUserData userData;
  KeptRecord<LumoLogPost> posts;
  KeptRecord<std::string> takenEvents;
  // The sends alive now, each counted by its own routine for as long as it lives.
  int requestsInFlight = 0;
  // Whether the missing endpoint was said already: every later send would only repeat it.
  bool toldNoEndpoint = false;

  bool operator==(const LogSenderState&) const = default;
};

class LumoLogSender {
 public:
  LumoLogSender() = delete;

  static constexpr const char* failedEventLogListFile = "send_failed_event.json";
  // How many bytes of a request the stored events may take. A send carries all of its
  // own events, and the stored ones as far as they fit, so that a long backlog drains in
  // requests the endpoint still takes (the development server refuses form bodies past
  // 8 KiB) instead of in one it refuses every time.
  static constexpr std::size_t storedEventBytesPerSend = 6 * 1024;
  // Requests at the same time; a send past them waits, its events already on disk. A
  // burst of sends then cannot pile up on the endpoint until the later ones time out
  // while the server still stores them (each such event would arrive twice).
  static constexpr int maxRequestsInFlight = 4;

  // Sends one new event; when that send has ended (delivered or not) the play-time
  // tracker is made sure to exist.
  static engine::Routine SendEventLog(std::string eventName, std::optional<AnalyticsParams> data);
  static engine::Routine SendEventLog(LumoEventLog eventLog);
  // The send itself: the events are on disk before the request starts (the routine waits
  // frames for the store's writer, the frame itself never waits) and leave the disk only
  // once the server answered 200.
  static engine::Routine SendEventLog(std::vector<LumoEventLog> eventLogList);

  // Computes the header facts once per run.
  static void SetUserData();
  // Replaces the installation's id with a new one, on disk and in this run's facts, so no
  // later event can be tied to the earlier ones; false when it cannot be kept (logged).
  static bool RenewInstallId();
  [[nodiscard]] static bool isUserDataSetted();
  [[nodiscard]] static const LumoLogUserData& userData();

  // The endpoint, from the settings record.
  [[nodiscard]] static std::string url();
  // The failed-event file of the app data folder.
  [[nodiscard]] static std::string failedEventFilePath();

  // The exact request body for these events with the current header facts.
  [[nodiscard]] static std::string RequestBody(const std::vector<LumoEventLog>& eventLogList);

  // The requests ended since the run started, oldest first; the first ones are
  // dropped past `kKeptPosts`, counted by `droppedPosts()`.
  static constexpr std::size_t kKeptPosts = 500;
  [[nodiscard]] static const std::vector<LumoLogPost>& posts();
  [[nodiscard]] static std::size_t droppedPosts();

  // The names of the events whose sends have them on disk, oldest first: from here on
  // they must reach the server, however the game ends. The first ones are dropped past
  // `kKeptTakenEvents`, counted by `droppedTakenEvents()`.
  static constexpr std::size_t kKeptTakenEvents = 20000;
  [[nodiscard]] static const std::vector<std::string>& takenEvents();
  [[nodiscard]] static std::size_t droppedTakenEvents();

  [[nodiscard]] static LogSenderState& State();

  // Makes the event log the channel of the application's start events in this run.
  static void SendApplicationEvents();
};

}  // namespace Lumora::Util
