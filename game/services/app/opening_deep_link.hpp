#pragma once
// The link the game was opened with, parsed.
#include "game/services/platform/lumo_deep_link_parser.hpp"

namespace Lumora::Util {

// The link as the application's platform object gives it. Before that object is there
// (the application's first frame), or without a link, the parser is invalid. Throws
// UriFormatError as parsing any link does.
[[nodiscard]] LumoDeepLinkParser ParseOpeningDeepLink();

}  // namespace Lumora::Util
