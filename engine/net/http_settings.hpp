#pragma once
// How HTTP requests behave: time limits, redirects and the largest answer kept in memory.
// Only http and https are ever spoken, for requests and redirects alike, and https
// certificates are always verified; neither is a setting.
#include <chrono>
#include <cstddef>
#include <string>

namespace engine {

struct HttpSettings {
  std::chrono::milliseconds connectTimeout{5000};
  // A request that moves fewer than `stallBytesPerSecond` bytes a second on average for
  // `stallTime` (whole seconds) has stalled and fails. This, not a limit on the whole
  // request, is what keeps a request from hanging: a slow but moving download is never
  // cut short, and a silent server is given up after `stallTime`.
  long stallBytesPerSecond = 1;
  std::chrono::seconds stallTime{20};
  // The whole request, from the first connection attempt to the last byte; zero: none.
  std::chrono::milliseconds overallTimeout{0};
  long maxRedirects = 5;
  // Larger answers are cut off with an error instead of growing without bound.
  std::size_t maxResponseBytes = std::size_t{32} * 1024 * 1024;
  // The application names itself here; the engine's own name is the fallback.
  std::string userAgent = "engine";
};

}  // namespace engine
