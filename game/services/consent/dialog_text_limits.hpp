#pragma once
// How much of a text from the content server the dialog card takes: about what the card
// shows at its smallest type, so that a broken or hostile text costs a bounded layout.
// The card itself ends whatever still does not fit in "…".
#include <cstddef>

namespace Lumora::Util {

inline constexpr std::size_t kMaxDialogTitleCharacters = 80;
inline constexpr std::size_t kMaxDialogMessageCharacters = 600;
inline constexpr std::size_t kMaxDialogButtonCharacters = 24;

}  // namespace Lumora::Util
