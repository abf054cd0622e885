#pragma once
// The device identifier the event log reports on the desktop: a random id made at the
// first start and kept in the data folder, so that it names this installation and
// nothing about the machine.
#include <filesystem>
#include <string>

#include "engine/core/outcome.hpp"

namespace Lumora::Util {

class InstallId {
 public:
  InstallId() = delete;

  static constexpr const char* kFileName = "install_id";

  // The id kept in `dataFolder`, made (and kept) when there is none or the file does not
  // hold one. Should keeping it fail, the new id is still answered, with an error logged.
  [[nodiscard]] static std::string LoadOrCreate(const std::filesystem::path& dataFolder);

  // Makes and keeps a new id in `dataFolder` in place of the old one; the reason when it
  // cannot be kept (the old one then stays).
  [[nodiscard]] static engine::Outcome<std::string> Renew(const std::filesystem::path& dataFolder);

  // 32 lower-case hexadecimal digits.
  [[nodiscard]] static bool IsWellFormed(const std::string& id);
};

}  // namespace Lumora::Util
