/*
 * Joins lines by putting a break before each one after the first, so a single line comes back
 * unchanged.
 */
#include "game/services/platform/string_utils.hpp"

#include "engine/core/log.hpp"

std::string StringUtils::CombinStringWithNewline(std::span<const std::string> arrayStr) {
  if (arrayStr.empty()) {
    engine::Log::Info("[Exception] params null or empty");
    return "";
  }
  std::string combined = arrayStr.front();
  for (const std::string& line : arrayStr.subspan(1)) {
    combined += LINE_BREAK;
    combined += line;
  }
  return combined;
}
