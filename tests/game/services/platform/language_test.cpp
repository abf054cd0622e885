/*
 * Checks how the content language is chosen and how resources are looked up by language. The
 * choice is made from the device at the first read, stored under "contentsLanguage", and from then
 * on wins over the device. The loader does not follow that choice: when no language is named it
 * goes by the device, trying that language's folder, then the English one, then the plain path.
 * Device language, preferences and resource root are process-wide, so each test sets those it
 * depends on.
 */
#include "game/services/platform/language.hpp"

#include <fstream>

#include "engine/platform/platform.hpp"
#include "engine/prefs/prefs.hpp"
#include "engine/resources/prefabs.hpp"
#include "engine/resources/resources.hpp"
#include "engine/ui/graphic.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

using engine::Platform;
using engine::Prefs;
using Lumora::Util::LumoLanguageManager;
using Lumora::Util::LumoResourceLoader;

TEST(LanguageCodeTest, MapsEveryListedLanguage) {
  struct Case {
    int value;
    std::optional<std::string> code;
  };
  // The raw numbers pin the enum's values, which matter beyond the code because the preferences
  // store a language as its number. 6, 40 and 41 share "zh", so a code cannot be turned back into
  // one language.
  const Case cases[] = {{0, "af"},         {6, "zh"},  {10, "en"},         {23, "ko"},
                        {28, "pt"},        {29, "rm"}, {31, std::nullopt}, {34, "es"},
                        {40, "zh"},        {41, "zh"}, {42, std::nullopt}, {43, std::nullopt},
                        {-1, std::nullopt}};
  for (const auto& c : cases)
    EXPECT_EQ(LanguageCode::GetCode(static_cast<LanguageId>(c.value)), c.code) << c.value;
}

class LanguageManagerTest : public testing_support::GameTest {};

TEST_F(LanguageManagerTest, LanguageCodeNeverAbsentAndUnknownMeansDevice) {
  Platform::SetSystemLanguage(LanguageId::Portuguese);
  // A language without a code gives "en" even on this Portuguese device, and so does 57, which is
  // outside the table. Unknown is the value that defers to the device.
  EXPECT_EQ(LumoLanguageManager::GetLanguageCode(LanguageId::SerboCroatian), "en");
  EXPECT_EQ(LumoLanguageManager::GetLanguageCode(static_cast<LanguageId>(57)), "en");
  EXPECT_EQ(LumoLanguageManager::GetLanguageCode(LanguageId::Unknown), "pt");
  EXPECT_EQ(LumoLanguageManager::GetLanguageCode(LanguageId::Romanian), "rm");
}

TEST_F(LanguageManagerTest, FirstReadChoosesFromTheDeviceAndStoresIt) {
  // Having a code is not enough to be chosen: Chinese has "zh", yet a Chinese device gets English,
  // as a French one does.
  const std::pair<LanguageId, LanguageId> cases[] = {
      {LanguageId::Korean, LanguageId::Korean},   {LanguageId::French, LanguageId::English},
      {LanguageId::Chinese, LanguageId::English}, {LanguageId::Spanish, LanguageId::Spanish},
      {LanguageId::Unknown, LanguageId::English},
  };
  for (const auto& [device, expected] : cases) {
    // Clearing the preferences makes the next read a first read again; otherwise Korean, stored in
    // the first round, would answer in the later ones.
    Prefs::DeleteAll();
    Platform::SetSystemLanguage(device);
    EXPECT_EQ(LumoLanguageManager::ContentsLanguage(), expected);
    EXPECT_EQ(Prefs::GetInt("contentsLanguage", -1), static_cast<int>(expected));
    // The first read writes the preference but leaves this value empty.
    EXPECT_FALSE(LumoLanguageManager::contentslLanguage().has_value());
  }
}

TEST_F(LanguageManagerTest, StoredChoiceSurvivesARestartAndBeatsTheDevice) {
  Platform::SetSystemLanguage(LanguageId::Korean);
  LumoLanguageManager::SetContentsLanguage(LanguageId::Spanish);
  Restart();
  // Set again after the restart, so that the device is certain to disagree with the stored
  // Spanish.
  Platform::SetSystemLanguage(LanguageId::Korean);
  // Nothing is held in memory after the restart, so the Spanish read next has to come from the
  // preferences.
  EXPECT_FALSE(LumoLanguageManager::contentslLanguage().has_value());
  EXPECT_EQ(LumoLanguageManager::ContentsLanguage(), LanguageId::Spanish);
}

TEST_F(LanguageManagerTest, RefusesALanguageOutsideTheAllowedSet) {
  // A valid choice other than the English default goes first, so the checks below can tell "kept
  // the old choice" from "fell back to the default".
  LumoLanguageManager::SetContentsLanguage(LanguageId::Portuguese);
  LumoLanguageManager::SetContentsLanguage(LanguageId::Japanese);
  EXPECT_TRUE(Logged("'Japanese'은 설정할 수 있는 언어가 아닙니다."));
  EXPECT_EQ(LumoLanguageManager::ContentsLanguage(), LanguageId::Portuguese);
  EXPECT_EQ(Prefs::GetInt("contentsLanguage", -1), static_cast<int>(LanguageId::Portuguese));
}

TEST_F(LanguageManagerTest, AStoredLanguageIsAnnouncedOnceStoredAndARefusedOneNever) {
  std::vector<LanguageId> heard;
  std::vector<int> storedWhenHeard;
  // Declared after the two vectors the listener captures by reference: locals are destroyed in
  // reverse order, so the connection goes before they do.
  Lumora::Util::ScopedConnection listening =
      LumoLanguageManager::ContentsLanguageChanged().Connect([&](LanguageId language) {
        heard.push_back(language);
        // Reading the preference inside the listener shows that the value is stored before it is
        // announced, so a listener may rely on the stored one.
        storedWhenHeard.push_back(Prefs::GetInt("contentsLanguage", -1));
      });
  LumoLanguageManager::SetContentsLanguage(LanguageId::Spanish);
  LumoLanguageManager::SetContentsLanguage(LanguageId::Japanese);
  LumoLanguageManager::SetContentsLanguage(LanguageId::Spanish);
  LumoLanguageManager::SetContentsLanguage(LanguageId::ChineseTraditional);
  // Four calls give two announcements. Spanish is announced both times, though no other language
  // was stored in between; Japanese and ChineseTraditional are refused and stay silent.
  EXPECT_EQ(heard, (std::vector<LanguageId>{LanguageId::Spanish, LanguageId::Spanish}));
  EXPECT_EQ(storedWhenHeard, (std::vector<int>(2, static_cast<int>(LanguageId::Spanish))));
}

TEST_F(LanguageManagerTest, MenuNames) {
  EXPECT_EQ(LumoLanguageManager::GetLanguageName(LanguageId::Korean), "한국어");
  EXPECT_EQ(LumoLanguageManager::GetLanguageName(LanguageId::Portuguese), "Português");
  EXPECT_EQ(LumoLanguageManager::GetLanguageName(LanguageId::Spanish), "Español");
  // A language the menu does not offer is named "English", in line with the fallback of the choice
  // itself.
  EXPECT_EQ(LumoLanguageManager::GetLanguageName(LanguageId::German), "English");
}

// A small assets folder of text files and one picture, written per test.
class ResourceLoaderTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // GameTest::SetUp still runs with the real assets; from here on lookups see just what the test
    // writes.
    previousRoot_ = engine::Resources::root();
    engine::Resources::SetRoot(assets_.path());
  }
  void TearDown() override {
    engine::Resources::SetRoot(previousRoot_);
    GameTest::TearDown();
  }
  // Binary mode keeps line-end bytes as given, which the picture header written below needs. The
  // stream is a temporary, so the file is closed and complete when the call returns.
  void Write(const std::string& path, const std::string& text) {
    const auto file = assets_.path() / path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  std::string LoadText(const std::string& path, std::optional<LanguageId> language) {
    auto asset = LumoResourceLoader::Load<engine::TextAsset>(path, language);
    return asset ? asset->text : "<none>";
  }
  testing_support::TempFolder assets_;
  std::filesystem::path previousRoot_;
};

TEST_F(ResourceLoaderTest, LanguageFolderThenEnglishThenPlain) {
  // Each file's text names the place it lies in, so the text loaded tells which place was chosen.
  // From step1 to step3 one more place is missing: first none, then Korean, then English as well.
  Write("Sounds/step1/res-ko/voice.txt", "ko");
  Write("Sounds/step1/res-en/voice.txt", "en");
  Write("Sounds/step1/voice.txt", "plain");
  Write("Sounds/step2/res-en/voice.txt", "en");
  Write("Sounds/step2/voice.txt", "plain");
  Write("Sounds/step3/voice.txt", "plain");
  Write("res-en/Intro.txt", "root-en");
  Write("res-/odd.txt", "empty-code");

  EXPECT_EQ(LoadText("Sounds/step1/voice", LanguageId::Korean), "ko");
  // There is no Spanish folder, so English answers although the plain file exists too.
  EXPECT_EQ(LoadText("Sounds/step1/voice", LanguageId::Spanish), "en");
  EXPECT_EQ(LoadText("Sounds/step2/voice", LanguageId::Korean), "en");
  EXPECT_EQ(LoadText("Sounds/step3/voice", LanguageId::Korean), "plain");
  EXPECT_EQ(LoadText("Intro", LanguageId::English), "root-en");
  // A language without a code looks in "res-" first.
  EXPECT_EQ(LoadText("odd", LanguageId::Unknown), "empty-code");
  // The language folder goes in front of the last segment, so "Sounds/step1/voice" in Korean is
  // "Sounds/step1/res-ko/voice". Without a language the path stays as it is here, whereas Load
  // takes the device's language in that case.
  EXPECT_EQ(LumoResourceLoader::CombineResourcePath("Intro", LanguageId::English), "res-en/Intro");
  EXPECT_EQ(LumoResourceLoader::CombineResourcePath("a/b/c", std::nullopt), "a/b/c");
}

TEST_F(ResourceLoaderTest, NoLanguageMeansTheDeviceLanguage) {
  Write("Sounds/res-pt/hello.txt", "pt");
  Write("Sounds/res-en/hello.txt", "en");
  Platform::SetSystemLanguage(LanguageId::Portuguese);
  EXPECT_EQ(LoadText("Sounds/hello", std::nullopt), "pt");
}

TEST_F(ResourceLoaderTest, OtherKindAtLanguagePathGoesToThePlainPathNotEnglish) {
  // A picture stands at the Korean path: the folder is chosen, the typed load there fails.
  Write("Sounds/res-ko/clip.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\1\0\0\0\1", 24));
  Write("Sounds/res-en/clip.txt", "en");
  Write("Sounds/clip.txt", "plain");
  // English text is there and would load, yet the plain one is expected: the folder is chosen by
  // whether anything exists at the path, whatever its type, and a failed load does not reopen that
  // choice.
  EXPECT_EQ(LoadText("Sounds/clip", LanguageId::Korean), "plain");
}

TEST_F(ResourceLoaderTest, MissingEverywhereIsReportedAndAnswersNothing) {
  EXPECT_EQ(LoadText("Sounds/nothing/here", LanguageId::Korean), "<none>");
  EXPECT_TRUE(Logged("Sounds/nothing/here 이(가) 존재하지 않습니다."));
  // A scene that asks for something missing shows a blank place: a developer must see it.
  bool warned = false;
  for (const engine::LogLine& line : ProblemsLogged(engine::LogLevel::Warning))
    warned = warned || line.text == "Sounds/nothing/here 이(가) 존재하지 않습니다.";
  EXPECT_TRUE(warned);
}

// A bundle is a folder of the resources whose assets are named "assets/resources/" + path;
// the language folder is chosen by what the game's own resources hold.
TEST_F(ResourceLoaderTest, BundlesAreLookedInAsTheResourcesAre) {
  Write("Bundles/event/assets/resources/Texts/res-ko/hello.txt", "bundle-ko");
  Write("Bundles/event/assets/resources/Texts/res-en/hello.txt", "bundle-en");
  Write("Bundles/event/assets/resources/Texts/res-es/hello.txt", "bundle-es");
  Write("Bundles/event/assets/resources/Texts/plain.txt", "bundle-plain");
  Write("Texts/res-ko/hello.txt", "own-ko");  // the game's own Korean copy
  auto fromBundle = [](const std::string& path, std::optional<LanguageId> language) {
    auto asset =
        LumoResourceLoader::LoadFormAssetBundle<engine::TextAsset>("Bundles/event", path, language);
    return asset ? asset->text : "<none>";
  };
  // The game's own Korean copy makes the name "Texts/res-ko/hello", which is then sought in the
  // bundle under "assets/resources/". The text "own-ko" must not come back: that file steers the
  // choice and is not what gets loaded.
  EXPECT_EQ(fromBundle("Texts/hello", LanguageId::Korean), "bundle-ko");
  // No Spanish copy among the game's own resources: the English name is asked for, though
  // the bundle has a Spanish one.
  EXPECT_EQ(fromBundle("Texts/hello", LanguageId::Spanish), "bundle-en");
  // The game has no copy of this one in any folder and the bundle has no English one, so the path
  // without a language folder answers.
  EXPECT_EQ(fromBundle("Texts/plain", LanguageId::Korean), "bundle-plain");
  Platform::SetSystemLanguage(LanguageId::Korean);
  EXPECT_EQ(fromBundle("Texts/hello", std::nullopt), "bundle-ko");
  EXPECT_EQ(fromBundle("Texts/nothing", LanguageId::Korean), "<none>");
  EXPECT_FALSE(ProblemsLogged(engine::LogLevel::Error).empty());
  // The path reported is the full one inside the bundle, without a language folder.
  EXPECT_TRUE(Logged("Bundles/event/assets/resources/Texts/nothing 이(가) 존재하지 않습니다."));
}

// Templates are looked up like every other resource, and with no language given in the
// device's language, whatever the content language is.
TEST_F(ResourceLoaderTest, TemplatesComeFromTheDevicesLanguageFolderThenEnglishThenPlain) {
  // Each template writes its own registered path into its text, so an instance tells which
  // registration made it. The path is captured by value, since the builder runs after the loop
  // variable is gone.
  for (const char* path :
       {"LoaderTest/res-ko/Card", "LoaderTest/res-en/Card", "LoaderTest/Card", "LoaderTest/Plain"})
    engine::Prefabs::Register(
        path, [path](engine::GameObject& root) { root.AddComponent<engine::Text>()->text = path; });
  // There is no Spanish template, so if this choice were consulted the first case would give the
  // English card and not the Korean one.
  LumoLanguageManager::SetContentsLanguage(LanguageId::Spanish);
  struct Case {
    LanguageId device;
    std::optional<LanguageId> asked;
    const char* path;
    const char* made;  // the registered path the instance was made from; none: nothing made
  };
  // Portuguese has no folder here and falls to English, and a language asked for by the caller
  // beats the device's.
  const Case cases[] = {
      {LanguageId::Korean, std::nullopt, "LoaderTest/Card", "LoaderTest/res-ko/Card"},
      {LanguageId::Portuguese, std::nullopt, "LoaderTest/Card", "LoaderTest/res-en/Card"},
      {LanguageId::Portuguese, LanguageId::Korean, "LoaderTest/Card", "LoaderTest/res-ko/Card"},
      {LanguageId::Korean, std::nullopt, "LoaderTest/Plain", "LoaderTest/Plain"},
      {LanguageId::Korean, std::nullopt, "LoaderTest/Nowhere", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    Platform::SetSystemLanguage(c.device);
    engine::GameObject* made = LumoResourceLoader::Instantiate(c.path, c.asked);
    if (!c.made) {
      EXPECT_EQ(made, nullptr);
      EXPECT_TRUE(Logged(std::string(c.path) + " 이(가) 존재하지 않습니다."));
      continue;
    }
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetComponent<engine::Text>()->text, c.made);
  }
}

}  // namespace
