#pragma once
// One line of the event popups' display history: which event, the earliest moment it may
// be shown again (local time, "yyyyMMddHHmmss") and what is left of its repeat count.
#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace Lumora::Util::EventPopup {

class LumoEventPopupHistory {
 public:
  LumoEventPopupHistory() = default;
  LumoEventPopupHistory(std::string eventId, std::string nextTime, std::int32_t exposeValue)
      : eventId_(std::move(eventId)), nextTime_(std::move(nextTime)), exposeValue_(exposeValue) {}

  [[nodiscard]] const std::string& GetEventID() const { return eventId_; }
  [[nodiscard]] const std::string& GetEventNextTime() const { return nextTime_; }
  [[nodiscard]] std::int32_t GetEventExposeValue() const { return exposeValue_; }

  bool operator==(const LumoEventPopupHistory&) const = default;

 private:
  std::string eventId_;
  std::string nextTime_;
  std::int32_t exposeValue_ = 0;
};

// Entries by event id.
using EventHistoryMap = std::map<std::string, LumoEventPopupHistory>;

}  // namespace Lumora::Util::EventPopup
