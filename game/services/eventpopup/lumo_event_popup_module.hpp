#pragma once
// The server's promotional popups: evaluates every event of the patch data against the
// device and the display history, keeps those that may be shown, shows the first one and
// records the answer, so that the repeat rules hold at the next evaluation.
//
//   LumoEventPopupModule module;
//   module.ShowPopup();   // once per menu visit, after the patch data is parsed
#include <memory>
#include <string>
#include <vector>

#include "game/services/eventpopup/lumo_event_popup_info.hpp"
#include "game/services/eventpopup/lumo_event_popup_user_data.hpp"

namespace Lumora::Util::EventPopup {

class LumoEventPopupModule {
 public:
  // Reads the app's own URL scheme and the extra link schemes from the settings record.
  LumoEventPopupModule();

  std::string selfURLScheme;
  std::vector<std::string> allowedLinkSchemes;

  // Evaluates the event list and shows the first valid event; a second call on the same
  // module adds to the lists.
  void ShowPopup();
  // From ShowPopup until the event offered is answered or none can be shown: the menu's
  // other voices and popups wait while it is true.
  [[nodiscard]] bool Offering() const { return lists_->offering; }

  // The lists of the evaluation; shared with the listeners of a popup on screen, which
  // outlive the module.
  struct Lists {
    LumoEventPopupUserData eventPopupUserData;
    std::vector<nlohmann::json> joOrignEventList;
    std::vector<LumoEventPopupInfo> lstEventPopup;
    std::vector<LumoEventPopupInfo> lstPromoEventPopup;
    std::size_t nShowIndex = 0;
    std::string selfURLScheme;
    std::vector<std::string> allowedLinkSchemes;
    bool offering = false;
  };
  [[nodiscard]] const Lists& lists() const { return *lists_; }

  // The two listeners of a shown event, in the order they run.
  static void OnClickPopupBtnDefault(Lists& lists, bool isOK);
  static void SaveHistory(Lists& lists, bool isOK);

 private:
  void DrawPopup();
  static void DrawFirst(const std::shared_ptr<Lists>& lists);

  std::shared_ptr<Lists> lists_ = std::make_shared<Lists>();
};

}  // namespace Lumora::Util::EventPopup
