/*
 * Builds the state machines behind the runner's motion, one function for each kind, returned by
 * value with no shared state. Each names a start state and ties triggers to states by string; "*"
 * lets a trigger fire from whatever state is running. Looping clips repeat for as long as their
 * state lasts, while clips made by OneOff run through once and go on to the state they name. A key
 * holds a time, an offset, a scale and a tilt in degrees, with offset 0 and scale 1 as the rest
 * pose.
 */
#include "content/runner/runner_animations.hpp"

#include "engine/ui/graphic.hpp"

namespace content::runner {

using engine::AnimationClip;
using engine::AnimationKey;
using engine::AnimatorController;

namespace {

// Back to the run when a one-off motion is over.
AnimationClip OneOff(std::vector<AnimationKey> keys, const char* next) {
  AnimationClip clip;
  clip.keys = std::move(keys);
  // The state that follows the last key, "Run" for Maru and "Idle" for the obstacles; it must be
  // one of the controller's own states.
  clip.next = next;
  return clip;
}

}  // namespace

// A bump can break into a jump, since the transitions start from "*". The one-off clips end at
// offset 0 and scale 1 so that the run takes over without a leap. Bump3 ends at a tilt of 360 and
// not 0: a full turn looks upright, and going back to 0 would unwind the spin.
AnimatorController CharacterAnimation() {
  AnimatorController c;
  c.defaultState = "Run";
  c.states = {"Run", "Jump", "Bump1", "Bump2", "Bump3"};
  c.transitions = {{"*", "jump", "Jump"},
                   {"*", "bump1", "Bump1"},
                   {"*", "bump2", "Bump2"},
                   {"*", "bump3", "Bump3"}};
  // A bouncy trot; faster once the strip runs fast ("speed" is the scroll speed).
  AnimationClip run;
  run.loop = true;
  run.speedParameter = "speed";
  run.speedReference = 12.5f;
  // Two hops in 0.6 s, leaning the other way in between. The first and last key are equal, so the
  // loop closes without a jerk.
  run.keys = {{0, {0, 0}, {1, 1}, -3},
              {0.15f, {0, 0.22f}, {0.97f, 1.04f}, 0},
              {0.3f, {0, 0}, {1.04f, 0.96f}, 3},
              {0.45f, {0, 0.22f}, {0.97f, 1.04f}, 0},
              {0.6f, {0, 0}, {1, 1}, -3}};
  c.clips["Run"] = run;
  // Up and down within the 0.8 s without a hit box, a little squash on landing.
  c.clips["Jump"] = OneOff({{0, {0, 0}, {1.05f, 0.92f}, 0},
                            {0.1f, {0, 0.9f}, {0.95f, 1.08f}, -6},
                            {0.4f, {0, 3.3f}, {1, 1}, -10},
                            {0.72f, {0, 0.6f}, {0.97f, 1.04f}, 0},
                            {0.8f, {0, 0}, {1.1f, 0.9f}, 0},
                            {0.95f, {0, 0}, {1, 1}, 0}},
                           "Run");
  // A hurdle: knocked back with a wobble.
  c.clips["Bump1"] = OneOff({{0, {0, 0}, {1, 1}, 0},
                             {0.12f, {-0.5f, 0.4f}, {1, 1}, 18},
                             {0.3f, {-0.3f, 0}, {1.1f, 0.9f}, -10},
                             {0.5f, {0, 0}, {1, 1}, 6},
                             {0.7f, {0, 0}, {1, 1}, 0}},
                            "Run");
  // A pit: down into the hole, and out again once the blinking is done.
  c.clips["Bump2"] = OneOff({{0, {0, 0}, {1, 1}, 0},
                             {0.3f, {0.3f, -1.6f}, {0.9f, 1.1f}, 0},
                             {1.4f, {0.3f, -1.6f}, {0.9f, 1.1f}, 0},
                             {1.8f, {0, 0.5f}, {1, 1}, 0},
                             {2.0f, {0, 0}, {1, 1}, 0}},
                            "Run");
  // The big haystack: a spin and a bounce.
  c.clips["Bump3"] = OneOff({{0, {0, 0}, {1, 1}, 0},
                             {0.2f, {-0.4f, 0.9f}, {1, 1}, 120},
                             {0.45f, {-0.2f, 0.3f}, {1, 1}, 300},
                             {0.6f, {0, 0}, {1.1f, 0.9f}, 360},
                             {0.8f, {0, 0}, {1, 1}, 360}},
                            "Run");
  return c;
}

AnimatorController HurdleAnimation() {
  AnimatorController c;
  c.defaultState = "Idle";
  c.states = {"Idle", "Huddle"};
  c.transitions = {{"*", "huddle", "Huddle"}, {"*", "idle", "Idle"}};
  c.clips["Huddle"] = OneOff({{0, {0, 0}, {1, 1}, 0},
                              {0.1f, {0.2f, 0}, {1, 1}, -16},
                              {0.3f, {0, 0}, {1, 1}, 10},
                              {0.5f, {0, 0}, {1, 1}, -5},
                              {0.7f, {0, 0}, {1, 1}, 0}},
                             "Idle");
  return c;
}

// Starts from the hurdle's controller and gives its Idle state a clip, so a bee answers the same
// triggers and falls back into its buzz after a wobble.
AnimatorController FlyerAnimation() {
  AnimatorController c = HurdleAnimation();
  AnimationClip buzz;
  buzz.loop = true;
  buzz.keys = {
      {0, {0, 0}, {1, 1}, -4}, {0.12f, {0, 0.15f}, {1, 1}, 4}, {0.24f, {0, 0}, {1, 1}, -4}};
  c.clips["Idle"] = buzz;
  return c;
}

// No transition leads back to Idle and the clip loops, so a box that has begun to glow keeps
// glowing.
AnimatorController BoxAnimation() {
  AnimatorController c;
  c.defaultState = "Idle";
  c.states = {"Idle", "Glow"};
  c.transitions = {{"*", "glow", "Glow"}};
  AnimationClip glow;
  glow.loop = true;
  glow.keys = {{0, {0, 0}, {1, 1}, 0},
               {0.25f, {0, 0}, {1.15f, 1.15f}, -4},
               {0.5f, {0, 0}, {1, 1}, 0},
               {0.75f, {0, 0}, {1.15f, 1.15f}, 4},
               {1, {0, 0}, {1, 1}, 0}};
  c.clips["Glow"] = glow;
  return c;
}

AnimatorController TapHintAnimation() {
  AnimatorController c;
  c.defaultState = "Tap";
  c.states = {"Tap"};
  AnimationClip tap;
  tap.loop = true;
  tap.keys = {{0, {0, 0}, {1, 1}, 0},
              {0.35f, {-0.3f, -0.5f}, {0.9f, 0.9f}, 0},
              {0.5f, {-0.3f, -0.5f}, {0.9f, 0.9f}, 0},
              {0.9f, {0, 0}, {1, 1}, 0}};
  c.clips["Tap"] = tap;
  return c;
}

AnimatorController ReactionAnimation(std::shared_ptr<engine::Sprite> happy,
                                     std::shared_ptr<engine::Sprite> sad) {
  AnimatorController c;
  c.defaultState = "Idle";
  c.states = {"Idle", "Happy", "Sad"};
  c.transitions = {{"*", "happy", "Happy"}, {"*", "sad", "Sad"}};
  AnimationClip hop;
  hop.loop = true;
  // Offsets are in canvas units here: a hop is 40 high, where Maru's jump in the world peaks at
  // 3.3.
  hop.keys = {{0, {0, 0}, {1.05f, 0.95f}, 0},
              {0.25f, {0, 40}, {0.96f, 1.05f}, -5},
              {0.5f, {0, 0}, {1.05f, 0.95f}, 0},
              {0.75f, {0, 40}, {0.96f, 1.05f}, 5},
              {1, {0, 0}, {1.05f, 0.95f}, 0}};
  c.clips["Happy"] = hop;
  AnimationClip sway;
  sway.loop = true;
  sway.keys = {{0, {0, -6}, {1, 0.97f}, -6},
               {1.2f, {0, -12}, {1, 0.95f}, 6},
               {2.4f, {0, -6}, {1, 0.97f}, -6}};
  c.clips["Sad"] = sway;
  // The handler owns the sprites, moved out of the parameters, so they live as long as it does. On
  // an object with no Image, or when the sprite is null, the picture stays as it is; entering Idle
  // doesn't change it either.
  c.onStateEntered = [happy = std::move(happy), sad = std::move(sad)](engine::GameObject& object,
                                                                      std::string_view state) {
    auto* image = object.GetComponent<engine::Image>();
    if (!image) return;
    if (state == "Happy" && happy) image->SetSprite(happy);
    if (state == "Sad" && sad) image->SetSprite(sad);
  };
  return c;
}

}  // namespace content::runner
