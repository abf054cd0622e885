// The server's event popups through the real program and the development content server:
// the repeat rules over hours of the device clock, the quiet hours after the first launch
// and test mode, and a picture popup whose accepted link opens the installed app; a link
// out of the game opens only after the parental gate.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/e2e/game_session.hpp"
#include "tests/support/env/test_paths.hpp"

namespace {

using e2e::GameSession;
using e2e::Json;

constexpr int kHour = 3600;

// The dates span 2024 to 2099 and the language fits the English phone, so the `expose` rule is
// what decides when the popup shows. The message holds a backslash and an "n" as two characters,
// which the dialog must turn into a line break.
Json AlertEvent(const std::string& id, const Json& expose) {
  return Json{{"event_id", id},
              {"start_date", "20240101000000"},
              {"end_date", "20991231235959"},
              {"language", {"en"}},
              {"expose", expose},
              {"dialog",
               {{"type", "alert"},
                {"title", "Pizza party"},
                {"message", "New toppings are here!\\nCome and see."},
                {"ok_btn", "Let's go"},
                {"close_btn", ""}}},
              {"url", "https://127.0.0.1/party"}};
}

class EventPopupTest : public ::testing::Test {
 protected:
  // An English phone whose profile says whether it is in test mode and which link
  // schemes have an app.
  std::string Device(bool testMode, std::vector<std::string> schemes = {"http", "https"}) {
    std::ifstream in(testing_support::InSource("assets/devices/en_phone.json"));
    Json profile = Json::parse(in);
    profile["testMode"] = testMode;
    profile["urlSchemes"] = schemes;
    const auto file = profiles.path() / (testMode ? "test_phone.json" : "phone.json");
    std::ofstream(file) << profile.dump();
    return file.string();
  }

  GameSession Start(const std::string& device) {
    return GameSession(data.path(), server->Url(""), {"--device", device, "--scene", "TitleScene"});
  }

  void StartServer(const Json& events) {
    serverData.SetEvents(events);
    server = testing_support::StartContentServer({"--data", serverData.path().string()});
  }

  // Opens the menu again (a new visit) and lets the evaluation and any download run.
  static void Revisit(GameSession& s) {
    s.Request({{"cmd", "load"}, {"scene", "MainScene"}});
    // Settling comes before stepping: the network works in real time, and the frames that follow
    // act on what has arrived.
    s.Request({{"cmd", "settle"}, {"seconds", 5}});
    s.Request({{"cmd", "step"}, {"seconds", 0.5}});
  }

  static Json Dialog(GameSession& s) { return s.Request({{"cmd", "dialog"}})["dialog"]; }
  static void Advance(GameSession& s, int seconds) {
    s.Request({{"cmd", "clock"}, {"advance_seconds", seconds}});
  }
  static Json History(GameSession& s) { return s.Request({{"cmd", "event_history"}})["entries"]; }
  static Json Urls(GameSession& s) { return s.Request({{"cmd", "urls"}, {"since", 0}})["urls"]; }
  // The digits of the open parental gate's question; "" without a gate.
  static std::string GateDigits(GameSession& s) {
    const Json digits = s.Request({{"cmd", "state"}})["gateDigits"];
    return digits.is_string() ? digits.get<std::string>() : "";
  }
  // A grown-up answers the parental gate on its keypad, as the automation state shows it.
  static void AnswerGate(GameSession& s) {
    const std::string digits = GateDigits(s);
    ASSERT_FALSE(digits.empty()) << "no parental gate is open";
    for (char digit : digits) s.Tap(std::string("key_") + digit, "gate_keypad");
    s.Request({{"cmd", "step"}});
  }

  // Keeps the order in which the server lists its events; the first test relies on it to tell the
  // dismissal from the acceptance.
  std::vector<Json> Stored(const std::string& name) const {
    std::vector<Json> events;
    for (const auto& line : server->Events()) {
      Json event = Json::parse(line);
      if (event.value("event", "") == name) events.push_back(event);
    }
    return events;
  }

  testing_support::TempFolder data;
  testing_support::TempFolder profiles;
  e2e::ServerData serverData;
  std::unique_ptr<testing_support::ContentServer> server;
};

TEST_F(EventPopupTest, TimesTwoShowsTwiceAnHourApartThenNeverAfterTheQuietHours) {
  StartServer(Json::array({AlertEvent("twice", {{"type", "times"}, {"value", 2}})}));
  GameSession s = Start(Device(false));
  ASSERT_TRUE(s.WaitForScene("MainScene", 30));
  s.Request({{"cmd", "step"}, {"seconds", 1}});
  EXPECT_TRUE(Dialog(s).is_null()) << "nothing in the first two hours after the first launch";

  Advance(s, 2 * kHour - 120);
  Revisit(s);
  EXPECT_TRUE(Dialog(s).is_null()) << "still inside the two hours";

  Advance(s, 180);
  Revisit(s);
  const Json first = Dialog(s);
  ASSERT_FALSE(first.is_null());
  EXPECT_EQ(first["title"], "Pizza party");
  EXPECT_EQ(first["message"], "New toppings are here!\nCome and see.");
  s.Request({{"cmd", "press_dialog"}, {"button", "cancel"}});
  Json history = History(s);
  ASSERT_EQ(history.size(), 1u);
  EXPECT_EQ(history[0]["event_id"], "twice");
  EXPECT_EQ(history[0]["expose_value"], 1);
  const std::string firstNext = history[0]["next_time"];

  Advance(s, kHour - 120);
  Revisit(s);
  EXPECT_TRUE(Dialog(s).is_null()) << "less than an hour later";

  Advance(s, 180);
  Revisit(s);
  ASSERT_FALSE(Dialog(s).is_null()) << "an hour later";
  s.Request({{"cmd", "press_dialog"}, {"button", "ok"}});
  s.Request({{"cmd", "step"}});
  // The page leaves the game: the child who pressed OK meets the parental gate first.
  EXPECT_EQ(Urls(s), Json::array()) << "the page opened without the gate";
  AnswerGate(s);
  history = History(s);
  ASSERT_EQ(history.size(), 1u);
  EXPECT_EQ(history[0]["expose_value"], 0);
  EXPECT_GT(history[0]["next_time"].get<std::string>(), firstNext);

  for (int visit = 0; visit < 3; ++visit) {
    Advance(s, 5 * kHour);
    Revisit(s);
    EXPECT_TRUE(Dialog(s).is_null()) << "never a third time (visit " << visit << ")";
  }
  ASSERT_TRUE(s.WaitFor([&] { return Stored("patcher_event").size() == 2; }, 10));
  const auto answers = Stored("patcher_event");
  EXPECT_EQ(answers[0]["event_id"], "twice");
  EXPECT_EQ(answers[0]["button"], "close");
  EXPECT_EQ(answers[1]["button"], "ok");
  // The accepted link was a web page the app may open, once the gate was passed.
  EXPECT_EQ(Urls(s), Json::array({"https://127.0.0.1/party"}));
}

TEST_F(EventPopupTest, UntilOkComesBackEveryHourUntilAcceptedAndTestModeSkipsTheQuietHours) {
  StartServer(Json::array({AlertEvent("until", {{"type", "until_ok"}, {"value", 1}})}));
  GameSession s = Start(Device(true));
  ASSERT_TRUE(s.WaitForScene("MainScene", 30));
  ASSERT_TRUE(s.WaitFor([&] { return !Dialog(s).is_null(); }, 5))
      << "test mode shows it on the first launch";
  for (int dismissal = 0; dismissal < 3; ++dismissal) {
    ASSERT_FALSE(Dialog(s).is_null()) << "dismissal " << dismissal;
    s.Request({{"cmd", "press_dialog"}, {"button", "cancel"}});
    EXPECT_EQ(History(s)[0]["expose_value"], 1);
    Revisit(s);
    EXPECT_TRUE(Dialog(s).is_null()) << "not again within the hour";
    Advance(s, kHour + 60);
    Revisit(s);
  }
  ASSERT_FALSE(Dialog(s).is_null());
  s.Request({{"cmd", "press_dialog"}, {"button", "ok"}});
  s.Request({{"cmd", "step"}});
  // A child at the gate closes it: the answer counts, the page stays closed.
  ASSERT_FALSE(GateDigits(s).empty()) << "the page's link asked no gate";
  s.Tap("gate_close");
  s.Request({{"cmd", "step"}});
  EXPECT_TRUE(GateDigits(s).empty());
  EXPECT_EQ(Urls(s), Json::array());
  EXPECT_EQ(History(s)[0]["expose_value"], 0);
  Advance(s, 10 * kHour);
  Revisit(s);
  EXPECT_TRUE(Dialog(s).is_null()) << "accepted once: gone";
}

TEST_F(EventPopupTest, AnAcceptedPicturePopupOpensTheInstalledAppInsteadOfTheWebPage) {
  Json picture = AlertEvent("picture", {{"type", "times"}, {"value", 1}});
  picture["dialog"] = {{"type", "image"},
                       {"image", {{"url", "{server}/popup/pizza_party.png"}}},
                       {"ok_rect", {150, 400, 400, 110}},
                       {"close_rect", {620, 20, 80, 80}}};
  picture["url"] = "https://127.0.0.1/party";
  picture["condition"] = {{"check_scheme", "kakaotalk://plusfriend/marulo"},
                          {"run_installed_app", true},
                          {"installed", "intalled"}};
  // A picture cut short in transfer: it must show nothing and say why.
  Json broken = AlertEvent("broken", {{"type", "times"}, {"value", 1}});
  broken["dialog"] = picture["dialog"];
  broken["dialog"]["image"]["url"] = "{server}/popup/cut_short.png";
  {
    std::ifstream whole(serverData.path() / "popup" / "pizza_party.png", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(whole)),
                            std::istreambuf_iterator<char>());
    std::ofstream(serverData.path() / "popup" / "cut_short.png", std::ios::binary)
        << bytes.substr(0, bytes.size() / 2);
  }
  StartServer(Json::array({broken, picture}));

  // Without the app the targeted popup is not valid; the broken one shows nothing.
  {
    GameSession s = Start(Device(true));
    ASSERT_TRUE(s.WaitForScene("MainScene", 30));
    s.Request({{"cmd", "settle"}, {"seconds", 5}});
    s.Request({{"cmd", "step"}, {"seconds", 1}});
    EXPECT_FALSE(s.Shown("PopupCanvas"));
    EXPECT_TRUE(History(s).empty()) << "no answer, no history";
  }

  {
    // With the app both are valid: the broken one, first in the list, is passed over with a
    // log line and the next one is offered in its place.
    GameSession s = Start(Device(true, {"http", "https", "kakaotalk"}));
    ASSERT_TRUE(s.WaitForScene("MainScene", 30));
    Revisit(s);
    EXPECT_TRUE(s.Shown("PopupCanvas")) << "the valid event after the broken one is offered";
    bool said = false, passedOver = false;
    const Json log = s.Request({{"cmd", "log"}});
    for (const Json& line : log["lines"]) {
      const std::string text = line.value("text", "");
      said = said ||
             text.find("cut_short.png is not shown: the picture is cut short") != std::string::npos;
      passedOver =
          passedOver || text.find("event popup \"broken\" cannot be shown") != std::string::npos;
    }
    EXPECT_TRUE(said) << "the refused picture is logged";
    EXPECT_TRUE(passedOver) << "the event passed over is logged";
  }

  serverData.SetEvents(Json::array({picture}));
  GameSession again = Start(Device(true, {"http", "https", "kakaotalk"}));
  ASSERT_TRUE(again.WaitForScene("MainScene", 30));
  ASSERT_TRUE(again.WaitForShown("PopupCanvas", 10));
  const Json popup = again.Find("popup", "PopupCanvas");
  EXPECT_TRUE(again.Shown("ok", "PopupCanvas"));
  EXPECT_TRUE(again.Shown("close", "PopupCanvas"));
  again.Tap("ok", "PopupCanvas");
  again.Request({{"cmd", "step"}, {"seconds", 1}});
  EXPECT_FALSE(again.Shown("PopupCanvas"));
  EXPECT_EQ(Urls(again), Json::array()) << "the app opened without the gate";
  EXPECT_TRUE(Stored("patcher_event_ok").empty());
  AnswerGate(again);
  EXPECT_EQ(Urls(again), Json::array({"kakaotalk://plusfriend/marulo"}));
  ASSERT_TRUE(again.WaitFor([&] { return !Stored("patcher_event_ok").empty(); }, 10));
  const Json ok = Stored("patcher_event_ok")[0];
  EXPECT_EQ(ok["event_id"], "picture");
  EXPECT_EQ(ok["type"], "scheme");
  EXPECT_EQ(History(again)[0]["expose_value"], 0);
}

}  // namespace
