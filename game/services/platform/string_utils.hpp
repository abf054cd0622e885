#pragma once
// Text helpers of the platform services.
#include <span>
#include <string>
#include <string_view>

class StringUtils {
 public:
  StringUtils() = delete;

#ifdef _WIN32
  static constexpr std::string_view LINE_BREAK = "\r\n";
#else
  static constexpr std::string_view LINE_BREAK = "\n";
#endif

  // The lines joined by LINE_BREAK, with none after the last. No lines at all give ""
  // and a log line: the caller meant to show something and has nothing.
  [[nodiscard]] static std::string CombinStringWithNewline(std::span<const std::string> arrayStr);
};
