// Feeds arbitrary bytes to the reader of the build's settings record, as the game reads
// its settings resource at start: it must give a record or refuse with a reason, never
// throw, and a record it gives must hold the server addresses the game then adjusts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "game/services/app/lumo_project_app_settings.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  using Lumora::Util::EngineEditor::LumoProjectAppSettings;
  auto read = LumoProjectAppSettings::FromJson(input);
  if (!read) {
    if (read.problems.empty()) std::abort();
    return 0;
  }
  for (const auto& problem : read.problems)
    if (problem.empty()) std::abort();
  for (std::string* url : read.settings->ServerUrls())
    if (url == nullptr) std::abort();
  return 0;
}
