// Window events into engine input: positions flipped to a bottom-left origin and scaled to
// pixels on high-density screens, fingers numbered, keys mapped, focus and minimising.
#include "engine/backend/sdl/event_translator.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::InputEvent;
using engine::Key;
using engine::Vec2;
using engine::sdl::EventTranslator;
using engine::sdl::WindowSignals;
using Type = InputEvent::Type;

// Builds SDL events by hand and feeds them to one EventTranslator, so these tests open no window.
// Each event can append game input to a list, set a flag in the shared WindowSignals, do both, or
// do neither. Held buttons, fingers and focus are remembered between events, so the order within a
// test matters.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  // SDL_Event is a union, so only the member that belongs to the type is filled in.
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x, e.motion.y = y, e.motion.which = which;
  } else {
    e.button.x = x, e.button.y = y, e.button.which = which, e.button.button = button;
  }
  return e;
}

// SDL gives finger positions as fractions of the window from its top-left corner, so x and y run
// from 0 to 1 here, unlike the whole numbers of a mouse event.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// The modifiers stay zero, so a test that needs Alt held must set keysym.mod itself.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

SDL_Event Window(Uint8 event) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = event;
  return e;
}

// GoogleTest makes a new fixture for each test, so no held finger or raised signal leaks from one
// test into the next.
class EventTranslatorTest : public ::testing::Test {
 protected:
  // A 780 x 360 window on a screen with two pixels to a point.
  void SetUp() override { translator.SetGeometry(780, 360, 1560, 720); }

  // The returned list is new on every call, but the translator and signals carry on: a later call
  // still knows what an earlier one pressed, and a raised flag stays up until the test clears it.
  std::vector<InputEvent> Feed(std::initializer_list<SDL_Event> events) {
    std::vector<InputEvent> out;
    for (const SDL_Event& e : events) translator.Translate(e, out, signals);
    return out;
  }

  EventTranslator translator;
  WindowSignals signals;
};

TEST_F(EventTranslatorTest, MouseGivesThePointerInPixelsFromTheBottomLeft) {
  // With two pixels to a point, (100, 20) becomes x = 100 * 2 = 200 and y = 720 - 20 * 2 = 680.
  const auto out = Feed({Mouse(SDL_MOUSEBUTTONDOWN, 100, 20), Mouse(SDL_MOUSEMOTION, 110, 30),
                         Mouse(SDL_MOUSEBUTTONUP, 120, 40),
                         Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, 0, SDL_BUTTON_RIGHT),
                         Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID)});
  ASSERT_EQ(out.size(), 3u) << "right button and mouse copies of touches are dropped";
  EXPECT_EQ(out[0].type, Type::PointerDown);
  EXPECT_EQ(out[0].position, (Vec2{200, 680}));
  EXPECT_EQ(out[1].type, Type::PointerMove);
  EXPECT_EQ(out[1].position, (Vec2{220, 660}));
  EXPECT_EQ(out[2].type, Type::PointerUp);
  EXPECT_EQ(out[2].position, (Vec2{240, 640}));
}

TEST_F(EventTranslatorTest, FingersGetTheLowestFreeNumberAndTheirOwnPositions) {
  // Ids 77 and 91 become fingers 0 and 1. Lifting 77 frees 0, which id 12 then takes while 91
  // still holds 1.
  const auto out =
      Feed({Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f), Finger(SDL_FINGERDOWN, 91, 0.25f, 0.5f),
            Finger(SDL_FINGERMOTION, 91, 0.75f, 0.5f), Finger(SDL_FINGERUP, 77, 0.5f, 0.25f),
            Finger(SDL_FINGERDOWN, 12, 0.0f, 1.0f), Finger(SDL_FINGERMOTION, 555, 0.1f, 0.1f)});
  ASSERT_EQ(out.size(), 5u) << "a finger never seen going down is ignored";
  EXPECT_EQ(out[0].finger, 0);
  // x = 0.5 * 1560 = 780 and y = (1 - 0.25) * 720 = 540.
  EXPECT_EQ(out[0].position, (Vec2{780, 540}));
  EXPECT_EQ(out[1].finger, 1);
  EXPECT_EQ(out[2].type, Type::PointerMove);
  EXPECT_EQ(out[2].finger, 1);
  EXPECT_EQ(out[2].position, (Vec2{1170, 360}));
  EXPECT_EQ(out[3].type, Type::PointerUp);
  EXPECT_EQ(out[3].finger, 0);
  EXPECT_EQ(out[4].finger, 0) << "the freed number is used again";
  EXPECT_EQ(out[4].position, (Vec2{0, 0}));
}

TEST_F(EventTranslatorTest, KeysMapToTheGamesKeysAndF3TogglesFrameTimes) {
  // Of these eleven events the repeated Escape, the 1 and Tab give nothing, which leaves eight.
  const auto out = Feed({KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE),
                         KeyEvent(SDL_KEYDOWN, SDLK_ESCAPE, true), KeyEvent(SDL_KEYUP, SDLK_ESCAPE),
                         KeyEvent(SDL_KEYDOWN, SDLK_AC_BACK), KeyEvent(SDL_KEYDOWN, SDLK_KP_ENTER),
                         KeyEvent(SDL_KEYDOWN, SDLK_1), KeyEvent(SDL_KEYDOWN, SDLK_TAB),
                         KeyEvent(SDL_KEYDOWN, SDLK_F3), KeyEvent(SDL_KEYDOWN, SDLK_a),
                         KeyEvent(SDL_KEYUP, SDLK_s), KeyEvent(SDL_KEYDOWN, SDLK_z)});
  ASSERT_EQ(out.size(), 8u) << "repeats and unknown keys are dropped";
  EXPECT_EQ(out[0].type, Type::KeyDown);
  EXPECT_EQ(out[0].key, Key::Escape);
  EXPECT_EQ(out[1].type, Type::KeyUp);
  EXPECT_EQ(out[2].key, Key::Escape) << "the phone's back key is the back key";
  EXPECT_EQ(out[3].key, Key::Enter);
  EXPECT_EQ(out[4].key, Key::F3);
  // F3 does two things: the game receives the key and the signal is raised as well.
  EXPECT_TRUE(signals.toggleFrameTimes);
  EXPECT_EQ(out[5].key, Key::A);
  EXPECT_EQ(out[6].type, Type::KeyUp);
  EXPECT_EQ(out[6].key, Key::S);
  EXPECT_EQ(out[7].key, Key::Z);
}

// F11 and Alt+Enter switch the window to and from fullscreen; the game never sees them, and
// Enter alone is still Enter.
TEST_F(EventTranslatorTest, F11AndAltEnterSwitchFullscreenAndReachNoGame) {
  SDL_Event altEnter = KeyEvent(SDL_KEYDOWN, SDLK_RETURN);
  altEnter.key.keysym.mod = KMOD_LALT;
  // Copied after the modifier is set, so the release carries Alt too and must be swallowed like
  // the press.
  SDL_Event altEnterUp = altEnter;
  altEnterUp.type = SDL_KEYUP;
  const auto out =
      Feed({KeyEvent(SDL_KEYDOWN, SDLK_F11), KeyEvent(SDL_KEYUP, SDLK_F11), altEnter, altEnterUp});
  EXPECT_TRUE(out.empty());
  EXPECT_TRUE(signals.toggleFullscreen);
  // Cleared so that the last check sees only what the plain Enter does.
  signals = {};
  const auto enter = Feed({KeyEvent(SDL_KEYDOWN, SDLK_RETURN)});
  ASSERT_EQ(enter.size(), 1u);
  EXPECT_EQ(enter[0].key, Key::Enter);
  EXPECT_FALSE(signals.toggleFullscreen);
}

TEST_F(EventTranslatorTest, FocusMinimisingAndQuitting) {
  // The output is not needed here; this call leaves the left button and one finger held for the
  // focus loss below.
  Feed({Mouse(SDL_MOUSEBUTTONDOWN, 100, 20), Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f)});
  const auto out =
      Feed({Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_MINIMIZED),
            Window(SDL_WINDOWEVENT_MINIMIZED), Window(SDL_WINDOWEVENT_RESTORED),
            Window(SDL_WINDOWEVENT_FOCUS_GAINED), Window(SDL_WINDOWEVENT_SIZE_CHANGED)});
  // Two releases, focus lost, pause, resume and focus gained make six. The second minimise and the
  // size change add no input.
  ASSERT_EQ(out.size(), 6u);
  EXPECT_EQ(out[0].type, Type::PointerUp) << "what was held is let go when focus goes";
  EXPECT_EQ(out[1].type, Type::PointerUp);
  EXPECT_EQ(out[1].finger, 0);
  EXPECT_EQ(out[2].type, Type::Focus);
  EXPECT_FALSE(out[2].flag);
  EXPECT_EQ(out[3].type, Type::Pause);
  EXPECT_TRUE(out[3].flag) << "minimised once, paused once";
  EXPECT_EQ(out[4].type, Type::Pause);
  EXPECT_FALSE(out[4].flag);
  EXPECT_EQ(out[5].type, Type::Focus);
  EXPECT_TRUE(out[5].flag);
  // A size change reaches the window's owner through this flag instead of the game's input.
  EXPECT_TRUE(signals.resized);
  EXPECT_FALSE(signals.quit);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Feed({quit});
  EXPECT_TRUE(signals.quit);
}

}  // namespace
