/*
 * Plays the puzzle's sounds through one instance held in the run's state. Awake claims that
 * instance and fills the five player references, Update acts only for the instance that holds it,
 * and OnDestroy gives it up so that a later Sound can claim it. The play, stop and mute calls skip
 * an empty reference, so a missing player costs only its own sound.
 */
#include "game/slice/sound.hpp"

#include "engine/core/log.hpp"
#include "engine/core/run_context.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/world.hpp"
#include "game/slice/puzzle_scenes.hpp"

namespace {

void PlayIfThere(const engine::Ref<engine::AudioSource>& player) {
  if (engine::AudioSource* live = player.get()) live->Play();
}

void MuteIfThere(const engine::Ref<engine::AudioSource>& player, bool mute) {
  if (engine::AudioSource* live = player.get()) live->mute = mute;
}

}  // namespace

Sound* Sound::Find() {
  engine::World* world = engine::World::Current();
  if (!world) return nullptr;
  // The lasting one wins over a copy that a scene just brought and that removes itself.
  if (Sound* lasting = instance().get()) return lasting;
  engine::GameObject* object = world->FindWithTag(kTag);
  return object ? object->GetComponent<Sound>() : nullptr;
}

void Sound::Tap() {
  if (Sound* sound = Find()) sound->PlayTap();
}

void Sound::Awake() {
  if (instance().get() && instance().get() != this) {
    // Clearing the tag first keeps FindWithTag from returning this copy while it is on its way
    // out.
    gameObject().SetTag("Untagged");
    engine::World::Require().Destroy(&gameObject());
    return;
  }
  instance() = this;
  engine::World::Require().MarkPersistent(&gameObject());
  const auto players = gameObject().GetComponents<engine::AudioSource>();
  engine::Ref<engine::AudioSource>* slots[] = {&background, &slice, &levelEnd, &tap, &locked};
  constexpr std::size_t kSlots = std::size(slots);
  if (players.size() < kSlots)
    engine::Log::Warning("Sound: the sound object has " + std::to_string(players.size()) +
                         " players of 5 (music, slice, level end, tap, locked); the rest stay "
                         "quiet");
  // Players are matched by their order on the object, so reordering them swaps the sounds. With
  // three players, tap and locked stay empty.
  for (std::size_t i = 0; i < kSlots && i < players.size(); ++i) *slots[i] = players[i];
}

// Leaving the puzzle can take several frames: the music stops at once, then each update returns
// early until none of the four short sounds is playing, and only then is the object destroyed.
void Sound::Update() {
  // The puzzle's music belongs to its scenes: the main menu has its own.
  if (instance().get() != this || IsPuzzleScene(engine::SceneManager::activeSceneName())) return;
  StopMusic();
  // The tap of the button that left is heard to its end.
  for (const auto* player : {&slice, &levelEnd, &tap, &locked})
    if (engine::AudioSource* live = player->get(); live && live->isPlaying()) return;
  gameObject().SetTag("Untagged");
  engine::World::Require().Destroy(&gameObject());
}

void Sound::OnDestroy() {
  // A copy that withdrew in Awake also ends up here, and the comparison keeps it from clearing the
  // lasting instance.
  if (instance().get() == this) instance().reset();
}

void Sound::PlayMusic() {
  engine::AudioSource* music = background.get();
  if (music && !music->isPlaying()) music->Play();
}

void Sound::PlaySlice() { PlayIfThere(slice); }
void Sound::PlayLevelEnd() { PlayIfThere(levelEnd); }
void Sound::PlayTap() { PlayIfThere(tap); }
void Sound::PlayLocked() { PlayIfThere(locked); }

void Sound::StopMusic() {
  if (engine::AudioSource* music = background.get()) music->Stop();
}

void Sound::MuteMusic(bool mute) { MuteIfThere(background, mute); }

void Sound::MuteSounds(bool mute) {
  MuteIfThere(slice, mute);
  MuteIfThere(levelEnd, mute);
  MuteIfThere(tap, mute);
  MuteIfThere(locked, mute);
}

namespace {

// The puzzle's lasting sound player of this run, or none.
struct SoundRunState {
  engine::Ref<Sound> instance;
};

}  // namespace

engine::Ref<Sound>& Sound::instance() { return engine::RunState<SoundRunState>().instance; }
