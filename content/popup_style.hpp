#pragma once
// The look the grown-ups' popups share (the settings popup, its gate, the parents'
// corner): one ink for their words and the same panel, buttons and bars, so a popup opened
// from another looks of a piece with it.
#include "engine/core/math.hpp"

namespace content::popup_style {

inline constexpr engine::Color kInk{0.42f, 0.26f, 0.15f, 1};
inline constexpr engine::Color kWhite{1, 1, 1, 1};

inline constexpr const char* kPanel = "images/common/panel";
inline constexpr const char* kClose = "images/common/btn_close";
inline constexpr const char* kPillLight = "images/kitchen/gauge_frame";
inline constexpr const char* kPillOrange = "images/kitchen/gauge_fill";
inline constexpr const char* kRoundKey = "images/kitchen/topping/btn_bg";
inline constexpr const char* kCheck = "images/common/star";

}  // namespace content::popup_style
