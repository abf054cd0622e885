#include "app/desktop_checks.hpp"

#include <alsa/asoundlib.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "engine/core/log.hpp"

namespace marulo {
namespace {

bool Named(const char* variable) {
  const char* value = std::getenv(variable);
  // A variable set to an empty string counts as not set.
  return value && *value;
}

// The sound library's handler takes no argument to carry a run's state, and it is called
// on the sound device's threads, which never touch a run context; so the count stays here,
// and each run that quiets the messages starts it again at zero.
std::atomic<long> soundMessages{0};

// The sound library calls this from whichever thread met the problem; only the first
// message is formatted and logged.
void OnSoundMessage(const char* file, int line, const char* function, int error, const char* format,
                    ...) {
  (void)file;
  (void)line;
  // fetch_add returns the count before this message, so exactly one thread sees 0 even when
  // several arrive together.
  if (soundMessages.fetch_add(1) != 0) return;
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  std::string message = std::string("sound system: ") + text;
  if (function && *function) message += std::string(" (in ") + function + ")";
  if (error) message += std::string(": ") + snd_strerror(error);
  engine::Log::Warning(message + "; sound may be missing, further such messages go unlogged");
}

}  // namespace

std::optional<std::string> NoDisplayReason() {
  if (Named("DISPLAY") || Named("WAYLAND_DISPLAY") || Named("SDL_VIDEODRIVER")) return std::nullopt;
  return "marulo: no display to open the game window on (neither DISPLAY nor WAYLAND_DISPLAY "
         "is set); run it with --headless, or under a display server (X11, Wayland, or "
         "xvfb-run)";
}

void QuietSoundMessages() {
  soundMessages.store(0);
  snd_lib_error_set_handler(&OnSoundMessage);
}

void QuietSoundMessagesReport() {
  const long n = soundMessages.load();
  // The first message was already logged: a count of 5 reports 4 more, a count of 1 nothing.
  if (n > 1)
    engine::Log::Info("sound system: " + std::to_string(n - 1) + " more messages kept quiet");
}

}  // namespace marulo
