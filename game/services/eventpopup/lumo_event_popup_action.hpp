#pragma once
// Where accepted event links go. A link that points into the app itself goes to the
// handler the host registers for the run (the deep-link router); without one it does
// nothing. A link that leaves the game (a web page, a store, another app) opens only once
// a grown-up has let it through: the host registers that check too (the parental gate),
// and without one such a link does not open.
#include <functional>
#include <string>

namespace Lumora::Util::EventPopup {

class LumoEventPopupAction {
 public:
  using Handler = std::function<void(const std::string&)>;
  // Asks a grown-up about `link` and calls the answer once: true lets it through.
  using GrownUpCheck =
      std::function<void(const std::string& link, std::function<void(bool passed)> answer)>;

  LumoEventPopupAction() = delete;
  // The run's handlers; empty until the host sets them.
  [[nodiscard]] static Handler& selfURLSchemeAction();
  [[nodiscard]] static GrownUpCheck& grownUpCheck();

  // Opens `link` outside the game through the system once the grown-up check passes, then
  // calls `opened`; a failed check, or none registered, opens nothing (logged).
  static void OpenOutsideAfterCheck(const std::string& link, std::function<void()> opened);
};

}  // namespace Lumora::Util::EventPopup
