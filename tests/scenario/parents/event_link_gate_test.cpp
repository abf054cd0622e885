// An event popup's link as a family meets it on the main menu: the child presses the
// popup's button, and a link that leaves the game (a web page, a store through a scheme
// the settings allow) opens only after the parental gate; a wrong answer or the gate's
// close opens nothing. A link into the game itself goes to the game without the gate.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/scene_manager.hpp"
#include "engine/prefs/prefs.hpp"
#include "game/services/app/lumo_application.hpp"
#include "game/services/consent/lumo_native_popup_controller.hpp"
#include "game/services/eventpopup/lumo_event_popup_action.hpp"
#include "game/services/eventpopup/lumo_event_popup_module.hpp"
#include "game/services/patcher/lumo_patch_data_container.hpp"
#include "tests/scenario/parents/parents_fixture.hpp"

namespace {

using Lumora::Util::LumoApplication;
using Lumora::Util::LumoNativePopupController;
using Lumora::Util::EventPopup::LumoEventPopupAction;

nlohmann::json AlertEvent(const std::string& id, const std::string& url) {
  return {{"event_id", id},
          {"start_date", "20240101000000"},
          {"end_date", "20991231235959"},
          {"language", {"en", "ko", "es", "pt"}},
          {"expose", {{"type", "times"}, {"value", 5}}},
          {"dialog",
           {{"type", "alert"},
            {"title", "Pizza party"},
            {"message", "New toppings are here!"},
            {"ok_btn", "Let's go"},
            {"close_btn", "Later"}}},
          {"url", url}};
}

class EventLinkGateTest : public testing_support::ParentsTest {
 protected:
  // The menu, long after the first launch, offering one event whose OK goes to `url`;
  // the child presses OK.
  void PressOkOnEventTo(const std::string& url) {
    LoadScene("MainScene");
    Step();
    engine::Prefs::SetInt(LumoApplication::kFirstOpenKey, 1);
    engine::Prefs::SetString(LumoApplication::kFirstOpenTimeKey, "20200101000000");
    Lumora::Util::Patcher::LumoPatchDataContainer::joEventListData() =
        std::vector<nlohmann::json>{AlertEvent("party" + std::to_string(++shown_), url)};
    Lumora::Util::EventPopup::LumoEventPopupModule().ShowPopup();
    Step();
    ASSERT_TRUE(LumoNativePopupController::CurrentDialog()) << "the event was not offered";
    TapObject("DialogOkButton");
    Step();
    EXPECT_FALSE(LumoNativePopupController::CurrentDialog());
  }

 private:
  int shown_ = 0;
};

TEST_F(EventLinkGateTest, ALinkOutOfTheGameOpensOnlyAfterTheGate) {
  struct Case {
    const char* url;
    bool grownUp;  // answers the gate; otherwise a child closes it
  };
  const Case cases[] = {
      {"https://127.0.0.1/party", true},
      {"https://127.0.0.1/party", false},
      // A store link through a scheme the settings record allows.
      {"market://details?id=com.example.pizza", true},
      {"market://details?id=com.example.pizza", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.url) + (c.grownUp ? " answered" : " closed"));
    urlsBefore = engine::Platform::openedUrls().size();
    PressOkOnEventTo(c.url);
    ASSERT_NE(Gate(), nullptr) << "the link left the game without the gate";
    EXPECT_TRUE(UrlsOpened().empty()) << "opened before the gate was answered";
    if (c.grownUp) {
      TapKeys(AnswerKeys());
      EXPECT_EQ(UrlsOpened(), std::vector<std::string>{c.url});
    } else {
      TapObject("gate_close");
      Step();
      EXPECT_TRUE(UrlsOpened().empty());
    }
    EXPECT_EQ(Gate(), nullptr);
    EXPECT_EQ(Find("GateCanvas"), nullptr) << "the gate's canvas stayed behind";
  }
}

TEST_F(EventLinkGateTest, AWrongAnswerOrALeftMenuOpensNothing) {
  PressOkOnEventTo("https://127.0.0.1/party");
  ASSERT_NE(Gate(), nullptr);
  auto keys = AnswerKeys();
  keys[0] = keys[0] == "9" ? "1" : std::to_string(std::stoi(keys[0]) + 1);
  TapKeys(keys);
  EXPECT_TRUE(UrlsOpened().empty());
  // A wrong answer asks again; closing the gate then opens nothing either.
  ASSERT_NE(Gate(), nullptr);
  TapObject("gate_close");
  Step();
  EXPECT_EQ(Gate(), nullptr);
  EXPECT_TRUE(UrlsOpened().empty());

  // The gate goes away with the menu it was asked over: not passed.
  PressOkOnEventTo("https://127.0.0.1/party");
  ASSERT_NE(Gate(), nullptr);
  LoadScene("PizzaScene");
  Step();
  EXPECT_EQ(Gate(), nullptr);
  EXPECT_TRUE(UrlsOpened().empty());
}

TEST_F(EventLinkGateTest, ALinkIntoTheGameNeedsNoGate) {
  std::vector<std::string> received;
  LumoEventPopupAction::selfURLSchemeAction() = [&](const std::string& link) {
    received.push_back(link);
  };
  PressOkOnEventTo("marulo://kitchen");
  EXPECT_EQ(Gate(), nullptr);
  EXPECT_EQ(received, std::vector<std::string>{"marulo://kitchen"});
  EXPECT_TRUE(UrlsOpened().empty());
}

// The game's own links open what they name, as any link into the game does; a web page that
// only mentions the game's name is a web page, behind the gate.
TEST_F(EventLinkGateTest, ALinkIntoTheGameOpensWhatItNames) {
  struct Case {
    const char* url;
    const char* scene;
  } cases[] = {
      {"marulo://kitchen", "PizzaScene"},
      {"marulo://runner", "GameScene"},
      {"MARULO://puzzle?from=party", "Menu"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    PressOkOnEventTo(c.url);
    EXPECT_EQ(Gate(), nullptr);
    Step(2);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), c.scene);
  }
  PressOkOnEventTo("https://www.marulo.example/party");
  EXPECT_NE(Gate(), nullptr) << "a web page is a way out of the game";
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "MainScene");
}

// An event that cannot be shown (a dialog type the game does not know, a picture it cannot
// have) is passed over with a log line, and the next valid one is offered in its place.
TEST_F(EventLinkGateTest, AnEventThatCannotBeShownIsPassedOverForTheNext) {
  nlohmann::json banner = AlertEvent("banner", "");
  banner["dialog"] = {{"type", "banner"}};
  nlohmann::json unreachable = AlertEvent("unreachable", "");
  unreachable["dialog"] = {{"type", "image"},
                           {"image", {{"url", "http://127.0.0.1:9/nothing.png"}}},
                           {"ok_rect", {0, 0, 10, 10}},
                           {"close_rect", {10, 0, 10, 10}}};
  LoadScene("MainScene");
  Step();
  engine::Prefs::SetInt(LumoApplication::kFirstOpenKey, 1);
  engine::Prefs::SetString(LumoApplication::kFirstOpenTimeKey, "20200101000000");
  Lumora::Util::Patcher::LumoPatchDataContainer::joEventListData() =
      std::vector<nlohmann::json>{banner, unreachable, AlertEvent("party", "")};
  Lumora::Util::EventPopup::LumoEventPopupModule().ShowPopup();
  for (int frame = 0; frame < 600 && !LumoNativePopupController::CurrentDialog(); ++frame) Step();
  ASSERT_TRUE(LumoNativePopupController::CurrentDialog()) << "the valid event was never offered";
  EXPECT_EQ(LumoNativePopupController::CurrentDialog()->title, "Pizza party");
  EXPECT_TRUE(
      Logged("event popup \"banner\" cannot be shown (its dialog type \"banner\" is "
             "neither alert nor image); the next valid one is offered"));
  EXPECT_TRUE(
      Logged("event popup \"unreachable\" cannot be shown (its picture could not be "
             "downloaded); the next valid one is offered"));
}

}  // namespace
