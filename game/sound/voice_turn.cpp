/*
 * Polls the sound manager's players once a frame and plays a spoken line when none of them is
 * playing a language-folder clip, or drops it after the wait limit.
 */
#include "game/sound/voice_turn.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "game/sound/lumo_sound_manager.hpp"
#include "game/sound/sound_volumes.hpp"

namespace Lumora::Util {

bool AVoiceIsSpeaking() {
  engine::GameObject* sounds = LumoSoundManager::soundObj().get();
  if (!sounds) return false;
  for (const engine::AudioSource* player : sounds->GetComponents<engine::AudioSource>())
    if (player->isPlaying() && player->clip() && IsVoiceClipPath(player->clip()->path)) return true;
  return false;
}

engine::Routine SayWhenNoVoiceSpeaks(std::shared_ptr<engine::AudioClip> line,
                                     float mostWaitSeconds) {
  float waited = 0;
  while (AVoiceIsSpeaking()) {
    // Checked only while a voice still plays, so a line whose turn comes just as the limit passes
    // is played.
    if (waited >= mostWaitSeconds) co_return;
    waited += engine::Time::deltaTime();
    co_await engine::NextFrame{};
  }
  LumoSoundManager::Instance()->PlaySound(line, 1);
}

}  // namespace Lumora::Util
