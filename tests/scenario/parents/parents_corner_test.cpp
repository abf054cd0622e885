// The parents' corner as a grown-up uses it: behind the gate, the three volumes heard at
// once by every player of their kind and kept across a restart, and deleting the child's
// data, which keeps the terms agreement and nothing else, also when a kill interrupts it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/platform/platform.hpp"
#include "engine/prefs/prefs.hpp"
#include "engine/resources/resources.hpp"
#include "game/parents/child_data.hpp"
#include "game/parents/play_limit.hpp"
#include "game/services/platform/term_text.hpp"
#include "game/sound/caption_bar.hpp"
#include "game/sound/lumo_sound_manager.hpp"
#include "game/sound/voice_clip.hpp"
#include "tests/scenario/parents/parents_fixture.hpp"

namespace {

namespace fs = std::filesystem;
using Lumora::Util::LumoSoundManager;
using Lumora::Util::SoundKind;

class ParentCornerTest : public testing_support::ParentsTest {
 protected:
  // How loud the playing player whose clip is at `path` is heard; -1 when none plays it.
  static float VolumeOfPlaying(const std::string& path) {
    for (engine::AudioSource* player : engine::AudioSystem::Current()->Playing())
      if (player->clip() && player->clip()->path == path) return player->heardVolume();
    return -1;
  }
};

TEST_F(ParentCornerTest, OnlyAPassedGateOpensTheCorner) {
  OpenPopupIn(LanguageId::English);
  // A wrong answer and a closed gate open nothing, and the popup stays.
  TapObject("parentsBtn");
  Step();
  auto keys = AnswerKeys();
  std::swap(keys[0], keys[2]);
  TapKeys(keys);
  Step();
  EXPECT_EQ(Corner(), nullptr);
  TapObject("parentsBtn");
  Step();
  TapObject("gate_close");
  Step();
  EXPECT_EQ(Corner(), nullptr);
  EXPECT_NE(Popup(), nullptr);
  EXPECT_TRUE(
      Logged("SettingsPopup: the parents' corner stays closed, the parental gate was not passed"));

  TapObject("parentsBtn");
  Step();
  PassGate();
  ASSERT_NE(Corner(), nullptr);
  EXPECT_EQ(TextOf("corner_title"), "Parents' corner");
  // The corner is over the popup and takes its touches; its close leaves the popup.
  TapObject("corner_close");
  Step();
  EXPECT_EQ(Corner(), nullptr);
  EXPECT_NE(Popup(), nullptr);
  EXPECT_TRUE(Problems().empty());
}

TEST_F(ParentCornerTest, EachVolumeReachesThePlayersOfItsKindAtOnceAndAfterARestart) {
  OpenCornerIn(LanguageId::English);
  auto* sound = LumoSoundManager::Instance();
  const std::string music = "Sounds/bgm/main_bgm";
  ASSERT_NEAR(VolumeOfPlaying(music), 1.0f, 1e-4) << "the menu music is not playing";

  // An effect and a voice line on the manager's players, and an effect on a scene's own
  // player (as the oven's fire is) at a volume its owner chose.
  auto voice = Lumora::Util::LoadVoice("Sounds/popup/00.apptitle");
  ASSERT_TRUE(voice);
  auto effect = engine::Resources::Load<engine::AudioClip>("Sounds/bgm/kitchen_bgm");
  ASSERT_TRUE(effect);
  sound->PlaySound(voice, 1);
  auto* own = engine::GameObject::Create("sceneEffect")->AddComponent<engine::AudioSource>();
  own->SetClip(effect);
  own->loop = true;
  own->SetVolume(0.8f);
  own->Play();
  Step();

  TapSlider("musicSlider", 0.25f);
  TapSlider("soundSlider", 0.5f);
  TapSlider("voiceSlider", 0.75f);
  EXPECT_NEAR(sound->VolumeOf(SoundKind::Music), 0.25f, 0.02f);
  EXPECT_NEAR(sound->VolumeOf(SoundKind::Effect), 0.5f, 0.02f);
  EXPECT_NEAR(sound->VolumeOf(SoundKind::Voice), 0.75f, 0.02f);
  EXPECT_NEAR(VolumeOfPlaying(music), sound->VolumeOf(SoundKind::Music), 1e-4);
  EXPECT_NEAR(VolumeOfPlaying(voice->path), sound->VolumeOf(SoundKind::Voice), 1e-4);
  EXPECT_NEAR(own->heardVolume(), 0.8f * sound->VolumeOf(SoundKind::Effect), 1e-4);
  EXPECT_EQ(own->volume(), 0.8f) << "the owner's own volume was changed";

  // The owner's next volume is heard scaled too, whatever it is (here exactly what was
  // heard before), never compounded with the last one.
  own->SetVolume(own->heardVolume());
  Step(3);
  EXPECT_NEAR(own->heardVolume(), 0.4f * sound->VolumeOf(SoundKind::Effect), 1e-4);

  const float musicSet = sound->VolumeOf(SoundKind::Music);
  const float voiceSet = sound->VolumeOf(SoundKind::Voice);
  Restart();
  LoadScene("MainScene");
  Step();
  EXPECT_NEAR(VolumeOfPlaying(music), musicSet, 1e-4) << "the music volume was not kept";
  LumoSoundManager::Instance()->PlaySound(Lumora::Util::LoadVoice("Sounds/main/delicious"), 1);
  Step();
  EXPECT_NEAR(VolumeOfPlaying("Sounds/main/res-en/delicious"), voiceSet, 1e-4);
}

TEST_F(ParentCornerTest, StoredVolumesOutsideTheRangeAreHeardClamped) {
  engine::Prefs::SetFloat("musicVolume", 7.5f);
  engine::Prefs::SetFloat("voiceVolume", -2.0f);
  Restart();
  auto* sound = LumoSoundManager::Instance();
  EXPECT_EQ(sound->VolumeOf(SoundKind::Music), 1.0f);
  EXPECT_EQ(sound->VolumeOf(SoundKind::Voice), 0.0f);
  EXPECT_EQ(sound->VolumeOf(SoundKind::Effect), 1.0f);
}

class ChildDataTest : public testing_support::ParentsTest {
 protected:
  fs::path Album() { return engine::Platform::dataFolder() / ChildData::kAlbumFolder; }
  void FillChildData() {
    fs::create_directories(Album());
    std::ofstream(Album() / "pizza-1.png") << "picture";
    std::ofstream(Album() / "pizza-2.png") << "picture";
    engine::Prefs::SetInt("policy_agree", 1);
    engine::Prefs::SetInt("TutorialStateMix", 1);
    engine::Prefs::SetInt("MaxScore", 420);
    engine::Prefs::SetFloat("musicVolume", 0.3f);
    engine::Prefs::SetInt("playLimitMinutes", 30);
    engine::Prefs::SetInt("captions", 1);
    engine::Prefs::SetInt("contentsLanguage", 23);
    engine::Prefs::Save();
  }
  static std::map<std::string, engine::PrefValue> Stored() {
    return engine::Prefs::store()->Snapshot();
  }
  // The agreement is kept and none of the child's data is left; what a run stores afresh
  // afterwards (the first-launch facts) is a new player's.
  static void ExpectOnlyTheAgreementLeft() {
    EXPECT_EQ(engine::Prefs::GetInt("policy_agree"), 1);
    for (const char* key : {"TutorialStateMix", "MaxScore", "musicVolume", "playLimitMinutes",
                            "captions", "contentsLanguage"})
      EXPECT_FALSE(engine::Prefs::HasKey(key)) << key << " outlived the erase";
    EXPECT_LT(PlayLimit::PlayedSecondsToday(), 5.0) << "today's play time outlived the erase";
  }
};

TEST_F(ChildDataTest, DeletingLeavesTheAgreementAndNothingElseOnlyAfterTheGate) {
  FillChildData();
  OpenCornerIn(LanguageId::Korean);
  const auto before = Stored();

  TapObject("deleteBtn");
  Step();
  TapObject("gate_close");
  Step();
  EXPECT_EQ(Stored().size(), before.size()) << "a failed gate deleted something";
  EXPECT_TRUE(fs::exists(Album() / "pizza-1.png"));

  TapObject("deleteBtn");
  Step();
  PassGate();
  ExpectOnlyTheAgreementLeft();
  EXPECT_FALSE(fs::exists(Album()));
  EXPECT_FALSE(fs::exists(engine::Platform::dataFolder() / "album.erasing"));
  EXPECT_EQ(TextOf("deleteStatus"), TermText::Get("parents_deleted", LanguageId::Korean));
  // What the corner shows reads as new: full volumes, no limit, no captions.
  EXPECT_EQ(LumoSoundManager::Instance()->VolumeOf(SoundKind::Music), 1.0f);
  EXPECT_FALSE(Lumora::Util::CaptionBar::Enabled());
  EXPECT_EQ(PlayLimit::LimitMinutes(), 0);
  EXPECT_TRUE(Find("select", "limitOff")->activeSelf());

  // The file on disk says the same after a restart.
  Restart();
  ExpectOnlyTheAgreementLeft();
}

TEST_F(ChildDataTest, AnEraseAKillInterruptedIsFinishedAtTheNextStart) {
  FillChildData();
  // What a kill right after the album was moved aside leaves: the journal, the moved
  // pictures, and the preferences not yet written.
  const fs::path folder = engine::Platform::dataFolder();
  std::ofstream(folder / "erase-child-data.pending") << "erase\n";
  fs::rename(Album(), folder / "album.erasing");
  Restart();
  ExpectOnlyTheAgreementLeft();
  EXPECT_FALSE(fs::exists(folder / "album.erasing"));
  EXPECT_FALSE(fs::exists(folder / "erase-child-data.pending"));
  EXPECT_TRUE(Logged("ChildData: an erase of the child's data was interrupted; finishing it"));

  // Without a journal nothing is touched at start.
  FillChildData();
  Restart();
  EXPECT_TRUE(fs::exists(Album() / "pizza-2.png"));
  EXPECT_EQ(engine::Prefs::GetInt("MaxScore"), 420);
}

}  // namespace
