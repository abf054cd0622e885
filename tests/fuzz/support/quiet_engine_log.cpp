// Linked into every fuzz target: the game writes a warning for each input it rejects, and
// echoing millions of them to stderr would cost most of the fuzzer's time and bury its
// report. The lines are still kept in memory; MARULO_FUZZ_LOG=1 echoes them again, for
// replaying one input by hand.
#include <cstdlib>
#include <string_view>

#include "engine/core/log.hpp"

namespace {

bool SilenceEcho() {
  const char* wanted = std::getenv("MARULO_FUZZ_LOG");
  if (wanted != nullptr && std::string_view(wanted) == "1") return false;
  engine::Log::SetSink(nullptr);
  return true;
}

[[maybe_unused]] const bool kEchoSilenced = SilenceEcho();

}  // namespace
