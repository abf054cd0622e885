// Sounds named by resource path: loaded once through the language-aware loader, kept in
// the manager's cache until unloaded, silence for a path that does not load.
#include "engine/platform/platform.hpp"
#include "tests/game/sound/sound_test_support.hpp"

namespace sound_testing {
namespace {

class SoundByPathTest : public SoundTest {
 protected:
  // The clip of the one effect sounding now, or none.
  LumoSoundManager::Clip SoundingClip() {
    const auto playing = PlayingEffects();
    return playing.size() == 1 ? playing.front()->clip() : nullptr;
  }
  std::size_t FailureWarnings(const std::string& path) const {
    std::size_t n = 0;
    for (const auto& line : ProblemsLogged())
      if (line.text.find("sound " + path + " could not be loaded") != std::string::npos) ++n;
    return n;
  }
};

TEST_F(SoundByPathTest, PathIsServedFromTheCacheUntilUnloaded) {
  const std::string path = "Sounds/test/pop";
  WriteClip(path, 0.2);
  sound->PlaySound(path, 1);
  EXPECT_TRUE(sound->IsCached(path));
  ASSERT_NE(SoundingClip(), nullptr);
  EXPECT_DOUBLE_EQ(SoundingClip()->length, 0.2);
  StepSeconds(0.5);

  // A new file behind the path, and no engine-side copy of the old one.
  WriteClip(path, 0.4);
  engine::Resources::ClearCache();
  sound->PlaySound(path, 1);
  ASSERT_NE(SoundingClip(), nullptr);
  EXPECT_DOUBLE_EQ(SoundingClip()->length, 0.2);
  sound->PlayBGM(path);
  EXPECT_EQ(Music(0)->clip()->length, 0.2);
  StepSeconds(0.5);

  sound->UnLoadSound(path);
  EXPECT_FALSE(sound->IsCached(path));
  sound->PlaySound(path, 1);
  ASSERT_NE(SoundingClip(), nullptr);
  EXPECT_DOUBLE_EQ(SoundingClip()->length, 0.4);
  EXPECT_TRUE(sound->IsCached(path));
}

// A path played on a manager whose object has not been active yet makes a cache of its
// own; the manager's creation set-up then starts from an empty one.
TEST_F(SoundByPathTest, CreationStartsWithAnEmptyCache) {
  WriteClip("Sounds/test/pop", 0.2);
  engine::GameObject* object = engine::GameObject::Create("lateSoundManager");
  object->SetActive(false);
  auto* late = object->AddComponent<LumoSoundManager>();
  late->PlaySound("Sounds/test/pop", 1);  // looked up and cached; not played while inactive
  EXPECT_TRUE(late->IsCached("Sounds/test/pop"));
  object->SetActive(true);
  EXPECT_FALSE(late->IsCached("Sounds/test/pop"));
  late->PlaySound("Sounds/test/pop", 1);
  EXPECT_TRUE(late->IsCached("Sounds/test/pop"));
}

TEST_F(SoundByPathTest, UnloadingAPathThatIsNotCachedDoesNothing) {
  WriteClip("Sounds/test/pop", 0.2);
  sound->PlaySound("Sounds/test/pop", 1);
  sound->UnLoadSound("Sounds/test/chime");
  EXPECT_TRUE(sound->IsCached("Sounds/test/pop"));
  EXPECT_FALSE(sound->IsCached("Sounds/test/chime"));
  EXPECT_TRUE(ProblemsLogged().empty());
}

TEST_F(SoundByPathTest, FailedLoadPlaysSilenceAndIsNotRetriedUntilUnloaded) {
  const std::string path = "Sounds/test/late";
  sound->PlaySound(path, 1);
  EXPECT_TRUE(sound->IsCached(path));
  EXPECT_EQ(sound->effectPool().size(), 1u);  // the absent clip gave its player back
  EXPECT_EQ(FailureWarnings(path), 1u);

  WriteClip(path, 0.5);  // the file appears, but the cache already answers for the path
  sound->PlaySound(path, 1);
  sound->PlayBGM(path);
  EXPECT_TRUE(game().audio().Playing().empty());
  EXPECT_EQ(sound->GetNameBGM(), "");
  EXPECT_EQ(FailureWarnings(path), 1u);
  sound->StopBGM();

  sound->UnLoadSound(path);
  sound->PlaySound(path, 1);
  ASSERT_NE(SoundingClip(), nullptr);
  EXPECT_EQ(SoundingClip()->name(), "late");
  EXPECT_EQ(FailureWarnings(path), 1u);
}

TEST_F(SoundByPathTest, PathsAreLookedUpInTheDeviceLanguageFolderFirst) {
  const auto device = engine::Platform::systemLanguage();
  engine::Platform::SetSystemLanguage(engine::SystemLanguage::Korean);
  WriteClip("Sounds/voice/res-ko/hello", 0.3);
  WriteClip("Sounds/voice/hello", 0.1);
  sound->PlaySound("Sounds/voice/hello", 1);
  engine::Platform::SetSystemLanguage(device);
  ASSERT_NE(SoundingClip(), nullptr);
  EXPECT_EQ(SoundingClip()->path, "Sounds/voice/res-ko/hello");
}

}  // namespace
}  // namespace sound_testing
