// The permission notice as the title shows it on a Korean device: its rows from the
// build's settings, the list heights, game time standing still, the drag threshold and
// the confirm button.
#include "game/services/permission/lumo_permission_notice.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/time.hpp"
#include "engine/platform/platform.hpp"
#include "engine/prefs/prefs.hpp"
#include "engine/resources/resources.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/services/app/lumo_setting_app_infomation.hpp"
#include "game/services/consent/lumo_native_popup_controller.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

using Lumora::Util::LumoNativePopupController;
using Lumora::Util::LumoPermissionNotice;
using Lumora::Util::EngineEditor::LumoProjectAppSettings;
using Lumora::Util::EngineEditor::LumoSettingAppInfomation;

// An empty scene of its own makes the later move to MainScene visible as a change of the active
// scene's name.
constexpr const char* kHostScene = "PermissionNoticeHost";

// Runs the game as a Korean device standing in an empty scene, with the marketing question already
// answered. Country, language and dpi are process-wide, so they are put back after each test.
class PermissionNoticeTest : public testing_support::GameTest {
 protected:
  // The test framework constructs the object before it calls SetUp, so the options are in place
  // when GameTest::SetUp runs.
  PermissionNoticeTest() {
    options.country = "KR";
    options.language = "ko";
  }
  // Scenes belong to the game's run, so the host scene is registered inside it.
  void PrepareProcess() override {
    GameTest::PrepareProcess();
    engine::SceneManager::Register(kHostScene, [] {});
  }
  void SetUp() override {
    // Read before GameTest::SetUp, so that these are the values from before this class's options
    // can take effect.
    previousCountry = engine::Platform::countryCode();
    previousDpi = engine::Screen::dpi();
    GameTest::SetUp();
    // Answered before: the menu's marketing question is no part of the notice.
    engine::Prefs::SetInt("isPushAgree", 1);
    LoadScene(kHostScene);
    Step();
  }
  void TearDown() override {
    // The game comes down first and the platform values are put back after it. The language
    // returns to a fixed English, not to a remembered value.
    GameTest::TearDown();
    engine::Platform::SetCountryCode(previousCountry);
    engine::Platform::SetSystemLanguage(engine::SystemLanguage::English);
    engine::Screen::SetDpi(previousDpi);
  }

  // Rows by bit: internet, network state, camera, record, write.
  static void UseRows(int require, int optional) {
    LumoProjectAppSettings settings;
    // Bit i governs the i-th entry of both arrays, so their order has to match the bit order. For
    // example, optional = 24 is 8 + 16 and sets OptionalRecord and OptionalWriteExternal. Each
    // flag is written either way, so no default of the settings leaks into a case.
    bool* required[] = {&settings.RequireInternet, &settings.RequireNetworkState,
                        &settings.RequireCamera, &settings.RequireRecord,
                        &settings.RequireWriteExternal};
    bool* optional_[] = {&settings.OptionalInternet, &settings.OptionalNetworkState,
                         &settings.OptionalCamera, &settings.OptionalRecord,
                         &settings.OptionalWriteExternal};
    for (int i = 0; i < 5; ++i) {
      *required[i] = (require & (1 << i)) != 0;
      *optional_[i] = (optional & (1 << i)) != 0;
    }
    LumoSettingAppInfomation::Use(settings);
  }

  // After the step the canvas may already be gone: with a stored confirmation, nothing to list or
  // another country, the game is in MainScene by then. Tests therefore look the canvas up again by
  // name.
  void ShowNotice() {
    LumoNativePopupController::ShowPermissionNotice();
    Step();
  }
  // A missing object gives -1, which cannot pass for a list height, as even an empty list is 30
  // high.
  float HeightOf(const std::string& name) {
    engine::GameObject* o = Find(name, "PermissionCanvas");
    return o ? o->GetComponent<engine::RectTransform>()->sizeDelta.y : -1;
  }
  // A missing list and an empty one both give no rows, so a test expecting none has to check
  // separately that the canvas exists.
  std::vector<std::string> RowsOf(const std::string& list) {
    std::vector<std::string> rows;
    if (engine::GameObject* o = Find(list, "PermissionCanvas"))
      for (const auto& child : o->children()) rows.push_back(child->name());
    return rows;
  }
  // Asks for activity in the hierarchy, so a header under an inactive parent counts as hidden, as
  // does one that does not exist.
  bool Shown(const std::string& name) {
    engine::GameObject* o = Find(name, "PermissionCanvas");
    return o && o->activeInHierarchy();
  }

  std::string previousCountry;
  float previousDpi = 160;
};

// UseRows is not called here: the rows come from the settings that are in force when the game
// starts.
TEST_F(PermissionNoticeTest, DefaultSettingsListInternetAndNetworkStateAsRequired) {
  const float contentsBefore = 64 + 24 + 64 + 52;  // the template's headers
  ShowNotice();
  ASSERT_NE(Find("PermissionCanvas"), nullptr);
  EXPECT_EQ(RowsOf("requiredList"),
            (std::vector<std::string>{"lumopermission_internet", "lumopermission_network_state"}));
  EXPECT_TRUE(RowsOf("optionalList").empty());
  // A list is 30 high plus 221 for each row, so two rows give 472 and the empty optional list
  // keeps its 30.
  EXPECT_FLOAT_EQ(HeightOf("requiredList"), 30 + 2 * 221);
  EXPECT_FLOAT_EQ(HeightOf("optionalList"), 30);
  // The contents grow by both lists, 472 + 30 = 502, on top of the 204 the headers take. If they
  // did not, the scrolled area would not match what is in it.
  EXPECT_FLOAT_EQ(HeightOf("contents") - contentsBefore, 502);
  for (const char* header : {"Optional_title", "Optional_desc", "Optional_offset"})
    EXPECT_FALSE(Shown(header)) << header;
  EXPECT_TRUE(Shown("noticeImage"));
  EXPECT_FALSE(Shown("noticeText"));
  // Every row has its picture, in the device's language.
  for (const char* row : {"lumopermission_internet", "lumopermission_network_state"}) {
    auto* image = Find(row, "PermissionCanvas")->GetComponent<engine::Image>();
    ASSERT_TRUE(image->sprite) << row;
  }
  // The missing first letter lets the search match both "Permission" and "permission".
  for (const auto& line : ProblemsLogged())
    EXPECT_EQ(line.text.find("ermission"), std::string::npos) << line.text;
}

TEST_F(PermissionNoticeTest, RowsAndHeightsFollowTheMasks) {
  struct Case {
    int require, optional;
    std::vector<std::string> requiredRows, optionalRows;
  };
  // 31 is 1 + 2 + 4 + 8 + 16, every row; 4 is the camera alone; 24 is record and write. The last
  // case leaves the required list empty while the optional one has a row.
  const std::vector<Case> cases = {
      {31,
       0,
       {"lumopermission_internet", "lumopermission_network_state", "lumopermission_camera",
        "lumopermission_record", "lumopermission_write_external"},
       {}},
      {4,
       24,
       {"lumopermission_camera"},
       {"lumopermission_record", "lumopermission_write_external"}},
      {0, 1, {}, {"lumopermission_internet"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.require) + "/" + std::to_string(c.optional));
    UseRows(c.require, c.optional);
    ShowNotice();
    ASSERT_NE(Find("PermissionCanvas"), nullptr);
    EXPECT_EQ(RowsOf("requiredList"), c.requiredRows);
    EXPECT_EQ(RowsOf("optionalList"), c.optionalRows);
    EXPECT_FLOAT_EQ(HeightOf("requiredList"), 30 + 221 * static_cast<float>(c.requiredRows.size()));
    EXPECT_FLOAT_EQ(HeightOf("optionalList"), 30 + 221 * static_cast<float>(c.optionalRows.size()));
    EXPECT_EQ(Shown("Optional_title"), c.optional != 0);
    // The rows stack downwards inside their list, 221 apart.
    const auto rows = RowsOf("requiredList");
    // Starting at 1 skips lists with fewer than two rows. Positions grow upwards, so the upper row
    // minus the lower one gives +221. The "requiredList/" prefix keeps the search inside that
    // list.
    for (std::size_t i = 1; i < rows.size(); ++i) {
      const auto* upper = Find("requiredList/" + rows[i - 1], "PermissionCanvas");
      const auto* lower = Find("requiredList/" + rows[i], "PermissionCanvas");
      EXPECT_FLOAT_EQ(upper->GetComponent<engine::RectTransform>()->anchoredPosition().y -
                          lower->GetComponent<engine::RectTransform>()->anchoredPosition().y,
                      221);
    }
    // Confirming stores the answer and leaves for MainScene. Unless the key is deleted and the
    // host scene loaded again, the next case's notice would confirm itself at once and have no
    // rows to check.
    Find("PermissionCanvas")->GetComponent<LumoPermissionNotice>()->OnClickConfirm();
    Step();
    engine::Prefs::DeleteKey("permissionNotice");
    LoadScene(kHostScene);
    Step();
  }
}

TEST_F(PermissionNoticeTest, GameTimeStandsStillUntilConfirmed) {
  ShowNotice();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
  const double before = engine::Time::time();
  // Two seconds of steps pass with the scale at 0, and the clock must not move at all, hence the
  // exact comparison.
  StepSeconds(2);
  EXPECT_DOUBLE_EQ(engine::Time::time(), before);
  EXPECT_FALSE(engine::Prefs::HasKey("permissionNotice"));

  // Counted just before the tap, so loads + 1 means that confirming loads one scene and not the
  // same one twice.
  const auto loads = engine::SceneManager::loadCount();
  TapObject("button", "PermissionCanvas");
  Step();
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
  EXPECT_EQ(engine::Prefs::GetInt("permissionNotice"), 1);
  EXPECT_EQ(engine::SceneManager::loadCount(), loads + 1);
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "MainScene");
  EXPECT_EQ(Find("PermissionCanvas"), nullptr);
  // Stored for good: the store's file holds it after a restart.
  Restart();
  EXPECT_EQ(engine::Prefs::GetInt("permissionNotice"), 1);
}

TEST_F(PermissionNoticeTest, DragThresholdIsHalfACentimetreWhileShown) {
  struct Case {
    float dpi, threshold;
  };
  // Half a centimetre is dpi / 2.54 / 2 pixels with the fraction dropped: 160 gives 31.49 and so
  // 31, 320 gives 62.99 and so 62, 441 gives 86.8 and so 86, 96 gives 18.9 and so 18. Rounding to
  // the nearest would fail the last three.
  for (const Case c : {Case{160, 31}, Case{320, 62}, Case{441, 86}, Case{96, 18}}) {
    SCOPED_TRACE(c.dpi);
    engine::Screen::SetDpi(c.dpi);
    // The event system outlives the notice, so the threshold found here has to be back once the
    // notice closes, or later screens would keep the altered one. From the second round on the
    // notice opens over MainScene, where the tap led.
    const float before = engine::EventSystem::Current()->dragThreshold;
    ShowNotice();
    EXPECT_FLOAT_EQ(engine::EventSystem::Current()->dragThreshold, c.threshold);
    TapObject("button", "PermissionCanvas");
    Step();
    EXPECT_FLOAT_EQ(engine::EventSystem::Current()->dragThreshold, before);
    // With the key left in place the next notice would confirm at once and the new dpi would go
    // untested.
    engine::Prefs::DeleteKey("permissionNotice");
  }
}

TEST_F(PermissionNoticeTest, LeavingTheNoticeUnconfirmedLetsTimeRunAndAsksAgainNextStart) {
  ShowNotice();
  ASSERT_FLOAT_EQ(engine::Time::timeScale(), 0);
  // No confirm handler runs on this path. The time scale is global, so the notice's removal itself
  // has to set it back to 1, or the menu would stand still.
  LoadScene("MainScene");  // as the back key does from any scene
  Step();
  EXPECT_EQ(Find("PermissionCanvas"), nullptr);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
  EXPECT_FALSE(engine::Prefs::HasKey("permissionNotice"));
  LoadScene(kHostScene);
  Step();
  ShowNotice();
  EXPECT_NE(Find("PermissionCanvas"), nullptr);
}

TEST_F(PermissionNoticeTest, ANoticeMadeAfterConfirmingConfirmsAtOnce) {
  engine::Prefs::SetInt("permissionNotice", 1);
  // The stored answer skips the display but not the move to the menu: there is still exactly one
  // load, as after a tap.
  const auto loads = engine::SceneManager::loadCount();
  ShowNotice();
  EXPECT_EQ(Find("PermissionCanvas"), nullptr);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
  EXPECT_EQ(engine::SceneManager::loadCount(), loads + 1);
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "MainScene");
}

TEST_F(PermissionNoticeTest, NothingToListGoesStraightToTheMenu) {
  UseRows(0, 0);
  ShowNotice();
  EXPECT_EQ(Find("PermissionCanvas"), nullptr);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "MainScene");
  // Nothing was shown, so no answer is stored, and a later start with rows to list will still ask.
  EXPECT_FALSE(engine::Prefs::HasKey("permissionNotice"));
}

TEST_F(PermissionNoticeTest, OnlyAKoreanCountryShowsTheNotice) {
  // The code has to be exactly "KR": the three-letter "KOR" and an empty code count as other
  // countries.
  for (const char* country : {"US", "", "KOR", "BR", "JP"}) {
    SCOPED_TRACE(country);
    engine::Platform::SetCountryCode(country);
    // The round before ended in MainScene. Without returning to the host scene, the check of the
    // active scene would pass even if nothing had happened.
    LoadScene(kHostScene);
    Step();
    ShowNotice();
    EXPECT_EQ(Find("PermissionCanvas"), nullptr);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "MainScene");
    EXPECT_FALSE(engine::Prefs::HasKey("permissionNotice"));
  }
}

// The notice names its row pictures with backslashes, which puts the language folder at
// the top; ours sit in a language folder beside the file. Either place is found.
TEST(PermissionRowPictureTest, FoundWithTheLanguageFolderAtTheTopOrBesideTheFile) {
  testing_support::TempFolder assets;
  // No game is started here, so the test itself has to put back the root, the cache and the
  // language it changes.
  const std::filesystem::path previousRoot = engine::Resources::root();
  const std::filesystem::path picture =
      previousRoot / "PermissionNotice/Images/res-ko/lumopermission_camera.png";
  ASSERT_TRUE(std::filesystem::exists(picture));
  // Copies a real picture, so that a name that is found also loads as an image.
  auto put = [&](const std::string& path) {
    std::filesystem::create_directories((assets.path() / path).parent_path());
    std::filesystem::copy_file(picture, assets.path() / path);
  };
  put("res-ko/PermissionNotice/Images/at_top.png");
  put("res-en/PermissionNotice/Images/english_at_top.png");
  put("PermissionNotice/Images/res-ko/beside.png");
  put("PermissionNotice/Images/res-en/english_beside.png");
  put("PermissionNotice/Images/plain.png");
  engine::Resources::SetRoot(assets.path());
  // Results cached under the former root could answer for the new one, so the cache is cleared at
  // both changes of root.
  engine::Resources::ClearCache();
  engine::Platform::SetSystemLanguage(engine::SystemLanguage::Korean);
  struct Case {
    const char* name;
    bool found;
  };
  // The device is Korean, so the two English names are found through the fallback to English. A
  // name that is nowhere gives null.
  for (const Case& c : {Case{"at_top", true}, Case{"english_at_top", true}, Case{"beside", true},
                        Case{"english_beside", true}, Case{"plain", true}, Case{"nowhere", false}})
    EXPECT_EQ(LumoPermissionNotice::RowPicture(c.name) != nullptr, c.found) << c.name;
  engine::Resources::SetRoot(previousRoot);
  engine::Resources::ClearCache();
  engine::Platform::SetSystemLanguage(engine::SystemLanguage::English);
}

}  // namespace
