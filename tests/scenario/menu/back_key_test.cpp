// The back key, pressed as on a phone: from any other scene it returns to the main menu
// after a second's hold; in the menu a first press shows the "press again" toast and a
// second press within 2 seconds of game time quits.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/application.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "game/services/consent/lumo_native_popup_controller.hpp"
#include "game/services/platform/language.hpp"
#include "game/services/platform/term_text.hpp"
#include "game/shell/escape_manager.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

using engine::SceneManager;
using Lumora::Util::LumoNativePopupController;

class BackKeyTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // The menu brings the watcher to life if no scene before it has.
    LoadScene("MainScene");
    Step();
    watcher = EscapeManager::Existing();
    ASSERT_NE(watcher, nullptr);
  }

  // Problems the menu or the watcher could have caused; the event log's posts fail in
  // these tests, which run without a content server, and are its own concern.
  std::vector<std::string> Problems() const {
    std::vector<std::string> out;
    for (const auto& line : ProblemsLogged())
      if (line.text.rfind("HTTP ", 0) != 0) out.push_back(line.text);
    return out;
  }
  // One press held for a frame. The watcher looks at the key on every second frame only; a
  // release between two looks counts at the next one, so it answers within two frames.
  // `seen` says whether it answered.
  void PressBack(const std::function<bool()>& seen) {
    game().KeyDown(engine::Key::Escape);
    Step();
    game().KeyUp(engine::Key::Escape);
    Step(2);
    EXPECT_TRUE(seen()) << "the back key went unnoticed";
  }
  void PressBackInMenu() {
    const bool wasInWindow = watcher->isInExitWindow();
    PressBack([&] {
      return watcher->isInExitWindow() != wasInWindow || engine::Application::isQuitRequested();
    });
  }
  // Toasts take their turn on screen; this lets every toast asked for so far appear.
  void LetToastsAppear() { StepSeconds(5); }
  void PressBackElsewhere() {
    PressBack([&] { return watcher->isReturningToMenu(); });
  }
  static std::size_t ToastCount() { return LumoNativePopupController::ToastsShown().size(); }

  EscapeManager* watcher = nullptr;
};

TEST_F(BackKeyTest, FromAnyOtherSceneTheMenuComesBackNoSoonerThanASecondLater) {
  struct Case {
    const char* scene;
    const char* destination;
  };
  // The slicing puzzle's inner scenes lead back to its own front page first.
  for (const auto [scene, destination] :
       {Case{"PizzaScene", "MainScene"}, Case{"GameScene", "MainScene"}, Case{"Menu", "MainScene"},
        Case{"Gallery", "Menu"}}) {
    SCOPED_TRACE(scene);
    LoadScene(scene);
    Step(3);
    const auto loadsBefore = SceneManager::loadCount();
    PressBackElsewhere();
    const double pressed = engine::Time::time();

    StepSeconds(0.5);
    PressBackElsewhere();  // a second press while waiting changes nothing
    while (SceneManager::activeSceneName() == scene && engine::Time::time() - pressed < 3) Step();
    EXPECT_EQ(SceneManager::activeSceneName(), destination);
    const double waited = engine::Time::time() - pressed;
    EXPECT_GE(waited, 1.0);
    EXPECT_LT(waited, 1.2);
    StepSeconds(2.5);
    EXPECT_EQ(SceneManager::loadCount(), loadsBefore + 1);
    EXPECT_EQ(ToastCount(), 0u) << "the press while waiting reached the menu";
    EXPECT_FALSE(engine::Application::isQuitRequested());
  }
  EXPECT_EQ(Problems(), std::vector<std::string>{});
}

// Released on either frame of the watcher's two-frame cadence, a one-frame press counts.
TEST_F(BackKeyTest, APressOfOneFrameCountsAtEitherPhaseOfTheCadence) {
  for (int phase = 0; phase < 4; ++phase) {
    SCOPED_TRACE(phase);
    engine::Application::ResetQuit();
    LoadScene("PizzaScene");
    Step(3 + phase);
    PressBackElsewhere();
    StepSeconds(1.5);
    EXPECT_EQ(SceneManager::activeSceneName(), "MainScene");
    Step(phase);
    PressBackInMenu();
    Step(1 + phase % 2);
    PressBackInMenu();
    EXPECT_TRUE(engine::Application::isQuitRequested());
  }
}

TEST_F(BackKeyTest, InTheMenuASecondPressWithinTwoSecondsQuits) {
  struct Case {
    double gap;  // game seconds between the two presses
    bool quits;
  };
  for (const Case c : {Case{0.1, true}, Case{1.5, true}, Case{2.1, false}, Case{3.5, false}}) {
    SCOPED_TRACE(c.gap);
    engine::Application::ResetQuit();
    LoadScene("MainScene");
    Step(3);
    const std::size_t toasts = ToastCount();

    PressBackInMenu();
    ASSERT_EQ(ToastCount(), toasts + 1);
    const auto toast = LumoNativePopupController::ToastsShown().back();
    EXPECT_EQ(toast.text, TermText::Get("exit_program"));
    EXPECT_FALSE(toast.isLong);
    EXPECT_TRUE(Logged("한번 더 누르면 앱 종료 됩니다."));
    EXPECT_FALSE(engine::Application::isQuitRequested());

    StepSeconds(c.gap);
    PressBackInMenu();
    EXPECT_EQ(engine::Application::isQuitRequested(), c.quits);
    EXPECT_EQ(watcher->isInExitWindow(), !c.quits);
    // Too late: the press opens a new window with a new toast instead.
    LetToastsAppear();
    EXPECT_EQ(ToastCount(), toasts + (c.quits ? 1 : 2));
    EXPECT_EQ(SceneManager::activeSceneName(), "MainScene");
  }
}

TEST_F(BackKeyTest, OnePressAloneNeverQuits) {
  LoadScene("MainScene");
  Step(3);
  PressBackInMenu();
  EXPECT_TRUE(watcher->isInExitWindow());
  StepSeconds(5);
  EXPECT_FALSE(watcher->isInExitWindow());
  EXPECT_FALSE(engine::Application::isQuitRequested());
  EXPECT_EQ(ToastCount(), 1u);
}

TEST_F(BackKeyTest, TheExitWindowStandsStillWhileGameTimeDoes) {
  LoadScene("MainScene");
  Step(3);
  PressBackInMenu();
  engine::Time::SetTimeScale(0);
  StepSeconds(4);  // frames go on; game time does not
  PressBackInMenu();
  engine::Time::SetTimeScale(1);
  EXPECT_TRUE(engine::Application::isQuitRequested());
  EXPECT_TRUE(Logged("앱 종료"));
}

TEST_F(BackKeyTest, TheToastSpeaksTheContentLanguage) {
  for (const LanguageId language :
       {LanguageId::Korean, LanguageId::English, LanguageId::Portuguese, LanguageId::Spanish}) {
    SCOPED_TRACE(Lumora::Util::LumoLanguageManager::GetLanguageCode(language));
    Lumora::Util::LumoLanguageManager::SetContentsLanguage(language);
    LoadScene("MainScene");
    Step(3);
    PressBackInMenu();
    const std::string text = LumoNativePopupController::ToastsShown().back().text;
    EXPECT_EQ(text, TermText::Get("exit_program", language));
    EXPECT_NE(text, "exit_program");
    LetToastsAppear();
  }
  EXPECT_EQ(ToastCount(), 4u);
  EXPECT_EQ(Problems(), std::vector<std::string>{});
}

}  // namespace
