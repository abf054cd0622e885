#include "game/sound/lumo_sound_manager.hpp"

#include <utility>

#include "engine/audio/audio_system.hpp"
#include "engine/core/log.hpp"
#include "engine/core/run_context.hpp"
#include "engine/core/time.hpp"
#include "engine/core/world.hpp"
#include "game/services/platform/language.hpp"
#include "game/sound/caption_bar.hpp"

namespace Lumora::Util {
namespace {

using engine::AudioSource;
using PlayerQueue = std::deque<engine::Ref<AudioSource>>;

// Players are components of the manager's object, which nothing else owns; one destroyed
// from outside simply reads as none and is skipped.
AudioSource* OldestLive(const PlayerQueue& queue) {
  // New players are appended at the back, so the first live entry is the oldest.
  for (const auto& ref : queue)
    if (AudioSource* player = ref.get()) return player;
  return nullptr;
}

void DestroyPlayers(PlayerQueue& queue) {
  // Every entry is popped, including those whose player is already gone, so the queue ends up
  // empty.
  while (!queue.empty()) {
    if (AudioSource* player = queue.front().get()) {
      player->Stop();
      player->SetClip(nullptr);
      engine::World::Require().Destroy(player);
    }
    queue.pop_front();
  }
}

void SetMute(const PlayerQueue& queue, bool isMute) {
  for (const auto& ref : queue)
    if (AudioSource* player = ref.get()) player->mute = isMute;
}

}  // namespace

void LumoSoundManager::Awake() {
  PersistentSingleton::Awake();
  // The cache starts empty here, even if a path played before this set-up had made one.
  memorizedClip = std::make_unique<std::map<std::string, Clip>>();
  soundObj() = &gameObject();
  for (SoundKind kind : kSoundKinds) volumes_[static_cast<std::size_t>(kind)] = StoredVolume(kind);
  StartRoutine(CorApplyVolumes());
}

// ---- Effects ----

void LumoSoundManager::PlaySound(const Clip& clip, float volume) {
  StartRoutine(PlaySoundOnce(clip, volume));
}

void LumoSoundManager::PlaySound(const std::string& path, float volume) {
  PlaySound(LookUp(path), volume);
}

engine::Routine LumoSoundManager::PlaySoundASync(Clip clip) {
  // The effect runs on the manager, not on the caller's object, so that its player goes
  // back to the pool even when the caller is destroyed while it waits.
  const engine::RoutineHandle effect = StartRoutine(PlaySoundOnce(std::move(clip), 1.0f));
  co_await effect;
}

engine::Routine LumoSoundManager::PlaySoundASync(const std::string& path) {
  return PlaySoundASync(LookUp(path));
}

void LumoSoundManager::UnLoadSound(const std::string& path) {
  // Also forgets a failed load, so the next use of the path tries to load it again.
  if (memorizedClip) memorizedClip->erase(path);
}

engine::Routine LumoSoundManager::PlaySoundOnce(Clip clip, float volume, bool throughHold) {
  if (voicesHeld_ && !throughHold && clip && IsVoiceClipPath(clip->path)) {
    engine::Log::Info("sound: " + clip->path + " is not said, voices are held");
    co_return;
  }
  const engine::Ref<AudioSource> player = PopFromPool();
  player->SetClip(std::move(clip));
  player->SetVolume(volume);
  player->Play();
  if (throughHold && voicesHeld_) holdsVoice_ = player;
  ApplyVolumes();
  if (player) ShowCaptionFor(*player);
  while (true) {
    AudioSource* current = player.get();
    if (!current || !current->isPlaying() || !current->enabled()) {
      // A player that someone disabled while it played is no longer ours to reuse.
      if (current && current->enabled()) PushToPool(current);
      co_await engine::NextFrame{};
      co_return;
    }
    co_await engine::NextFrame{};
  }
}

// Entries whose player was destroyed are dropped on the way; a new player is made only when no
// live one is left.
AudioSource* LumoSoundManager::PopFromPool() {
  while (!audiosPool.empty()) {
    AudioSource* player = audiosPool.front().get();
    audiosPool.pop_front();
    if (!player) continue;
    player->SetEnabled(true);
    return player;
  }
  return NewPlayer();
}

// Undoes what a use set up: the clip is released and the player disabled until PopFromPool enables
// it again. The volume is left as it was, because PlaySoundOnce sets it each time.
void LumoSoundManager::PushToPool(AudioSource* player) {
  player->SetClip(nullptr);
  player->SetEnabled(false);
  audiosPool.emplace_back(player);
}

AudioSource* LumoSoundManager::NewPlayer() {
  // Before the manager's own set-up has run there is no sound object yet; its own object
  // is the one that set-up will name.
  engine::GameObject* host = soundObj() ? soundObj().get() : &gameObject();
  AudioSource* player = host->AddComponent<AudioSource>();
  player->playOnAwake = false;
  return player;
}

// ---- Music ----

void LumoSoundManager::PlayBGM(const Clip& clip) {
  // Music already playing is not stopped: two calls leave two loops in the list, and PauseBGM,
  // ResumeBGM and GetNameBGM act on the older one.
  AudioSource* player = NewPlayer();
  player->SetClip(clip);
  player->loop = true;
  player->Play();
  audioBGMPool.emplace_back(player);
}

void LumoSoundManager::PlayBGM(const std::string& path) { PlayBGM(LookUp(path)); }

void LumoSoundManager::PauseBGM() {
  if (AudioSource* player = OldestLive(audioBGMPool)) player->Pause();
}

void LumoSoundManager::ResumeBGM() {
  if (AudioSource* player = OldestLive(audioBGMPool)) player->UnPause();
}

void LumoSoundManager::StopBGM() { DestroyPlayers(audioBGMPool); }

void LumoSoundManager::StopAllSound() {
  StopBGM();
  DestroyPlayers(audiosPool);
}

void LumoSoundManager::MuteAllSound(bool isMute) {
  SetMute(audioBGMPool, isMute);
  SetMute(audiosPool, isMute);
}

AudioSource* LumoSoundManager::PlayBGMOverOthers(const std::string& path) {
  for (const auto& ref : audioBGMPool)
    if (AudioSource* player = ref.get()) player->Pause();
  // A scene's own loop (the puzzle's music, the oven's fire) rests too.
  pausedScenesLoops_.clear();
  if (engine::AudioSystem* audio = engine::AudioSystem::Current())
    audio->ForEachPlaying([this](AudioSource& player) {
      if (!player.loop || KindOf(player) != SoundKind::Effect) return;
      player.Pause();
      pausedScenesLoops_.emplace_back(&player);
    });
  PlayBGM(path);
  return audioBGMPool.empty() ? nullptr : audioBGMPool.back().get();
}

void LumoSoundManager::StopBGMOverOthers(AudioSource* over) {
  if (over) {
    std::erase_if(audioBGMPool, [over](const auto& ref) { return !ref || ref.get() == over; });
    over->Stop();
    over->SetClip(nullptr);
    engine::World::Require().Destroy(over);
  }
  for (const auto& ref : audioBGMPool)
    if (AudioSource* player = ref.get()) player->UnPause();
  for (const auto& ref : std::exchange(pausedScenesLoops_, {}))
    if (AudioSource* player = ref.get(); player && player->isPaused()) player->UnPause();
}

std::string LumoSoundManager::GetNameBGM() const {
  const AudioSource* player = OldestLive(audioBGMPool);
  if (!player || !player->clip()) return "";
  return player->clip()->name();
}

void LumoSoundManager::PlayFadeIO(const std::string& path, bool isBGM) {
  StartRoutine(CorSoundFadeInOut(path, isBGM));
}

// The path is taken by value, so the routine owns it however long it runs after the caller's
// string is gone.
engine::Routine LumoSoundManager::CorSoundFadeInOut(std::string path, bool isBGM) {
  engine::Ref<AudioSource> outgoing;
  // Takes the oldest live music off the list and discards dead entries before it. From here on
  // only this routine holds it and must destroy it.
  while (!audioBGMPool.empty() && !outgoing) {
    outgoing = audioBGMPool.front();
    audioBGMPool.pop_front();
  }

  AudioSource* created = NewPlayer();
  created->SetClip(LookUp(path));
  created->loop = isBGM;
  created->SetVolume(0);
  created->Play();
  (isBGM ? audioBGMPool : audiosPool).emplace_back(created);
  const engine::Ref<AudioSource> incoming = created;

  float t = 0;
  // With frames of 0.25 s, t runs 0, 0.25, 0.5, 0.75, 1: the old music drops from 1 to 0 while the
  // new one rises from 0 to 1, and at 1.25 the loop ends. Both are checked each frame because
  // either may be destroyed during the fade.
  while (t <= 1) {
    if (outgoing) outgoing->SetVolume(1 - t);
    if (incoming) incoming->SetVolume(t);
    t += engine::Time::deltaTime();
    co_await engine::NextFrame{};
  }
  if (outgoing) engine::World::Require().Destroy(outgoing.get());
}

// ---- The break's hold on voices ----

void LumoSoundManager::HoldVoices() {
  voicesHeld_ = true;
  holdsVoice_.reset();
  StopVoicesButTheHolds();
}

void LumoSoundManager::SayThroughHold(const Clip& line) {
  if (!voicesHeld_) engine::Log::Warning("sound: a line for a voice hold came without a hold");
  StartRoutine(PlaySoundOnce(line, 1, true));
}

void LumoSoundManager::ReleaseVoices() {
  if (AudioSource* line = holdsVoice_.get()) line->Stop();
  holdsVoice_.reset();
  voicesHeld_ = false;
}

void LumoSoundManager::StopVoicesButTheHolds() {
  engine::AudioSystem* audio = engine::AudioSystem::Current();
  if (!audio) return;
  const AudioSource* kept = holdsVoice_.get();
  audio->ForEachPlaying([this, kept](AudioSource& player) {
    if (&player == kept || KindOf(player) != SoundKind::Voice) return;
    engine::Log::Info("sound: " + player.clip()->path + " stops, voices are held");
    player.Stop();
  });
}

// ---- The grown-up's volumes ----

void LumoSoundManager::SetVolumeOf(SoundKind kind, float volume) {
  // Values outside 0 to 1 are pulled in before they are kept or stored: 1.4 becomes 1 and -0.2
  // becomes 0.
  const float clamped = volume < 0 ? 0.0f : (volume > 1 ? 1.0f : volume);
  volumes_[static_cast<std::size_t>(kind)] = clamped;
  StoreVolume(kind, clamped);
  engine::Log::Info(std::string("sound: ") + SoundKindName(kind) + " volume " +
                    std::to_string(clamped));
  ApplyVolumes();
}

void LumoSoundManager::ReloadVolumes() {
  for (SoundKind kind : kSoundKinds) volumes_[static_cast<std::size_t>(kind)] = StoredVolume(kind);
  ApplyVolumes();
}

float LumoSoundManager::VolumeOf(SoundKind kind) const {
  return volumes_[static_cast<std::size_t>(kind)];
}

// Being in the music list is tested first, so listed music stays music even if its clip has a
// voice path. Players outside the list are told apart by clip path alone, and one without a clip
// counts as an effect.
SoundKind LumoSoundManager::KindOf(const AudioSource& player) const {
  for (const auto& ref : audioBGMPool)
    if (ref.get() == &player) return SoundKind::Music;
  if (player.clip() && IsVoiceClipPath(player.clip()->path)) return SoundKind::Voice;
  return SoundKind::Effect;
}

// Runs after every frame's routines and before the sound moves on, so a player that a
// scene started in its update or a routine is heard at its kind's volume from its start,
// and a voice started under a hold is never heard.
engine::Routine LumoSoundManager::CorApplyVolumes() {
  while (true) {
    co_await engine::EndOfFrame{};
    if (voicesHeld_) StopVoicesButTheHolds();
    // Sound plays by real time, so the music's fade does too.
    musicDucking_.Advance(AnyVoiceHeard(), engine::Time::unscaledDeltaTime());
    ApplyVolumes();
  }
}

bool LumoSoundManager::AnyVoiceHeard() const {
  engine::AudioSystem* audio = engine::AudioSystem::Current();
  if (!audio) return false;
  // A line silenced by its owner or by the grown-up's voice volume gives no reason to
  // lower the music.
  const float voiceVolume = VolumeOf(SoundKind::Voice);
  bool heard = false;
  audio->ForEachPlaying([&](AudioSource& player) {
    if (!heard && !player.mute && player.volume() * voiceVolume > 0 &&
        KindOf(player) == SoundKind::Voice)
      heard = true;
  });
  return heard;
}

void LumoSoundManager::ApplyVolumes() {
  engine::AudioSystem* audio = engine::AudioSystem::Current();
  if (!audio) return;
  audio->ForEachPlaying([this](AudioSource& player) {
    const SoundKind kind = KindOf(player);
    const float ducked = kind == SoundKind::Music ? musicDucking_.gain() : 1.0f;
    player.SetMixGain(VolumeOf(kind) * ducked);
  });
}

void LumoSoundManager::ShowCaptionFor(const AudioSource& player) {
  if (!player.clip() || !player.isPlaying()) return;
  const std::string& path = player.clip()->path;
  // The language code is dereferenced unchecked, which relies on VoiceLanguageCode giving a value
  // for every path that VoiceLinePath accepts.
  if (const auto line = VoiceLinePath(path))
    CaptionBar::Show(player, *line, *VoiceLanguageCode(path));
}

// ---- Clips by path ----

LumoSoundManager::Clip LumoSoundManager::LookUp(const std::string& path) {
  // Created on demand, because a path can be played before Awake has made the cache.
  if (!memorizedClip) memorizedClip = std::make_unique<std::map<std::string, Clip>>();
  if (auto found = memorizedClip->find(path); found != memorizedClip->end()) return found->second;
  Clip loaded = LumoResourceLoader::Load<engine::AudioClip>(path);
  if (!loaded)
    engine::Log::Warning("sound " + path + " could not be loaded; it plays as silence until " +
                         "it is unloaded");
  // A failed load is stored too, as null, so the path is not loaded and warned about again at
  // every play.
  memorizedClip->emplace(path, loaded);
  return loaded;
}

bool LumoSoundManager::IsCached(const std::string& path) const {
  // True also for a path whose load failed, since its null entry is in the map.
  return memorizedClip && memorizedClip->contains(path);
}

}  // namespace Lumora::Util

namespace {

// The manager's own object in this run; every player it makes is added to it.
struct LumoSoundManagerRunState {
  engine::Ref<engine::GameObject> soundObj;
};

}  // namespace

engine::Ref<engine::GameObject>& Lumora::Util::LumoSoundManager::soundObj() {
  return engine::RunState<LumoSoundManagerRunState>().soundObj;
}
