// The link schemes an event popup may open, as the shipped settings record gives them to
// the popup module: Android "intent:" links, which can start any activity on the device,
// are never among them, whatever the device itself could open.
#include <gtest/gtest.h>

#include <string>

#include "game/services/eventpopup/event_popup_rules.hpp"
#include "game/services/eventpopup/lumo_event_popup_module.hpp"

namespace {

using namespace Lumora::Util::EventPopup;
using json = nlohmann::json;
using Kind = EventLinkChoice::Kind;

TEST(EventLinkSchemes, AnIntentLinkFromTheServerIsNotOpened) {
  const LumoEventPopupModule module;  // reads the shipped settings record
  ASSERT_FALSE(module.allowedLinkSchemes.empty()) << "the record gave no link schemes";
  const auto everythingInstalled = [](const std::string&) { return true; };
  const auto choose = [&](const json& event) {
    return ChooseEventLink(event, module.selfURLScheme, module.allowedLinkSchemes,
                           everythingInstalled);
  };

  for (const char* link : {"intent://scan/#Intent;scheme=zxing;package=com.example;end",
                           "INTENT:#Intent;action=android.settings.SETTINGS;end"}) {
    SCOPED_TRACE(link);
    const EventLinkChoice direct = choose({{"url", link}});
    EXPECT_EQ(direct.kind, Kind::Refused);
    EXPECT_FALSE(direct.reason.empty());
    // Nor as the installed app that would replace the web page.
    const EventLinkChoice asApp =
        choose({{"url", "https://example.org/"},
                {"condition", {{"check_scheme", link}, {"run_installed_app", 1}}}});
    EXPECT_FALSE(asApp.kind == Kind::Open && asApp.link == link) << asApp.link;
  }
  // The store's own links still open, so the refusal above is the scheme's.
  EXPECT_EQ(choose({{"url", "market://details?id=com.example.cheese"}}).kind, Kind::Open);
}

}  // namespace
