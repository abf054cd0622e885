#pragma once
// Where accepted event links that point into the app itself go: the host registers a
// handler (the deep-link router); without one such a link does nothing.
#include <functional>
#include <string>

namespace Lumora::Util::EventPopup {

class LumoEventPopupAction {
 public:
  LumoEventPopupAction() = delete;
  static inline std::function<void(const std::string&)> selfURLSchemeAction;
};

}  // namespace Lumora::Util::EventPopup
