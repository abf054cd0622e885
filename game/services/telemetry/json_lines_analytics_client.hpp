#pragma once
// The game's own analytics client. Each collected event, with its typed parameters and
// the time it was logged, becomes one JSON line appended to a file in the data folder;
// the newest events are also kept in memory for tests and the automation interface.
// Until collection is enabled, events are dropped with a log line.
//
// A line that cannot be written (no folder, a full disk) is logged and kept back, then
// written before the next event once the file can be written again.
#include <atomic>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/calendar/date_time.hpp"
#include "game/services/telemetry/analytics_client.hpp"

namespace Lumora::Util {

class JsonLinesAnalyticsClient final : public AnalyticsClient {
 public:
  static constexpr std::string_view kFileName = "analytics_events.jsonl";
  static constexpr std::size_t kRecordedLimit = 256;
  static constexpr std::size_t kUnwrittenLimit = 1024;

  JsonLinesAnalyticsClient();
  ~JsonLinesAnalyticsClient() override;  // waits for a check still running
  JsonLinesAnalyticsClient(const JsonLinesAnalyticsClient&) = delete;
  JsonLinesAnalyticsClient& operator=(const JsonLinesAnalyticsClient&) = delete;

  // Available when the data folder (as it is now) exists or can be made and the event
  // file in it can be opened for appending.
  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;
  [[nodiscard]] AnalyticsApp* DefaultInstance() override { return &app_; }
  void SetAnalyticsCollectionEnabled(bool enabled) override { collecting_ = enabled; }
  [[nodiscard]] bool analyticsCollectionEnabled() const { return collecting_; }
  void LogEvent(const std::string& name) override;
  void LogEvent(const std::string& name, std::span<const AnalyticsParameter> parameters) override;

  // Collected events, oldest first, at most kRecordedLimit.
  [[nodiscard]] const std::vector<AnalyticsEvent>& RecordedEvents() const { return recorded_; }
  void ClearRecordedEvents() { recorded_.clear(); }
  // Forgets every event collected so far, in memory and in the event file of the data
  // folder (removed); false, with the reason logged, when the file stays.
  bool EraseCollected();
  // Lines that could not be written yet, oldest first.
  [[nodiscard]] std::size_t unwrittenCount() const { return unwritten_.size(); }

  // The file's line for an event: {"time": UTC with milliseconds, "event": key,
  // "parameters": [{"name", "type": "int"|"double"|"string", "value"}]}, the parameters
  // member only when the event has parameters. Non-finite doubles are written as null.
  [[nodiscard]] static std::string JsonLine(const AnalyticsEvent& event,
                                            const engine::DateTime& loggedAt);
  [[nodiscard]] static std::filesystem::path EventFile(const std::filesystem::path& dataFolder);

 private:
  void Collect(AnalyticsEvent event);
  void Record(AnalyticsEvent event);
  void WriteUnwritten(const std::string& eventKey);

  AnalyticsApp app_{"marulo"};
  std::atomic<bool> collecting_{false};
  std::jthread check_;
  std::vector<AnalyticsEvent> recorded_;
  std::deque<std::string> unwritten_;
};

}  // namespace Lumora::Util
