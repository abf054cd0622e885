// Effects on pooled players: taken while they play, handed back idle when they end.
#include "engine/core/world.hpp"
#include "tests/game/sound/sound_test_support.hpp"

namespace sound_testing {
namespace {

class SoundEffectsTest : public SoundTest {};

// The pool is empty while all ten play, so the first round has to make ten players and the second
// must get by with the same ten.
TEST_F(SoundEffectsTest, TenEffectsAtOnceWarmThePoolForTheNextTen) {
  const auto pop = WriteClip("Sounds/test/pop", 0.1);
  for (int i = 0; i < 10; ++i) sound->PlaySound(pop, 1);
  EXPECT_EQ(Players().size(), 10u);
  EXPECT_EQ(PlayingEffects().size(), 10u);
  EXPECT_TRUE(sound->effectPool().empty());

  // Twice the clip's 0.1 seconds, so every player has ended and come back.
  StepSeconds(0.2);
  ASSERT_EQ(sound->effectPool().size(), 10u);
  for (const auto& idle : sound->effectPool()) {
    // A returned player still exists, but it is disabled and no longer holds its clip.
    ASSERT_TRUE(idle);
    EXPECT_FALSE(idle->enabled());
    EXPECT_EQ(idle->clip(), nullptr);
  }

  // Taken before the next effect, because playing removes the front entry from the pool. Finding
  // this very player sounding shows that the pool is used from the front.
  AudioSource* oldestIdle = sound->effectPool().front().get();
  sound->PlaySound(pop, 1);
  EXPECT_TRUE(oldestIdle->enabled());
  EXPECT_TRUE(oldestIdle->isPlaying());
  for (int i = 0; i < 9; ++i) sound->PlaySound(pop, 0.5f);
  EXPECT_EQ(Players().size(), 10u);
  EXPECT_EQ(PlayingEffects().size(), 10u);
  EXPECT_TRUE(sound->effectPool().empty());

  StepSeconds(0.2);
  EXPECT_EQ(sound->effectPool().size(), 10u);
  EXPECT_EQ(Players().size(), 10u);
}

// The clip lasts 0.5 seconds: at 0.4 its player is still out of the pool, and at 0.6 it is back.
TEST_F(SoundEffectsTest, EffectPlaysAtItsVolumeUntilItsClipEnds) {
  sound->PlaySound(WriteClip("Sounds/test/chime", 0.5), 0.7f);
  ASSERT_EQ(PlayingEffects().size(), 1u);
  AudioSource* player = PlayingEffects().front();
  EXPECT_FLOAT_EQ(player->volume(), 0.7f);
  EXPECT_FALSE(player->loop);
  StepSeconds(0.4);
  EXPECT_TRUE(player->isPlaying());
  EXPECT_TRUE(sound->effectPool().empty());
  StepSeconds(0.2);
  EXPECT_TRUE(Holds(sound->effectPool(), player));
}

// A player is still made for the absent clip. It goes straight to the pool and stays on the
// manager's object, which is why one player is counted two frames later.
TEST_F(SoundEffectsTest, AbsentClipHandsItsPlayerBackAtOnce) {
  sound->PlaySound(LumoSoundManager::Clip{}, 1);
  ASSERT_EQ(sound->effectPool().size(), 1u);
  EXPECT_FALSE(sound->effectPool().front()->enabled());
  EXPECT_TRUE(PlayingEffects().empty());
  EXPECT_TRUE(game().audio().Playing().empty());
  Step(2);
  EXPECT_EQ(Players().size(), 1u);
}

// A player taken away from an effect while it plays is not the pool's to hand out again.
TEST_F(SoundEffectsTest, PlayerTakenAwayWhilePlayingIsNotReturned) {
  struct Case {
    const char* what;
    void (*takeAway)(AudioSource&);
  };
  const Case cases[] = {
      {"disabled", [](AudioSource& p) { p.SetEnabled(false); }},
      {"destroyed", [](AudioSource& p) { engine::World::Require().Destroy(&p); }},
  };
  const auto chime = WriteClip("Sounds/test/chime", 0.5);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears up after the case before: a second outlasts its last 0.5 second chime, whose player
    // goes back to the pool, and StopAllSound then empties the pool. Without this the check for an
    // empty pool would meet that older player.
    StepSeconds(1.0);
    sound->StopAllSound();
    Step();
    ASSERT_TRUE(PlayingEffects().empty());
    sound->PlaySound(chime, 1);
    ASSERT_EQ(PlayingEffects().size(), 1u);
    // Held as a Ref because one case destroys the player. The Ref then reads as null, so the
    // comparison at the end of the case still works without touching a dead object.
    const engine::Ref<AudioSource> taken = PlayingEffects().front();
    c.takeAway(*taken);
    // Twice the clip's length, so the effect would have ended and given its player back by now.
    StepSeconds(1.0);
    EXPECT_TRUE(sound->effectPool().empty());

    sound->PlaySound(chime, 1);
    ASSERT_EQ(PlayingEffects().size(), 1u);
    EXPECT_NE(PlayingEffects().front(), taken.get());
  }
  EXPECT_TRUE(ProblemsLogged().empty());
}

TEST_F(SoundEffectsTest, MuteReachesMusicAndIdlePlayersButNotPlayingEffects) {
  sound->PlayBGM(WriteClip("Sounds/test/theme", 2.0));
  sound->PlaySound(WriteClip("Sounds/test/pop", 0.1), 1);
  StepSeconds(0.2);
  ASSERT_EQ(sound->effectPool().size(), 1u);
  AudioSource* idle = sound->effectPool().front().get();
  // Leaves one player sounding and another idle. The 1.0 second chime takes the pooled player, the
  // 0.1 second pop needs a new one, and after 0.2 seconds only the pop's player is back in the
  // pool.
  sound->PlaySound(WriteClip("Sounds/test/chime", 1.0), 1);  // takes the idle player
  sound->PlaySound(WriteClip("Sounds/test/pop", 0.1), 1);    // a new one
  StepSeconds(0.2);
  ASSERT_EQ(PlayingEffects().size(), 1u);
  AudioSource* playing = PlayingEffects().front();
  EXPECT_EQ(playing, idle);
  ASSERT_EQ(sound->effectPool().size(), 1u);
  // From here on idle means the pop's player; the one it named before is now playing the chime.
  idle = sound->effectPool().front().get();

  sound->MuteAllSound(true);
  EXPECT_TRUE(Music(0)->mute);
  EXPECT_TRUE(idle->mute);
  // The sounding effect is in neither the music pool nor the effect pool at this moment, and
  // muting passes it by.
  EXPECT_FALSE(playing->mute);
  EXPECT_TRUE(playing->isPlaying());

  sound->MuteAllSound(false);
  EXPECT_FALSE(Music(0)->mute);
  EXPECT_FALSE(idle->mute);
}

// A component whose routine waits for an effect, as a scene script that goes on after a
// sound has been heard.
class EffectWaiter : public engine::Component {
 public:
  // Takes the effect by value, so that it moves into the coroutine's own frame and lives as long
  // as the wait. A reference could outlive the temporary that the caller passes. The flag is set
  // only once the awaited effect has finished.
  engine::Routine WaitFor(engine::Routine effect) {
    co_await std::move(effect);
    done = true;
  }
  bool done = false;
};

TEST_F(SoundEffectsTest, AwaitedEffectEndsWhenTheEffectEnds) {
  struct Case {
    const char* how;
    engine::Routine (*start)(LumoSoundManager&, const LumoSoundManager::Clip&);
  };
  const Case cases[] = {
      {"by clip", [](LumoSoundManager& s,
                     const LumoSoundManager::Clip& clip) { return s.PlaySoundASync(clip); }},
      {"by path",
       [](LumoSoundManager& s, const LumoSoundManager::Clip&) {
         // The same path that the clip below is written to, so both cases expect the same clip on
         // the player.
         return s.PlaySoundASync(std::string("Sounds/test/voice"));
       }},
  };
  const auto voice = WriteClip("Sounds/test/voice", 0.25);
  auto* waiter = engine::GameObject::Create("Waiter")->AddComponent<EffectWaiter>();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    // One waiter serves both cases, so its flag must be cleared or the second case would end its
    // loop at once.
    waiter->done = false;
    waiter->StartRoutine(waiter->WaitFor(c.start(*sound, voice)));
    ASSERT_EQ(PlayingEffects().size(), 1u);
    AudioSource* player = PlayingEffects().front();
    EXPECT_EQ(player->clip(), voice);
    EXPECT_FLOAT_EQ(player->volume(), 1.0f);

    int frames = 0;
    int returnedAt = -1;
    // The limit of 120 frames is far beyond the clip's 15, and makes a wait that never ends fail
    // instead of hanging.
    while (!waiter->done && frames < 120) {
      Step();
      ++frames;
      // Keeps the first frame at which the player is seen in the pool. If it never comes back the
      // value stays -1 and fails the lower bound below.
      if (returnedAt < 0 && Holds(sound->effectPool(), player)) returnedAt = frames;
    }
    EXPECT_TRUE(waiter->done);
    // The clip lasts 15 frames; its player goes back after that and the wait ends one
    // frame later.
    EXPECT_GE(returnedAt, 15);
    // A clip of 0.25 seconds is 15 frames at 60 a second; up to two more are allowed for noticing
    // its end.
    EXPECT_LE(returnedAt, 17);
    EXPECT_EQ(frames, returnedAt + 1);
  }
}

TEST_F(SoundEffectsTest, AwaitedEffectStillReturnsItsPlayerWhenTheWaiterIsGone) {
  const auto voice = WriteClip("Sounds/test/voice", 0.25);
  engine::GameObject* object = engine::GameObject::Create("Waiter");
  auto* waiter = object->AddComponent<EffectWaiter>();
  waiter->StartRoutine(waiter->WaitFor(sound->PlaySoundASync(voice)));
  ASSERT_EQ(PlayingEffects().size(), 1u);
  // Destroys the waiting routine's owner in the middle of the effect. The player must come back
  // all the same, so its return cannot hang on someone being there to await it.
  engine::World::Require().Destroy(object);
  StepSeconds(0.5);
  EXPECT_EQ(sound->effectPool().size(), 1u);
  EXPECT_TRUE(ProblemsLogged().empty());
}

}  // namespace
}  // namespace sound_testing
