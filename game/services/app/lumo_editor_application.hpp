#pragma once
// The development host's fixed answers, for a host that has no platform of its own to
// ask: every permission held (yet a check never answers), always in test mode, no link,
// room for any download.
#include "game/services/app/ilumo_application.hpp"

namespace Lumora::Util {

class LumoEditorApplication final : public ILumoApplication {
 public:
  [[nodiscard]] std::string GetDataPath() override { return ""; }
  void PermissionCheck(LumoPermissionDefine, std::function<void(bool)>) override {}
  [[nodiscard]] bool IsPermission(LumoPermissionDefine) override { return true; }
  [[nodiscard]] bool IsTestMode() override { return true; }
  [[nodiscard]] bool IsTestModeNonMessage() override { return true; }
  [[nodiscard]] std::string GetDeeplinkURL() override { return ""; }
  [[nodiscard]] bool CheckAvailableStorageSpace(std::int64_t) override { return true; }
};

}  // namespace Lumora::Util
