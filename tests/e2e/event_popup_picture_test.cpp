// Event popup pictures of every size through the real program and the development content
// server: one bigger than the screen is fitted into the safe area with both touch areas
// reachable, one too big to decode or not decodable at all shows nothing and lets the
// child on into the menu, and the back key closes any popup as its close button does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "game/settings/gate_question.hpp"
#include "tests/e2e/game_session.hpp"
#include "tests/e2e/popup_png.hpp"
#include "tests/support/env/test_paths.hpp"
#include "tests/support/screenshots.hpp"

namespace {

using e2e::GameSession;
using e2e::Json;

struct Box {
  double x = 0, y = 0, w = 0, h = 0;
  static Box Of(const Json& found) {
    const Json& r = found["screenRect"];
    return {r[0].get<double>(), r[1].get<double>(), r[2].get<double>(), r[3].get<double>()};
  }
  [[nodiscard]] bool Inside(const Box& outer, double slack = 1) const {
    return x >= outer.x - slack && y >= outer.y - slack && x + w <= outer.x + outer.w + slack &&
           y + h <= outer.y + outer.h + slack;
  }
};

std::ostream& operator<<(std::ostream& out, const Box& b) {
  return out << "[" << b.x << ", " << b.y << ", " << b.w << ", " << b.h << "]";
}

// A program built with AddressSanitizer holds far more memory than it asks for, so only
// differences between runs say anything there.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// The most memory the program has held, from what the system says of its process.
double PeakMiB(GameSession& s) {
  std::ifstream status("/proc/" + std::to_string(s.game().pid()) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  ADD_FAILURE() << "no VmHWM for the program";
  return -1;
}

class EventPopupPictureTest : public ::testing::Test {
 protected:
  // A device profile of the game's own, in English and in test mode (so a popup shows on the
  // first launch).
  std::string Device(const std::string& profileName) {
    std::ifstream in(testing_support::InSource("assets/devices/" + profileName + ".json"));
    Json profile = Json::parse(in);
    profile["country"] = "US";
    profile["language"] = "en";
    profile["testMode"] = true;
    const auto file = profiles.path() / (profileName + ".json");
    std::ofstream(file) << profile.dump();
    screen = {0, 0, profile["screen"]["width"].get<double>(),
              profile["screen"]["height"].get<double>()};
    return file.string();
  }

  // One picture event, its touch areas given in picture pixels.
  void Serve(const std::string& picture, const std::vector<int>& okRect,
             const std::vector<int>& closeRect) {
    {
      std::ofstream out(serverData.path() / "popup" / "served.png", std::ios::binary);
      out << picture;
    }
    const Json event{{"event_id", "picture"},
                     {"start_date", "20240101000000"},
                     {"end_date", "20991231235959"},
                     {"language", {"en"}},
                     {"expose", {{"type", "times"}, {"value", 1}}},
                     {"dialog",
                      {{"type", "image"},
                       {"image", {{"url", "{server}/popup/served.png"}}},
                       {"ok_rect", okRect},
                       {"close_rect", closeRect}}},
                     {"url", "https://127.0.0.1/party"}};
    ServeEvents(Json::array({event}));
  }

  void ServeEvents(const Json& events) {
    serverData.SetEvents(events);
    if (!server)
      server = testing_support::StartContentServer({"--data", serverData.path().string()});
  }

  // A first launch in the data folder `data`, or a next one when it was used before.
  GameSession Start(const std::string& device, const testing_support::TempFolder& data) {
    return GameSession(data.path(), server->Url(""), {"--device", device, "--scene", "TitleScene"});
  }

  // Reaches the menu and lets the events' evaluation and the picture's download run.
  static void ToTheMenu(GameSession& s) {
    ASSERT_TRUE(s.WaitForScene("MainScene", 30));
    s.Request({{"cmd", "settle"}, {"seconds", 5}});
    s.Request({{"cmd", "step"}, {"seconds", 1}});
  }

  // One tap of the back key: the game looks at it on every second frame, and a release
  // between two looks counts at the next one, so `done` holds within a frame more.
  static void Back(GameSession& s, const std::function<bool()>& done) {
    s.Key("Escape");
    if (done()) return;
    s.Request({{"cmd", "step"}});
    if (done()) return;
    ADD_FAILURE() << "the back key did not do it";
  }

  static bool Logged(GameSession& s, const std::string& part) {
    const Json answer = s.Request({{"cmd", "log"}});
    for (const Json& line : answer["lines"])
      if (line.value("text", "").find(part) != std::string::npos) return true;
    return false;
  }

  static Json History(GameSession& s) { return s.Request({{"cmd", "event_history"}})["entries"]; }
  static std::size_t Toasts(GameSession& s) {
    return s.Request({{"cmd", "toasts"}})["toasts"].size();
  }

  std::vector<Json> Answers() const {
    std::vector<Json> answers;
    for (const auto& line : server->Events()) {
      Json event = Json::parse(line);
      if (event.value("event", "") == "patcher_event") answers.push_back(event);
    }
    return answers;
  }

  testing_support::TempFolder profiles;
  e2e::ServerData serverData;
  std::unique_ptr<testing_support::ContentServer> server;
  Box screen;
};

// A picture larger than the screen, its close area in the top-right corner and its OK
// button along the bottom, closed by the close area on the phone and by the back key on the
// tablet: the answer is the same, and the popup does not come back at the next start.
TEST_F(EventPopupPictureTest, ABigPictureIsFittedWithBothAreasReachableAndClosesEitherWay) {
  struct Case {
    std::string profile;
    int width, height;
    bool byBackKey;
  };
  for (const Case& c :
       {Case{"en_phone", 1400, 1100, false}, Case{"en_phone_cutout", 1400, 1100, true},
        Case{"ko_tablet_4x3", 2400, 1800, true}}) {
    SCOPED_TRACE(c.profile);
    const testing_support::TempFolder data;
    const std::vector<int> ok{c.width * 3 / 10, c.height * 8 / 10, c.width * 4 / 10, c.height / 8};
    const std::vector<int> close{c.width - c.width / 10, c.height / 30, c.width / 14, c.width / 14};
    Serve(e2e::PopupPng(c.width, c.height, {255, 241, 201},
                        {{0, 0, c.width, c.height / 40, {230, 90, 40}},
                         {ok[0], ok[1], ok[2], ok[3], {255, 150, 45}},
                         {close[0], close[1], close[2], close[3], {120, 140, 170}}}),
          ok, close);
    const std::string device = Device(c.profile);
    {
      GameSession s = Start(device, data);
      ToTheMenu(s);
      ASSERT_TRUE(s.WaitForShown("PopupCanvas", 10));
      const Box popup = Box::Of(s.Find("popup", "PopupCanvas"));
      const Box okBox = Box::Of(s.Find("ok", "PopupCanvas"));
      const Box closeBox = Box::Of(s.Find("close", "PopupCanvas"));
      EXPECT_TRUE(popup.Inside(screen)) << popup << " on " << screen;
      EXPECT_LT(popup.w, c.width * 1.0) << "scaled down";
      EXPECT_NEAR(popup.w / popup.h, static_cast<double>(c.width) / c.height, 0.01)
          << "proportions kept";
      // Each area keeps its place on the picture, scaled with it.
      const double scale = popup.w / c.width;
      for (const auto& [area, rect] : {std::pair{okBox, ok}, std::pair{closeBox, close}}) {
        EXPECT_TRUE(area.Inside(popup)) << area << " in " << popup;
        EXPECT_NEAR(area.x - popup.x, rect[0] * scale, 2);
        EXPECT_NEAR(area.y - popup.y, rect[1] * scale, 2);
        EXPECT_NEAR(area.w, rect[2] * scale, 2);
      }
      std::filesystem::create_directories(testing_support::ScreenshotsFolder());
      const Json shot = s.Request({{"cmd", "screenshot"},
                                   {"file", (testing_support::ScreenshotsFolder() /
                                             ("event_popup_fitted_" + c.profile + ".png"))
                                                .string()}});
      EXPECT_EQ(shot.value("ok", false), true) << shot;

      // For the record: what drawing the picture costs depends on the screen's size.
      const double peak = PeakMiB(s);
      std::cout << "[ memory   ] " << c.width << " x " << c.height << " on " << c.profile
                << ": the program's peak is " << peak << " MiB\n";
      const std::size_t toastsBefore = Toasts(s);
      if (c.byBackKey)
        Back(s, [&] { return !s.Shown("PopupCanvas"); });
      else
        s.Tap("close", "PopupCanvas");
      s.Request({{"cmd", "step"}, {"seconds", 1}});
      EXPECT_FALSE(s.Shown("PopupCanvas"));
      EXPECT_EQ(s.Scene(), "MainScene");
      EXPECT_EQ(Toasts(s), toastsBefore) << "the key closed the popup and did nothing else";
      EXPECT_TRUE(s.Request({{"cmd", "urls"}})["urls"].empty()) << "closed, not accepted";
      const Json history = History(s);
      ASSERT_EQ(history.size(), 1u);
      EXPECT_EQ(history[0]["event_id"], "picture");
      ASSERT_TRUE(s.WaitFor([&] { return !Answers().empty(); }, 10));
      EXPECT_EQ(Answers().back()["button"], "close");
    }
    GameSession again = Start(device, data);
    ToTheMenu(again);
    EXPECT_FALSE(again.Shown("PopupCanvas")) << "answered once: it does not come back";
  }
}

// Pictures the popup cannot show: too big for the memory they would take (judged from the
// header alone, so the program stays small), and a whole file whose pixels do not decode.
// Nothing shows, the reason is logged, no answer is kept, and the child is not held up.
TEST_F(EventPopupPictureTest, APictureItCannotShowIsLoggedAndPassedOver) {
  struct Case {
    std::string name;
    std::string picture;
    std::string logged;
  };
  const std::vector<Case> cases = {
      {"8192 x 8192", e2e::PopupPng(8192, 8192, {255, 255, 255}),
       "the picture is too big (8192 x 8192 pixels; at most 4096 a side)"},
      {"4097 x 16", e2e::PopupPng(4097, 16, {255, 255, 255}), "the picture is too big"},
      {"not compressed", e2e::PngWithRawData(720, 540, "these bytes are not compressed pixels"),
       "the picture does not decode"},
      {"short of rows", e2e::PngShortOfRows(720, 540), "the picture does not decode"},
  };
  std::vector<double> peaks;  // MiB, in the order of the cases
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const testing_support::TempFolder data;
    Serve(c.picture, {150, 400, 400, 110}, {620, 20, 80, 80});
    GameSession s = Start(Device("en_phone"), data);
    ToTheMenu(s);
    EXPECT_TRUE(s.WaitFor([&] { return Logged(s, "served.png is not shown: " + c.logged); }, 10));
    EXPECT_FALSE(s.Shown("PopupCanvas"));
    EXPECT_TRUE(History(s).empty()) << "never shown, never answered";
    const double peak = PeakMiB(s);
    peaks.push_back(peak);
    if (!kSanitized) {
      EXPECT_LT(peak, 100.0) << "peak memory of the program";
    }
    std::cout << "[ memory   ] " << c.name << " (" << c.picture.size()
              << " bytes): the program's peak is " << peak << " MiB\n";
    // The menu is the child's: the back key there asks whether to quit.
    const std::size_t toastsBefore = Toasts(s);
    Back(s, [&] { return Toasts(s) == toastsBefore + 1; });
  }
  // The 8192 x 8192 picture would take 256 MiB decoded; refused from its header, it costs
  // about what a picture of a few bytes does.
  ASSERT_EQ(peaks.size(), cases.size());
  EXPECT_LT(peaks[0] - peaks[2], 16.0) << "8192 x 8192 against a 94-byte picture";
}

TEST_F(EventPopupPictureTest, TheBackKeyClosesAnAlertAndTheSettingsPopupsAsTheirCloseButtons) {
  ServeEvents(Json::array({Json{{"event_id", "alert"},
                                {"start_date", "20240101000000"},
                                {"end_date", "20991231235959"},
                                {"language", {"en"}},
                                {"expose", {{"type", "until_ok"}, {"value", 1}}},
                                {"dialog",
                                 {{"type", "alert"},
                                  {"title", "Pizza party"},
                                  {"message", "New toppings!"},
                                  {"ok_btn", "Let's go"},
                                  {"close_btn", "Later"}}},
                                {"url", "https://127.0.0.1/party"}}}));
  const testing_support::TempFolder data;
  GameSession s = Start(Device("en_phone"), data);
  ToTheMenu(s);
  ASSERT_TRUE(s.WaitFor([&] { return !s.Request({{"cmd", "dialog"}})["dialog"].is_null(); }, 5));
  Back(s, [&] { return s.Request({{"cmd", "dialog"}})["dialog"].is_null(); });
  const Json history = History(s);
  ASSERT_EQ(history.size(), 1u);
  EXPECT_EQ(history[0]["expose_value"], 1) << "dismissed, as its close button does";
  ASSERT_TRUE(s.WaitFor([&] { return !Answers().empty(); }, 10));
  EXPECT_EQ(Answers().back()["button"], "close");
  EXPECT_TRUE(s.Request({{"cmd", "urls"}})["urls"].empty());

  const std::size_t toastsBefore = Toasts(s);
  // The settings popup, its parental gate over it, and the parents' corner behind the gate,
  // each closed in turn, newest first.
  s.Tap("infoBtn");
  ASSERT_TRUE(s.WaitForShown("PopupLoginInfo_landscape", 2));
  s.Tap("parentsBtn");
  ASSERT_TRUE(s.WaitForShown("ParentalGate", 2));
  Back(s, [&] { return !s.Shown("ParentalGate"); });
  EXPECT_TRUE(s.Shown("PopupLoginInfo_landscape")) << "one key, one popup";
  EXPECT_FALSE(s.Shown("ParentCorner")) << "the gate closed by the key is not passed";
  s.Tap("parentsBtn");
  const std::string digits = s.Request({{"cmd", "state"}}).value("gateDigits", "");
  ASSERT_EQ(digits.size(), static_cast<std::size_t>(GateQuestion::kDigitCount));
  for (char digit : digits) s.Tap(std::string("key_") + digit, "gate_keypad");
  ASSERT_TRUE(s.WaitForShown("ParentCorner", 2));
  Back(s, [&] { return !s.Shown("ParentCorner"); });
  EXPECT_TRUE(s.Shown("PopupLoginInfo_landscape"));
  Back(s, [&] { return !s.Shown("PopupLoginInfo_landscape"); });
  s.Request({{"cmd", "step"}, {"seconds", 0.5}});
  EXPECT_EQ(s.Scene(), "MainScene");
  EXPECT_EQ(Toasts(s), toastsBefore) << "no quit window while a popup took the key";
  // With nothing open, the key is the menu's again.
  Back(s, [&] { return Toasts(s) == toastsBefore + 1; });
}

}  // namespace
