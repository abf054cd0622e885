// An event alert from the content server whose texts are hostile or broken: one word of
// thousands of letters, a message of many lines. The real alert card over the main menu
// shows it at once, cut to what the card holds and ending in "…", and draws nothing of it
// outside the card's parts.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/backend/sdl/offscreen_renderer.hpp"
#include "engine/render/frame_renderer.hpp"
#include "engine/ui/screen_rect.hpp"
#include "game/services/consent/lumo_native_popup_controller.hpp"
#include "game/services/eventpopup/lumo_event_popup_draw.hpp"
#include "tests/support/game_fixture.hpp"
#include "tests/support/screenshots.hpp"

namespace {

using Json = nlohmann::json;
using Lumora::Util::LumoNativePopupController;
using Lumora::Util::EventPopup::LumoEventPopupDraw;

// The time a frame may take to show a new alert in an optimised build. Sanitizers and
// unoptimised builds do the same work several times slower; a wrap that measured every
// prefix of the word again would still take seconds there.
#if defined(__SANITIZE_ADDRESS__) || !defined(__OPTIMIZE__)
constexpr double kFirstFrameBudgetMs = 200;
#else
constexpr double kFirstFrameBudgetMs = 20;
#endif

class EventAlertTextTest : public testing_support::GameTest {
 protected:
  EventAlertTextTest() {
    options.screenWidth = 1560;
    options.screenHeight = 720;
  }
  void Menu() {
    LoadScene("MainScene");
    Step(3);
    if (LumoNativePopupController::CurrentDialog()) {
      TapObject("DialogCancelButton");
      Step(2);
    }
    ASSERT_FALSE(LumoNativePopupController::CurrentDialog());
  }
  // The card's own pictures load at its first showing, whatever its texts; the times
  // measured after this are those of the texts.
  void CardShownOnce() {
    ShowAlert("Pizza party", "New toppings are here!");
    TapObject("DialogOkButton");
    Step(1);
    ASSERT_FALSE(LumoNativePopupController::CurrentDialog());
  }
  // Opens the alert as the event's dialog asks, over a menu already drawn once, and draws
  // it; the time of that frame's update and drawing, its texts laid out for the first time.
  std::chrono::duration<double, std::milli> ShowAlert(const std::string& title,
                                                      const std::string& message) {
    auto* renderer =
        dynamic_cast<engine::sdl::OffscreenRenderer*>(engine::FrameRenderer::Current());
    EXPECT_NE(renderer, nullptr) << "no renderer draws the frames";
    if (!renderer) return {};
    EXPECT_TRUE(renderer->RenderFrame());
    auto draw = std::make_shared<LumoEventPopupDraw>(Json{{"type", "alert"},
                                                          {"title", title},
                                                          {"message", message},
                                                          {"ok_btn", "Let's go"},
                                                          {"close_btn", "Later"}});
    const auto start = std::chrono::steady_clock::now();
    draw->DrawPopup();
    Step(1);
    EXPECT_TRUE(renderer->RenderFrame());
    return std::chrono::steady_clock::now() - start;
  }
  // Hiding the title or the message changes the screen inside its part of the card only,
  // and there, by the ink of a text that fills much of it.
  void ExpectInsideTheirParts(const std::string& shotName) {
    const testing_support::Picture shown = testing_support::Shoot(shotName);
    for (const char* part : {"DialogTitle", "DialogMessage"}) {
      SCOPED_TRACE(part);
      engine::GameObject* object = Find(part);
      ASSERT_NE(object, nullptr);
      const auto rect = engine::ScreenRectOf(*object);
      ASSERT_TRUE(rect);
      object->SetActive(false);
      const testing_support::Picture hidden = testing_support::Shoot(shotName + "-without-" + part);
      object->SetActive(true);
      std::size_t inside = 0, outside = 0;
      for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
          const auto fx = static_cast<float>(x), fy = static_cast<float>(y);
          if (shown.At(fx, fy).Near(hidden.At(fx, fy), 8)) continue;
          const float top = static_cast<float>(shown.height()) - fy;  // At counts from below
          const bool within = fx >= rect->x - 1 && fx <= rect->x + rect->width + 1 &&
                              top >= rect->y - 1 && top <= rect->y + rect->height + 1;
          ++(within ? inside : outside);
        }
      }
      EXPECT_EQ(outside, 0u) << "drawn outside its part of the card";
      EXPECT_GT(inside, static_cast<std::size_t>(rect->width * rect->height / 40))
          << "hardly any text shows";
    }
  }
};

TEST_F(EventAlertTextTest, AWordOfFourThousandLettersIsDrawnAtOnceInsideTheCard) {
  Menu();
  CardShownOnce();
  const auto took = ShowAlert("Pizza party", std::string(4000, 'm'));
  EXPECT_LT(took.count(), kFirstFrameBudgetMs) << "the alert's first frame";

  const auto dialog = LumoNativePopupController::CurrentDialog();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->title, "Pizza party");
  EXPECT_EQ(dialog->msg, std::string(599, 'm') + "\u2026") << "cut to what the card takes";

  ExpectInsideTheirParts("EventAlert-long-word");
}

TEST_F(EventAlertTextTest, ALongTitleAndAMessageOfManyLinesStayInsideTheCard) {
  Menu();
  std::string title;
  for (int i = 0; i < 30; ++i) title += "Pizza ";
  std::string message;
  for (int i = 1; i <= 20; ++i) message += "Line " + std::to_string(i) + " of the news\\n";
  // The cut falls inside a Korean syllable's bytes; it must land between syllables.
  for (int i = 0; i < 400; ++i) message += "\uD53C\uC790";
  CardShownOnce();
  const auto took = ShowAlert(title, message);
  EXPECT_LT(took.count(), kFirstFrameBudgetMs);

  const auto dialog = LumoNativePopupController::CurrentDialog();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->title.substr(0, 12), "Pizza Pizza ");
  EXPECT_TRUE(dialog->title.ends_with("\u2026"));
  EXPECT_TRUE(dialog->msg.ends_with("\uD53C\u2026") || dialog->msg.ends_with("\uC790\u2026"));

  ExpectInsideTheirParts("EventAlert-many-lines");
  TapObject("DialogOkButton");
  EXPECT_FALSE(LumoNativePopupController::CurrentDialog());
}

}  // namespace
