#include "game/services/consent/lumo_native_popup_controller.hpp"

#include <functional>
#include <optional>
#include <string>

#include "engine/core/inspect.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/screen_rect.hpp"
#include "engine/ui/selectable.hpp"
#include "game/services/platform/language.hpp"
#include "game/services/platform/term_text.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

using Lumora::Util::LumoLanguageManager;
using Lumora::Util::LumoNativePopupController;

class NativePopupTest : public testing_support::GameTest {
 protected:
  // The main menu asks a Korean device about marketing messages with a dialog of its own;
  // these dialogs are shown on a device elsewhere.
  NativePopupTest() {
    options.country = "US";
    options.language = "en";
  }
  void SetUp() override {
    GameTest::SetUp();
    LoadScene("MainScene");
    Step(2);
  }
  std::vector<std::string> Buttons() const {
    const auto dialog = LumoNativePopupController::CurrentDialog();
    return dialog ? dialog->buttons : std::vector<std::string>{};
  }
  float ToastAlpha() {
    engine::GameObject* toast = Find("Toast");
    if (!toast || !toast->activeInHierarchy()) return 0;
    return toast->GetComponent<engine::CanvasGroup>()->alpha;
  }
};

TEST_F(NativePopupTest, DialogTakesTapsMeantForTheSceneBelowUntilItsButtonIsPressed) {
  int okPressed = 0;
  LumoNativePopupController::ShowPopupNormal(
      "network_not_connected", "fatal_failed_to_connect_to_server", [&] { ++okPressed; }, nullptr);
  ASSERT_TRUE(LumoNativePopupController::CurrentDialog());
  EXPECT_EQ(Buttons(), std::vector<std::string>{TermText::Get("alert_button_ok")});

  // A button of the scene over the whole screen: its corner lies under the dimmed
  // screen only, its middle under the panel too.
  int scenePressed = 0;
  engine::GameObject* sceneCanvas = engine::GameObject::Create("SceneCanvas");
  sceneCanvas->AddComponent<engine::RectTransform>();
  sceneCanvas->AddComponent<engine::Canvas>()->sortingOrder = 1000;
  engine::GameObject* sceneButton = engine::GameObject::Create("SceneButton", sceneCanvas);
  sceneButton->AddComponent<engine::RectTransform>()->Stretch();
  sceneButton->AddComponent<engine::Image>();
  sceneButton->AddComponent<engine::Button>()->onClick.AddListener([&] { ++scenePressed; });
  const auto screen = engine::ScreenRectOf(*sceneButton);
  ASSERT_TRUE(screen);
  TapScreen(screen->x + 5, screen->y + 5);
  TapScreen(screen->Center().x, screen->Center().y);
  EXPECT_EQ(scenePressed, 0);

  const auto loadsBefore = engine::SceneManager::loadCount();
  TapObject("pizzaBtn");
  Step(3);
  EXPECT_EQ(engine::SceneManager::loadCount(), loadsBefore);
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "MainScene");
  EXPECT_TRUE(LumoNativePopupController::CurrentDialog());

  const auto okRect = engine::ScreenRectOf(*Find("DialogOkButton"));
  ASSERT_TRUE(okRect);
  TapObject("DialogOkButton");
  Step();
  EXPECT_EQ(okPressed, 1);
  EXPECT_TRUE(Logged("OK"));
  EXPECT_FALSE(LumoNativePopupController::CurrentDialog());

  // Where the button was, the scene takes the touch now.
  TapScreen(okRect->Center().x, okRect->Center().y);
  EXPECT_EQ(okPressed, 1);
  EXPECT_EQ(scenePressed, 1);
}

TEST_F(NativePopupTest, CancelButtonRunsOnlyTheCancelAction) {
  int ok = 0;
  int cancel = 0;
  LumoNativePopupController::ShowPopupNormal(
      "", "", [&] { ++ok; }, [&] { ++cancel; });
  EXPECT_EQ(Buttons(), (std::vector<std::string>{TermText::Get("alert_button_cancel"),
                                                 TermText::Get("alert_button_ok")}));
  TapObject("DialogCancelButton");
  Step();
  EXPECT_EQ(cancel, 1);
  EXPECT_EQ(ok, 0);
  EXPECT_FALSE(Logged("OK"));
  EXPECT_FALSE(LumoNativePopupController::CurrentDialog());
}

// The back key over a dialog presses its cancel button; a dialog without one (a forced
// update) stays, and the key does not reach the menu below it either.
TEST_F(NativePopupTest, TheBackKeyIsTheCancelButtonAndADialogWithoutOneStays) {
  // The key is looked at on every second frame, and a release between two looks counts at
  // the next one: a tap is answered within two frames.
  const auto back = [&] {
    game().KeyDown(engine::Key::Escape);
    Step();
    game().KeyUp(engine::Key::Escape);
    Step(2);
  };
  int ok = 0;
  int cancel = 0;
  LumoNativePopupController::ShowPopupNormal(
      "", "", [&] { ++ok; }, nullptr);
  back();
  EXPECT_TRUE(LumoNativePopupController::CurrentDialog()) << "no cancel button: it stays";
  EXPECT_EQ(ok, 0);
  EXPECT_TRUE(LumoNativePopupController::ToastsShown().empty()) << "no quit window below it";
  TapObject("DialogOkButton");
  Step();
  ASSERT_EQ(ok, 1);

  LumoNativePopupController::ShowPopupNormal(
      "", "", [&] { ++ok; }, [&] { ++cancel; });
  LumoNativePopupController::ShowPopupCustom(
      "", "second", std::nullopt, std::nullopt, [&] { ++ok; }, [&] { ++cancel; });
  back();
  EXPECT_EQ(cancel, 1) << "one tap closes one dialog";
  ASSERT_TRUE(LumoNativePopupController::CurrentDialog());
  EXPECT_EQ(LumoNativePopupController::CurrentDialog()->msg, "second");
  back();
  EXPECT_EQ(cancel, 2);
  EXPECT_EQ(ok, 1);
  EXPECT_FALSE(LumoNativePopupController::CurrentDialog());
  EXPECT_TRUE(LumoNativePopupController::ToastsShown().empty());
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "MainScene");
}

struct CustomCase {
  const char* name;
  std::optional<std::string> title, msg, okText, cancelText;
  bool withCancel;
  std::string wantTitle, wantMsg;
  std::vector<std::string> wantButtons;  // "#key": the translation of key
};

TEST_F(NativePopupTest, CustomDialogFillsAbsentTextsAndBreaksLines) {
  const CustomCase cases[] = {
      {"absent texts",
       std::nullopt,
       std::nullopt,
       std::nullopt,
       std::nullopt,
       true,
       "",
       "",
       {"#alert_button_cancel", "#alert_button_ok"}},
      {"given texts",
       "Update",
       "New version",
       "Go",
       "Later",
       true,
       "Update",
       "New version",
       {"Later", "Go"}},
      {"cancel label without action", "T", "M", "Yes", "No", false, "T", "M", {"Yes"}},
      {"escaped line break",
       "T",
       "line one\\nline two\\n",
       "Yes",
       std::nullopt,
       false,
       "T",
       "line one\nline two\n",
       {"Yes"}},
      {"empty given texts stay empty", "", "", "", "", true, "", "", {"", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int cancelled = 0;
    LumoNativePopupController::ShowPopupCustom(
        c.title, c.msg, c.okText, c.cancelText, [] {},
        c.withCancel ? LumoNativePopupController::Action([&] { ++cancelled; }) : nullptr);
    const auto dialog = LumoNativePopupController::CurrentDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->title, c.wantTitle);
    EXPECT_EQ(dialog->msg, c.wantMsg);
    std::vector<std::string> want;
    for (const auto& b : c.wantButtons)
      want.push_back(b[0] == '#' ? TermText::Get(b.substr(1)) : b);
    EXPECT_EQ(dialog->buttons, want);
    EXPECT_EQ(Find("DialogCancelButton")->activeInHierarchy(), c.withCancel);
    TapObject("DialogOkButton");
    Step();
    EXPECT_FALSE(LumoNativePopupController::CurrentDialog());
    EXPECT_EQ(cancelled, 0);
  }
}

TEST_F(NativePopupTest, TermKeysReadInTheContentLanguage) {
  const std::string key = "fatal_failed_to_connect_to_server";
  LumoLanguageManager::SetContentsLanguage(LanguageId::Korean);
  LumoNativePopupController::ShowPopupNormal(
      "network_not_connected", key, [] {}, [] {});
  auto dialog = LumoNativePopupController::CurrentDialog();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->title, TermText::Get("network_not_connected", LanguageId::Korean));
  EXPECT_EQ(dialog->buttons.back(), TermText::Get("alert_button_ok", LanguageId::Korean));
  const std::string korean = dialog->msg;
  TapObject("DialogOkButton");
  Step();

  LumoLanguageManager::SetContentsLanguage(LanguageId::Spanish);
  LumoNativePopupController::ShowPopupNormal(
      "", key, [] {}, nullptr);
  dialog = LumoNativePopupController::CurrentDialog();
  ASSERT_TRUE(dialog);
  EXPECT_NE(dialog->msg, korean);
  EXPECT_EQ(dialog->buttons.back(), TermText::Get("alert_button_ok", LanguageId::Spanish));
  EXPECT_NE(dialog->buttons.back(), TermText::Get("alert_button_ok", LanguageId::Korean));
}

TEST_F(NativePopupTest, DialogStaysOverTheNextSceneAndStillAnswers) {
  int ok = 0;
  LumoNativePopupController::ShowPopupCustom(
      "T", "M", std::nullopt, std::nullopt, [&] { ++ok; }, nullptr);
  LoadScene("PizzaScene");
  Step(3);
  ASSERT_EQ(engine::SceneManager::activeSceneName(), "PizzaScene");
  ASSERT_TRUE(LumoNativePopupController::CurrentDialog());
  TapObject("DialogOkButton");
  Step();
  EXPECT_EQ(ok, 1);
  EXPECT_FALSE(LumoNativePopupController::CurrentDialog());
}

TEST_F(NativePopupTest, ADialogAskedForWhileOneIsOpenWaitsItsTurn) {
  std::vector<std::string> pressed;
  LumoNativePopupController::ShowPopupCustom(
      "first", "", std::nullopt, std::nullopt,
      [&] {
        pressed.push_back("first");
        // Opened from an action: it queues behind the dialog already waiting.
        LumoNativePopupController::ShowPopupCustom(
            "third", "", std::nullopt, std::nullopt, [&] { pressed.push_back("third"); }, nullptr);
      },
      nullptr);
  LumoNativePopupController::ShowPopupCustom(
      "second", "", std::nullopt, std::nullopt, [&] { pressed.push_back("second"); }, nullptr);
  EXPECT_EQ(LumoNativePopupController::CurrentDialog()->title, "first");
  EXPECT_EQ(LumoNativePopupController::WaitingDialogCount(), 1u);
  for (const char* title : {"first", "second", "third"}) {
    ASSERT_TRUE(LumoNativePopupController::CurrentDialog()) << title;
    EXPECT_EQ(LumoNativePopupController::CurrentDialog()->title, title);
    TapObject("DialogOkButton");
    Step();
  }
  EXPECT_EQ(pressed, (std::vector<std::string>{"first", "second", "third"}));
  EXPECT_FALSE(LumoNativePopupController::CurrentDialog());
}

TEST_F(NativePopupTest, ToastsFadeAfterTheirLengthInRealTimeOneAfterAnother) {
  engine::Time::SetTimeScale(0);  // a paused game: toasts still time out
  LumoNativePopupController::ShowToast("short one", false);
  LumoNativePopupController::ShowToast("long one", true);
  ASSERT_EQ(LumoNativePopupController::ToastsShown().size(), 1u);
  EXPECT_FLOAT_EQ(ToastAlpha(), 1);

  StepSeconds(1.9);
  EXPECT_FLOAT_EQ(ToastAlpha(), 1);
  StepSeconds(0.2);
  EXPECT_GT(ToastAlpha(), 0);
  EXPECT_LT(ToastAlpha(), 1);
  StepSeconds(0.3);
  const auto shown = LumoNativePopupController::ToastsShown();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text, "short one");
  EXPECT_FALSE(shown[0].isLong);
  EXPECT_EQ(shown[1].text, "long one");
  EXPECT_TRUE(shown[1].isLong);

  StepSeconds(3.3);
  EXPECT_FLOAT_EQ(ToastAlpha(), 1);
  StepSeconds(0.6);
  EXPECT_FALSE(Find("Toast")->activeInHierarchy());
  engine::Time::SetTimeScale(1);
}

TEST_F(NativePopupTest, ToastLetsTouchesThroughAndToolsReadBothRecords) {
  LumoNativePopupController::ShowToast("hello", false);
  // Every point of the toast reaches the scene below: nothing of the overlay is hit.
  const auto toast = engine::ScreenRectOf(*Find("Toast"));
  ASSERT_TRUE(toast);
  ASSERT_NE(engine::EventSystem::Current(), nullptr);
  const engine::GameObject* overlay = Find("Lumora.Util.LumoNativePopupOverlay");
  ASSERT_NE(overlay, nullptr);
  const engine::GameObject* hit =
      engine::EventSystem::Current()->RaycastUI(engine::FromTopLeft(toast->Center()));
  EXPECT_TRUE(hit == nullptr || (hit != overlay && !hit->IsDescendantOf(overlay)))
      << "the toast took the touch: " << hit->name();

  auto read = [](const std::string& name) {
    for (auto& [key, value] : engine::Inspector::ReadAll())
      if (key == name) return value;
    return engine::InspectValue{};
  };
  EXPECT_EQ(read("toasts"), engine::InspectValue(std::int64_t{1}));
  EXPECT_TRUE(std::holds_alternative<std::monostate>(read("dialog")));
  LumoNativePopupController::ShowPopupCustom(
      "Say \"hi\"", "a\\nb", "Yes", "No", [] {}, [] {});
  EXPECT_EQ(read("dialog"), engine::InspectValue(std::string(
                                R"({"title":"Say \"hi\"","msg":"a\nb","buttons":["No","Yes"]})")));
}

}  // namespace
