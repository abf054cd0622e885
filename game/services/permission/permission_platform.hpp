#pragma once
// What the permission code asks of the application layer, in one place: the notice's rows
// chosen in the build's settings record, and the platform's permission service (the
// Android bridge; a desktop, which has no runtime permissions, grants everything).
#include <array>
#include <functional>
#include <string>

namespace permission_platform {

inline constexpr std::size_t kNoticeRows = 5;  // internet, network state, camera, record, write

struct NoticeSelection {
  std::array<bool, kNoticeRows> require{};
  std::array<bool, kNoticeRows> optional{};
};

// All rows unselected (and an error line) when the settings record is missing.
[[nodiscard]] NoticeSelection ReadNoticeSelection();

// permission_state codes: Denied, Granted or ShouldAsk.
[[nodiscard]] int QueryPermission(const std::string& permission);
// `answered` gets the state once the user has answered, on a later frame.
void RequestPermission(const std::string& permission, std::function<void(int state)> answered);

}  // namespace permission_platform
