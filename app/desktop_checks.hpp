#pragma once
// What the desktop program checks and quiets before it opens its window.
#include <optional>
#include <string>

namespace marulo {

// Why no window can be opened here, as one line with what to do instead; none when a
// display server is named in the environment (or SDL is told which video driver to use).
[[nodiscard]] std::optional<std::string> NoDisplayReason();

// The sound library's own messages (a machine without a sound card makes many) go to the
// game's log as one warning instead of the terminal; the count of the rest is logged when
// QuietSoundMessagesReport() is called at the end of the run.
void QuietSoundMessages();
void QuietSoundMessagesReport();

}  // namespace marulo
