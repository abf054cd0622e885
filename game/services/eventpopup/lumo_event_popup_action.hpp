#pragma once
// Where accepted event links that point into the app itself go: the host registers a
// handler for the run (the deep-link router); without one such a link does nothing.
#include <functional>
#include <string>

namespace Lumora::Util::EventPopup {

class LumoEventPopupAction {
 public:
  using Handler = std::function<void(const std::string&)>;

  LumoEventPopupAction() = delete;
  // The run's handler; empty until the host sets one.
  [[nodiscard]] static Handler& selfURLSchemeAction();
};

}  // namespace Lumora::Util::EventPopup
