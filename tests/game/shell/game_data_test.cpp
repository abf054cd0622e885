/*
 * Checks that progress kept in Prefs survives a restart and that the sound manager stays one
 * object across scene loads. The first test takes each tutorial flag through the same save and get
 * steps by way of function pointers; the second compares the instance before and after a scene
 * change.
 */
#include "game/shell/game_data.hpp"

#include "engine/core/application.hpp"
#include "engine/prefs/prefs.hpp"
#include "game/sound/lumo_sound_manager.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

using engine::Prefs;

class GameDataTest : public testing_support::GameTest {};

TEST_F(GameDataTest, TutorialFlagsAreSetOnceAndSurviveARestart) {
  struct Flag {
    void (*save)();
    bool (*get)();
    const char* key;
  };
  const Flag flags[] = {
      {GameData::SaveTutorialStateMix, GameData::GetTutorialStateMix, "TutorialStateMix"},
      {GameData::SaveTutorialStateMixRotate, GameData::GetTutorialStateMixRotate,
       "TutorialStateMixRotate"},
      {GameData::SaveTutorialStateNext, GameData::GetTutorialStateNext, "TutorialStateNext"},
      {GameData::SaveTutorialStateSauce, GameData::GetTutorialStateSauce, "TutorialState"},
  };
  for (const auto& f : flags) EXPECT_FALSE(f.get()) << f.key;
  EXPECT_EQ(GameData::GetGameMaxScore(), 0.0f);

  for (const auto& f : flags) {
    f.save();
    // A save that wrote again would replace the 5. The value stays in place through the restart
    // below, so get must also read 5 as set.
    Prefs::SetInt(f.key, 5);  // a second save must not write over what is there
    f.save();
    EXPECT_EQ(Prefs::GetInt(f.key), 5) << f.key;
  }
  GameData::SaveGameMaxScore(120);
  Restart();
  for (const auto& f : flags) EXPECT_TRUE(f.get()) << f.key;
  EXPECT_EQ(GameData::GetGameMaxScore(), 120.0f);
}

TEST_F(GameDataTest, SingletonIsCreatedOnceAndOutlivesSceneLoads) {
  LoadScene("MainScene");
  auto* first = Lumora::Util::LumoSoundManager::Instance();
  EXPECT_EQ(engine::Application::vSyncCount(), 0);
  EXPECT_EQ(engine::Application::targetFrameRate(), 60);
  game().engine().scenes().RequestLoad("TitleScene");
  Step();
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "TitleScene");
  EXPECT_EQ(Lumora::Util::LumoSoundManager::Instance(), first);
  // Equal pointers alone would not reveal a second manager left in the world, so the objects of
  // that name are counted too.
  int objects = 0;
  game().world().ForEachObject([&](engine::GameObject& o) {
    if (o.name() == "Lumora.Util.LumoSoundManager") ++objects;
  });
  EXPECT_EQ(objects, 1);
  EXPECT_TRUE(first->gameObject().isPersistent());
}

}  // namespace
