#pragma once
// The desktop's real answers: downloads under the engine's data folder, free space of
// that folder's file system, the link given as "--deeplink URL", and test mode from
// "--test-mode" or the environment variable MARULO_TEST_MODE ("1", "true" or "yes").
// A desktop asks no runtime permissions, so every permission is held.
#include <optional>
#include <string>

#include "game/services/app/ilumo_application.hpp"

namespace Lumora::Util {

class LumoDesktopApplication final : public ILumoApplication {
 public:
  // Reads the launch options and the environment once.
  LumoDesktopApplication();

  [[nodiscard]] std::string GetDataPath() override;
  void PermissionCheck(LumoPermissionDefine permissionDefine,
                       std::function<void(bool)> result) override;
  [[nodiscard]] bool IsPermission(LumoPermissionDefine permissionDefine) override;
  [[nodiscard]] bool IsTestMode() override { return testMode_; }
  [[nodiscard]] bool IsTestModeNonMessage() override { return testMode_; }
  [[nodiscard]] std::string GetDeeplinkURL() override { return deepLinkURL_; }
  // False, with an error line, when the file system cannot say how much is free.
  [[nodiscard]] bool CheckAvailableStorageSpace(std::int64_t checkSize) override;

  // The test-mode setting as the two sources give it; the option wins.
  [[nodiscard]] static bool ReadTestModeSetting(bool optionGiven,
                                                std::optional<std::string> environmentValue);

 private:
  bool testMode_ = false;
  std::string deepLinkURL_;
};

}  // namespace Lumora::Util
