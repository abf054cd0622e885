// The first start: the intro plays, then the terms agreement waits on the light-blue
// background until a child (or parent) has checked all three boxes and pressed confirm;
// the next start goes from the intro straight to the title. A document's link leaves the
// game only for a grown-up who passed the parental gate.
#include <algorithm>

#include "engine/platform/platform.hpp"
#include "engine/prefs/prefs.hpp"
#include "engine/render/camera.hpp"
#include "game/services/app/lumo_setting_app_infomation.hpp"
#include "game/settings/parental_gate.hpp"
#include "tests/scenario/launch/launch_fixture.hpp"

namespace launch_test {
namespace {

constexpr const char* kMover = "Sound/Common/mover";

class AgreementTest : public LaunchTest {
 protected:
  // Launches and runs until the agreement shows; true when the intro video played first.
  bool LaunchUntilAgreement() {
    Launch();
    bool videoPlayed = false;
    const bool shown = RunUntil([&] {
      auto* intro = Intro();
      if (intro && intro->videoPlayer && intro->videoPlayer->isPlaying()) videoPlayed = true;
      return PopupShown() || InTitle();
    });
    EXPECT_TRUE(shown) << "neither the agreement nor the title came";
    EXPECT_TRUE(PopupShown()) << "the agreement was not shown";
    return videoPlayed;
  }
  long MoverClips() {
    const auto clips = ClipsSince(0);
    return std::count(clips.begin(), clips.end(), std::string(kMover));
  }
};

TEST_F(AgreementTest, FirstStartAsksAfterTheIntroAndOnlyAllThreeBoxesLetTheChildConfirm) {
  ASSERT_TRUE(LaunchUntilAgreement()) << "the agreement came before the intro video played";
  EXPECT_EQ(engine::SceneManager::activeSceneName(), content::kLaunchScene);
  ASSERT_NE(engine::Camera::main(), nullptr);
  EXPECT_EQ(engine::Camera::main()->backgroundColor,
            Lumora::Util::IntroScript::kAfterVideoBackground);
  for (const char* row : {"privacy", "terms", "terms_app"}) {
    ASSERT_NE(Box(row), nullptr) << row;
    EXPECT_FALSE(Box(row)->isOn()) << row << " starts checked";
  }
  ASSERT_NE(Confirm(), nullptr);
  EXPECT_FALSE(Confirm()->interactable());

  struct Tap {
    const char* row;  // nullptr: the confirm button
    int checked;      // boxes checked after the tap
    bool confirmUsable;
  };
  const Tap taps[] = {
      {"privacy", 1, false},  {"terms", 2, false}, {nullptr, 2, false},  // too early
      {"terms_app", 3, true}, {"terms", 2, false}, {"terms", 3, true},
  };
  for (const Tap& tap : taps) {
    SCOPED_TRACE(tap.row ? tap.row : "ok_btn");
    const long moversBefore = MoverClips();
    if (tap.row)
      TapBox(tap.row);
    else
      TapObject("root/ok_btn", "PolicyCanvas");
    ASSERT_TRUE(PopupShown()) << "the popup went away";
    EXPECT_EQ(PolicyPopup::Instacne()->nCheckCount, tap.checked);
    EXPECT_EQ(Confirm()->interactable(), tap.confirmUsable);
    if (tap.row) {
      EXPECT_EQ(MoverClips(), moversBefore + 1);
      const auto volumes = VolumesPlaying(kMover);
      ASSERT_FALSE(volumes.empty());
      EXPECT_FLOAT_EQ(volumes.back(), PolicyPopup::kClickVolume);
    } else {
      EXPECT_EQ(MoverClips(), moversBefore) << "a button that cannot be pressed clicked";
    }
  }
  EXPECT_FALSE(engine::Prefs::HasKey(PolicyPopup::kAgreedKey));

  // Nothing but the confirmation moves on.
  StepSeconds(3);
  EXPECT_TRUE(PopupShown());
  EXPECT_EQ(engine::SceneManager::activeSceneName(), content::kLaunchScene);
  EXPECT_TRUE(LaunchProblems().empty());

  const long moversBefore = MoverClips();
  TapObject("root/ok_btn", "PolicyCanvas");
  EXPECT_EQ(MoverClips(), moversBefore + 1);
  // The start-up's reminders take a frame or two; nothing is asked outside Korea.
  EXPECT_TRUE(RunUntil([] { return InTitle(); }, std::chrono::seconds(2)));
  EXPECT_EQ(engine::Prefs::GetInt(PolicyPopup::kAgreedKey), 1);
  EXPECT_EQ(Find("PolicyCanvas"), nullptr);

  // The next start: the intro, then the title, never the agreement.
  Restart();
  Launch();
  bool videoPlayed = false, asked = false;
  ASSERT_TRUE(RunUntil([&] {
    auto* intro = Intro();
    if (intro && intro->videoPlayer && intro->videoPlayer->isPlaying()) videoPlayed = true;
    asked = asked || Find("PolicyCanvas") != nullptr;
    return InTitle();
  }));
  EXPECT_TRUE(videoPlayed);
  EXPECT_FALSE(asked);
}

TEST_F(AgreementTest, EachReadMoreOpensItsOwnDocumentOnlyAfterTheParentalGate) {
  ASSERT_TRUE(LaunchUntilAgreement());
  const auto& settings = *Lumora::Util::EngineEditor::LumoSettingAppInfomation::Instance();
  const std::pair<const char*, std::string> links[] = {
      {"privacy", settings.privacyPolicyUrl},
      {"terms", settings.termsOfServiceUrl},
      {"terms_app", settings.appTermsUrl},
  };
  const auto gate = [this]() -> ParentalGate* {
    auto gates = game().world().FindComponents<ParentalGate>();
    return gates.empty() ? nullptr : gates.back();
  };
  const auto answer = [&](bool correctly) {
    // As a grown-up does: the keys rest a while after a wrong answer.
    for (int frame = 0; frame < 60 * 31 && gate()->resting(); ++frame) Step();
    std::vector<int> digits = gate()->question().digits();
    if (!correctly) digits.front() = (digits.front() + 1) % 10;
    for (int digit : digits) TapObject("key_" + std::to_string(digit), "gate_keypad");
    Step();
  };
  for (const auto& [row, url] : links) {
    SCOPED_TRACE(row);
    ASSERT_FALSE(url.empty());
    const std::size_t opened = engine::Platform::openedUrls().size();
    // A child's tap meets the gate; closing it or a wrong answer opens nothing.
    TapObject(RowPath(row, "link_btn"), "PolicyCanvas");
    ASSERT_NE(gate(), nullptr) << "the link left the game without the gate";
    TapObject("gate_close");
    Step();
    EXPECT_EQ(gate(), nullptr);
    TapObject(RowPath(row, "link_btn"), "PolicyCanvas");
    ASSERT_NE(gate(), nullptr);
    answer(false);
    EXPECT_EQ(engine::Platform::openedUrls().size(), opened);
    ASSERT_NE(gate(), nullptr) << "a wrong answer asks a new question";
    // A grown-up's answer opens the row's own document.
    answer(true);
    EXPECT_EQ(gate(), nullptr);
    ASSERT_EQ(engine::Platform::openedUrls().size(), opened + 1);
    EXPECT_EQ(engine::Platform::openedUrls().back(), url);
  }
  // Reading a document checks nothing and does not close the popup.
  EXPECT_EQ(PolicyPopup::Instacne()->nCheckCount, 0);
  EXPECT_TRUE(PopupShown());
  EXPECT_TRUE(LaunchProblems().empty());
}

}  // namespace
}  // namespace launch_test
