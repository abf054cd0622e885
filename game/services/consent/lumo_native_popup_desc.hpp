#pragma once
// What one system-style message box shows and does: its texts and the actions of its
// buttons. The neutral button is part of the record but no dialog form fills it.
#include <functional>
#include <string>

namespace Lumora::Util {

struct LumoNativePopupDesc {
  std::string title;
  std::string msg;
  std::string btnOk;
  std::string btnCancel;
  std::string btnNeutral;
  std::function<void()> okAction;
  std::function<void()> cancelAction;
  std::function<void()> neutralAction;
};

}  // namespace Lumora::Util
