#pragma once
// A running game with the sound manager made, over a small assets folder of silent WAV
// clips that each test writes for itself.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/resources/resources.hpp"
#include "engine/resources/wav_file.hpp"
#include "game/sound/lumo_sound_manager.hpp"
#include "tests/support/game_fixture.hpp"

namespace sound_testing {

using engine::AudioSource;
using Lumora::Util::LumoSoundManager;

class SoundTest : public testing_support::GameTest {
 protected:
  static constexpr int kSampleRate = 8000;

  void SetUp() override {
    GameTest::SetUp();
    previousRoot_ = engine::Resources::root();
    // The game's settings record comes along: the start-up services read it.
    std::filesystem::copy_file(previousRoot_ / "LumoSettingAppInfo.json",
                               assets_.path() / "LumoSettingAppInfo.json",
                               std::filesystem::copy_options::overwrite_existing);
    engine::Resources::SetRoot(assets_.path());
    // A scene of nothing, so that only the sounds a test plays are heard.
    engine::SceneManager::Register("SoundTestScene", [] {});
    LoadScene("SoundTestScene");
    Step();
    sound = LumoSoundManager::Instance();
  }
  void TearDown() override {
    GameTest::TearDown();
    engine::Resources::SetRoot(previousRoot_);
  }

  // Writes assets/<path>.wav, `seconds` long, and answers it loaded.
  LumoSoundManager::Clip WriteClip(const std::string& path, double seconds) {
    engine::PcmClip pcm;
    pcm.sampleRate = kSampleRate;
    pcm.channels = 1;
    pcm.samples.assign(static_cast<std::size_t>(seconds * kSampleRate), 0);
    const auto file = assets_.path() / (path + ".wav");
    std::filesystem::create_directories(file.parent_path());
    EXPECT_TRUE(engine::WriteWav(file, pcm)) << file;
    return engine::Resources::Load<engine::AudioClip>(path);
  }

  // Every player on the manager's object, live or idle.
  [[nodiscard]] std::vector<AudioSource*> Players() const {
    return LumoSoundManager::soundObj->GetComponents<AudioSource>();
  }
  // Players sounding an effect right now: playing and not music.
  [[nodiscard]] std::vector<AudioSource*> PlayingEffects() const {
    std::vector<AudioSource*> out;
    for (AudioSource* p : Players())
      if (p->isPlaying() && !Holds(sound->bgmPool(), p)) out.push_back(p);
    return out;
  }
  [[nodiscard]] static bool Holds(const std::deque<engine::Ref<AudioSource>>& pool,
                                  const AudioSource* player) {
    return std::any_of(pool.begin(), pool.end(),
                       [&](const auto& ref) { return ref.get() == player; });
  }
  [[nodiscard]] AudioSource* Music(std::size_t index) const {
    return sound->bgmPool().at(index).get();
  }

  LumoSoundManager* sound = nullptr;
  testing_support::TempFolder assets_;

 private:
  std::filesystem::path previousRoot_;
};

}  // namespace sound_testing
