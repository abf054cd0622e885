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
  // The whole request, from the first connection attempt to the last byte.
  std::chrono::milliseconds overallTimeout{20000};
  long maxRedirects = 5;
  // Larger answers are cut off with an error instead of growing without bound.
  std::size_t maxResponseBytes = std::size_t{32} * 1024 * 1024;
  std::string userAgent = "Marulo";
};

}  // namespace engine
