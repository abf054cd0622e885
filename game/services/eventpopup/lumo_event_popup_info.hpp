#pragma once
// One event of the server's list, with its parts looked up once.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace Lumora::Util::EventPopup {

class LumoEventPopupInfo {
 public:
  // A value that is not an object leaves every part absent ("joOrigin is null").
  explicit LumoEventPopupInfo(const nlohmann::json* origin);

  nlohmann::json joEventPopupOrigin;  // null when built from nothing

  [[nodiscard]] const std::optional<nlohmann::json>& jtEventPopupCondition() const {
    return condition_;
  }
  [[nodiscard]] const std::optional<nlohmann::json>& jtEventPopupDialog() const { return dialog_; }
  [[nodiscard]] const std::optional<nlohmann::json>& jtEventPopupLanguage() const {
    return language_;
  }
  [[nodiscard]] const std::optional<nlohmann::json>& jtEventPopupExpose() const { return expose_; }

  // The member of that name, or nothing (with a log line).
  [[nodiscard]] std::optional<nlohmann::json> GetToken(const std::string& keyValue) const;
  // The text of "event_id", "" without one.
  [[nodiscard]] std::string EventId() const;

 private:
  std::optional<nlohmann::json> condition_;
  std::optional<nlohmann::json> dialog_;
  std::optional<nlohmann::json> language_;
  std::optional<nlohmann::json> expose_;
};

}  // namespace Lumora::Util::EventPopup
