#include "game/services/eventpopup/lumo_event_popup_action.hpp"

#include "engine/core/run_context.hpp"

namespace Lumora::Util::EventPopup {
namespace {

struct EventPopupActionState {
  LumoEventPopupAction::Handler selfURLSchemeAction;
};

}  // namespace

LumoEventPopupAction::Handler& LumoEventPopupAction::selfURLSchemeAction() {
  return engine::RunState<EventPopupActionState>().selfURLSchemeAction;
}

}  // namespace Lumora::Util::EventPopup
