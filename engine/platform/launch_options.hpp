#pragma once
// What the game is told on its command line.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/outcome.hpp"

namespace engine {

struct LaunchOptions {
  bool headless = false;
  bool automation = false;
  std::filesystem::path dataDir;  // empty: the default data folder
  std::filesystem::path assetsDir;
  std::string language;  // device language code, "ko"
  std::string country;   // device country code, "KR"
  int screenWidth = 1560;
  int screenHeight = 720;
  std::string scene;               // the scene to open instead of the launch scene
  long frames = -1;                // headless without automation: frames to run, -1 for ever
  std::vector<std::string> extra;  // options later layers read (--content-server URL ...)

  // The options `args` name, or for a malformed command line the message to show with Usage().
  [[nodiscard]] static Outcome<LaunchOptions> Parse(const std::vector<std::string>& args);
  // The options this layer reads, for a program called `program`; a line the program adds
  // starts with UsageIndent() to line up with them.
  static std::string Usage(std::string_view program);
  static std::string UsageIndent(std::string_view program);

  // The options of the running process, for the layers that read their own ones later.
  [[nodiscard]] static const LaunchOptions& Active();
  static void SetActive(LaunchOptions options);
  // The word after an extra option ("--device" -> "ko_phone"); nullopt when it is absent
  // or was given without a value.
  [[nodiscard]] std::optional<std::string> ExtraValue(std::string_view option) const;
  [[nodiscard]] bool HasExtra(std::string_view option) const;
};

}  // namespace engine
