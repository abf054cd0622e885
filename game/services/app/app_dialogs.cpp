#include "game/services/app/app_dialogs.hpp"

#include <utility>

#include "engine/core/log.hpp"
#include "engine/core/run_context.hpp"

namespace Lumora::Util {
namespace {

AppDialogs::Service& RunService() { return engine::RunState<AppDialogs::Service>(); }

}  // namespace

void AppDialogs::Serve(Service service) { RunService() = std::move(service); }

bool AppDialogs::Served() {
  const Service& service = RunService();
  return service.showDialog && service.showToast;
}

void AppDialogs::ShowDialog(AppDialog dialog) {
  if (auto& show = RunService().showDialog) {
    show(std::move(dialog));
    return;
  }
  engine::Log::Error("AppDialogs: nothing shows the game's dialogs in this run; \"" + dialog.msg +
                     "\" is not shown");
}

void AppDialogs::ShowToast(const std::string& text, bool isLong) {
  if (auto& show = RunService().showToast) {
    show(text, isLong);
    return;
  }
  engine::Log::Error("AppDialogs: nothing shows the game's toasts in this run; \"" + text +
                     "\" is not shown");
}

}  // namespace Lumora::Util
