// What components read from the pointer, touches and keys, frame by frame.
#include "engine/input/input.hpp"

#include <gtest/gtest.h>

#include "tests/support/engine/engine_fixture.hpp"

namespace {

using engine::Input;
using engine::Key;
using engine::TouchPhase;
using engine::Vec2;

// Queues presses, moves, releases and keys through the game fixture, steps it, and checks what the
// static Input queries answer in each frame. Queued events count y from the top of the screen,
// while Input reports it from the bottom. Nothing queued shows until Step runs, so an expectation
// describes the latest frame stepped. ExpectFrame compares a whole pointer state at once; second
// fingers, keys and kept releases are asked for directly.
struct PointerFrame {
  bool down, held, up;
  Vec2 position;  // bottom-left pixels
  int touches;
  TouchPhase phase;  // of the first touch, when there is one
};

void ExpectFrame(const char* when, const PointerFrame& expected) {
  SCOPED_TRACE(when);
  EXPECT_EQ(Input::GetMouseButtonDown(), expected.down);
  EXPECT_EQ(Input::GetMouseButton(), expected.held);
  EXPECT_EQ(Input::GetMouseButtonUp(), expected.up);
  EXPECT_EQ(Input::mousePosition(), expected.position);
  // A wrong count leaves only this helper, so GetTouch(0) is not compared then, while the calling
  // test goes on. With zero expected touches the phase in the frame is filler that nothing
  // compares.
  ASSERT_EQ(Input::touchCount(), expected.touches);
  if (expected.touches > 0) {
    EXPECT_EQ(Input::GetTouch(0).phase, expected.phase);
  }
}

class InputTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    LoadScene(testing_support::kEmptyScene);
  }
};

TEST_F(InputTest, EachPressAndReleaseIsItsOwnFrameAndMovesMergeIntoOne) {
  // Queued all at once, as a fast finger does between two frames.
  game().Press({100, 700});
  game().Move({110, 690});
  game().Move({130, 680});
  game().Release({130, 680});

  // The first Step takes the press alone; the second takes both moves and the release and ends at
  // the last position. On a screen 720 pixels high, y 680 from the top becomes 720 - 680 = 40.
  Step();
  ExpectFrame("press", {true, true, false, {100, 20}, 1, TouchPhase::Began});
  Step();
  ExpectFrame("moves and release", {false, false, true, {130, 40}, 1, TouchPhase::Ended});
  Step();
  ExpectFrame("after", {false, false, false, {130, 40}, 0, TouchPhase::Began});

  game().Press({200, 360});
  Step();
  // This second frame has no event for the finger, which is what turns its phase from Began to
  // Stationary.
  Step();
  ExpectFrame("held still", {false, true, false, {200, 360}, 1, TouchPhase::Stationary});
  game().Move({210, 350});
  Step();
  ExpectFrame("held and moved", {false, true, false, {210, 370}, 1, TouchPhase::Moved});
  // Moving from y 360 to 350 from the top is upwards, so in bottom-left pixels y goes from 360 to
  // 370 and the delta is +10.
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{10, 10}));
  EXPECT_EQ(Input::GetTouch(5).fingerId, 0);  // out of range: an empty touch
}

TEST_F(InputTest, ASecondFingerIsTheSecondTouchAndTheFirstKeepsItsPlace) {
  game().Press({100, 360}, 0);
  Step();
  game().Press({900, 360}, 1);
  Step();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary) << "the first touch began earlier";
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
  game().Release({100, 360}, 0);
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  // The ended touch stays at index 0 for the frame of its release. Only in the next frame does
  // finger 1 move from index 1 to index 0, so an index is no lasting name for a finger; fingerId
  // is.
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary)
      << "the finger left on the screen does not begin again";
}

TEST_F(InputTest, KeysAreDownForOneFrameHeldUntilReleasedAndUpForOneFrame) {
  game().KeyDown(Key::Escape);
  game().KeyUp(Key::Escape);
  Step();
  EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
  EXPECT_TRUE(Input::GetKey(Key::Escape));
  EXPECT_FALSE(Input::GetKeyUp(Key::Escape));
  EXPECT_FALSE(Input::GetKeyDown(Key::Space));
  Step();
  EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
  EXPECT_FALSE(Input::GetKey(Key::Escape));
  EXPECT_TRUE(Input::GetKeyUp(Key::Escape));
  Step();
  EXPECT_FALSE(Input::GetKeyUp(Key::Escape));

  Key parsed = Key::Escape;
  EXPECT_TRUE(engine::KeyFromName("Space", parsed));
  EXPECT_EQ(parsed, Key::Space);
  EXPECT_EQ(engine::KeyName(Key::F3), "F3");
  // A name that is not known must leave the output argument as it was, here still Space from the
  // parse above.
  EXPECT_FALSE(engine::KeyFromName("space bar", parsed));
  EXPECT_EQ(parsed, Key::Space);
}

// A release stays to be taken until someone asks, however many frames later; each
// question answers for the releases since the last one.
TEST_F(InputTest, AReleaseIsKeptUntilItIsTaken) {
  EXPECT_FALSE(Input::TakeKeyUp(Key::Escape));
  game().KeyDown(Key::Escape);
  game().KeyUp(Key::Escape);
  game().KeyDown(Key::Escape);
  game().KeyUp(Key::Escape);
  // At one key event a frame, the two presses and two releases take four frames. The remaining two
  // are idle, so GetKeyUp has already gone false while the release is still there to be taken.
  Step(6);
  EXPECT_FALSE(Input::GetKeyUp(Key::Escape));
  EXPECT_TRUE(Input::TakeKeyUp(Key::Escape));
  EXPECT_FALSE(Input::TakeKeyUp(Key::Escape)) << "two releases are one answer, then none";
  EXPECT_FALSE(Input::TakeKeyUp(Key::Space));
}

TEST_F(InputTest, LettersAreKeysOfTheirOwnInEitherCase) {
  struct Case {
    char letter;
    std::optional<Key> key;
  };
  // In ASCII '@' comes just before 'A' and '[' just after 'Z', so these two catch a range check
  // that is off by one.
  for (const Case& c : {Case{'a', Key::A}, Case{'A', Key::A}, Case{'s', Key::S}, Case{'Z', Key::Z},
                        Case{'@', std::nullopt}, Case{'[', std::nullopt}, Case{'1', std::nullopt},
                        Case{' ', std::nullopt}})
    EXPECT_EQ(engine::LetterKey(c.letter), c.key) << "'" << c.letter << "'";
  Key parsed = Key::Escape;
  ASSERT_TRUE(engine::KeyFromName("S", parsed));
  EXPECT_EQ(parsed, Key::S);
  EXPECT_EQ(engine::KeyName(Key::Q), "Q");
  game().KeyDown(Key::A);
  Step();
  EXPECT_TRUE(Input::GetKeyDown(Key::A));
  EXPECT_FALSE(Input::GetKeyDown(Key::S));
}

}  // namespace
