/*
 * Keeps the two host-supplied callbacks in the state of the current run, and lets a link out to
 * the system only from inside the grown-up check's answer. The accessors return references into
 * that state, so assigning through them is how a handler is set.
 */
#include "game/services/eventpopup/lumo_event_popup_action.hpp"

#include <utility>

#include "engine/core/log.hpp"
#include "engine/core/run_context.hpp"
#include "engine/platform/platform.hpp"

namespace Lumora::Util::EventPopup {
namespace {

struct EventPopupActionState {
  LumoEventPopupAction::Handler selfURLSchemeAction;
  LumoEventPopupAction::GrownUpCheck grownUpCheck;
};

EventPopupActionState& State() { return engine::RunState<EventPopupActionState>(); }

}  // namespace

LumoEventPopupAction::Handler& LumoEventPopupAction::selfURLSchemeAction() {
  return State().selfURLSchemeAction;
}

LumoEventPopupAction::GrownUpCheck& LumoEventPopupAction::grownUpCheck() {
  return State().grownUpCheck;
}

void LumoEventPopupAction::OpenOutsideAfterCheck(const std::string& link,
                                                 std::function<void()> opened) {
  const GrownUpCheck& check = State().grownUpCheck;
  if (!check) {
    engine::Log::Error("event link " + link +
                       " is not opened: no grown-up check is set up to let it out of the game");
    return;
  }
  // The answer may come after this function has returned, so the lambda owns a copy of the link
  // and the moved callback, not references to the caller's.
  check(link, [link, opened = std::move(opened)](bool passed) {
    if (!passed) {
      engine::Log::Info("event link " + link + " is not opened: the grown-up check did not pass");
      return;
    }
    engine::Platform::OpenURL(link);
    if (opened) opened();
  });
}

}  // namespace Lumora::Util::EventPopup
