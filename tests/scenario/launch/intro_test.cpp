// The intro video: chosen by the screen's shape and the device's own language, skipped by
// the development setting (the terms agreement never is), and never a dead end: a missing
// or broken video goes on with an error line (to the agreement on a first start, else to
// the next scene), while a video that is only slow to prepare is waited for.
#include <chrono>
#include <cmath>
#include <iterator>
#include <thread>

#include "engine/audio/audio_system.hpp"
#include "engine/backend/ffmpeg/ffmpeg_video_decoder.hpp"
#include "engine/platform/platform.hpp"
#include "engine/prefs/prefs.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/screen_rect.hpp"
#include "engine/video/video_decoder.hpp"
#include "game/services/platform/language.hpp"
#include "tests/scenario/launch/launch_fixture.hpp"

namespace launch_test {
namespace {

using Lumora::Util::LumoLanguageManager;

class SkippedIntroTest : public LaunchTest {
 protected:
  // Options are set in the constructor because googletest builds the fixture before it calls SetUp
  // and the test body, so Launch() finds them already in place.
  SkippedIntroTest() { options.extra = {"--skip-intro"}; }
};

TEST_F(SkippedIntroTest, SkipsOnlyTheVideoAFirstStartStillAsksForTheAgreement) {
  Launch();
  Step();
  ASSERT_NE(Intro(), nullptr);
  EXPECT_EQ(Intro()->introClip, nullptr) << "the skipped video was opened";
  ASSERT_TRUE(PopupShown()) << "a first start went on without the terms agreement";
  EXPECT_EQ(engine::SceneManager::activeSceneName(), content::kLaunchScene);
  EXPECT_EQ(engine::Camera::main()->backgroundColor,
            Lumora::Util::IntroScript::kAfterVideoBackground);
  StepSeconds(2);
  EXPECT_FALSE(InTitle()) << "only the confirmation moves on";

  for (const char* row : {"privacy", "terms", "terms_app"}) TapBox(row);
  TapObject("root/ok_btn", "PolicyCanvas");
  // Then the start-up's reminders (and, in Korea, the grown-ups' question), then the title.
  EXPECT_TRUE(RunUntil([] { return InTitle(); }, std::chrono::seconds(2)));
  EXPECT_EQ(engine::Prefs::GetInt(PolicyPopup::kAgreedKey), 1);

  // Agreed once: the next start goes on to the title at once, still without video.
  Restart();
  Launch();
  EXPECT_TRUE(RunUntil([] { return InTitle(); }, std::chrono::seconds(2)));
  EXPECT_EQ(Find("PolicyCanvas"), nullptr);
}

struct Shape {
  int width;
  int height;
  const char* clip;
  bool landscape;
};

class IntroShapeTest : public LaunchTest, public ::testing::WithParamInterface<Shape> {
 protected:
  // googletest sets the parameter before it constructs the fixture, so GetParam() can be used this
  // early.
  IntroShapeTest() {
    options.screenWidth = GetParam().width;
    options.screenHeight = GetParam().height;
  }
};

TEST_P(IntroShapeTest, PlaysTheVideoMadeForTheScreenShape) {
  Launch();
  Step();
  auto* intro = Intro();
  ASSERT_NE(intro, nullptr);
  ASSERT_NE(intro->introClip, nullptr);
  EXPECT_EQ(intro->introClip->path, GetParam().clip);
  EXPECT_EQ(intro->isLandscape, GetParam().landscape);
  EXPECT_TRUE(RunUntil([&] { return intro->videoPlayer->isPlaying(); }));
  EXPECT_EQ(intro->videoPlayer->width(), GetParam().landscape ? 1560 : 720);
  // Drawn as large as the screen allows with the video's own proportions, never stretched.
  Step();
  const auto drawn = engine::ScreenRectOf(*Find("introVideo"));
  ASSERT_TRUE(drawn);
  const float w = static_cast<float>(GetParam().width), h = static_cast<float>(GetParam().height);
  const float video = static_cast<float>(intro->videoPlayer->width()) /
                      static_cast<float>(intro->videoPlayer->height());
  EXPECT_NEAR(drawn->width / drawn->height, video, 0.01f);
  EXPECT_GE(drawn->x, -0.5f);
  EXPECT_GE(drawn->y, -0.5f);
  EXPECT_LE(drawn->x + drawn->width, w + 0.5f);
  EXPECT_LE(drawn->y + drawn->height, h + 0.5f);
  EXPECT_TRUE(std::abs(drawn->width - w) < 1 || std::abs(drawn->height - h) < 1);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, IntroShapeTest,
    ::testing::Values(Shape{1560, 720, "Intro/Videos/Landscape/res-en/1560x720", true},
                      Shape{720, 1560, "Intro/Videos/Portrait/res-en/720x1560", false},
                      // Height equal to width counts as upright.
                      Shape{900, 900, "Intro/Videos/Portrait/res-en/720x1560", false},
                      // A 4:3 tablet and a 20:9 phone: bars where the shapes differ.
                      Shape{2048, 1536, "Intro/Videos/Landscape/res-en/1560x720", true},
                      Shape{2400, 1080, "Intro/Videos/Landscape/res-en/1560x720", true}));

TEST_F(LaunchTest, TheIntroIsHeardItsSoundTrackPlaysFromTheFirstPictureToTheLast) {
  using Lumora::Util::IntroScript;
  const auto jingle = engine::Resources::Load<engine::AudioClip>(IntroScript::kJingle);
  ASSERT_NE(jingle, nullptr);
  // Every intro video carries the jingle as its sound track.
  for (const char* video : {kLandscapeVideo, kPortraitVideo}) {
    SCOPED_TRACE(video);
    engine::ffmpeg::FfmpegVideoDecoder decoder;
    const engine::Done opened = decoder.Open(GameAssets() / video, {});
    ASSERT_TRUE(opened) << opened.error;
    EXPECT_NEAR(decoder.info().soundDuration, jingle->length, 0.05);
  }

  Launch();
  Step();
  auto* intro = Intro();
  ASSERT_NE(intro, nullptr);
  ASSERT_TRUE(RunUntil([&] { return intro->videoPlayer->isPlaying(); }));
  EXPECT_EQ(VolumesPlaying(IntroScript::kJingle), std::vector<float>{1.0f})
      << "the jingle does not start with the video";
  Step();
  ASSERT_TRUE(intro->soundPlayer);
  EXPECT_NEAR(intro->soundPlayer->time(), intro->videoPlayer->time(), 0.1) << "out of step";
  // Heard through the mixer, at the grown-up's effects volume.
  bool mixed = false;
  for (const engine::Voice& voice : engine::AudioSystem::Current()->mixed())
    mixed = mixed || (voice.clip == jingle && voice.volume > 0.99f);
  EXPECT_TRUE(mixed);

  ASSERT_TRUE(RunUntil([&] { return !intro->videoPlayer->isPlaying(); }));
  StepSeconds(0.2);
  EXPECT_TRUE(VolumesPlaying(IntroScript::kJingle).empty()) << "the jingle outlasts the video";
  EXPECT_TRUE(LaunchProblems().empty());
}

// An installation whose intro folder the test lays out.
class OwnIntroTest : public LaunchTest {
 protected:
  // The assets copy is built in the initializer list, so its root exists when the body hands it to
  // the options.
  OwnIntroTest() : assets(data.path()) { options.assetsDir = assets.root(); }
  AssetsWithOwnIntro assets;
};

TEST_F(OwnIntroTest, TheDeviceLanguageChoosesTheVideoWithEnglishThenThePlainFileAsFallback) {
  struct Case {
    std::vector<std::string> files;  // under Intro/Videos/Landscape/
    LanguageId device;
    LanguageId content;
    const char* clip;
  };
  // Device and content language differ in the first two cases, so a mix-up would show. A Spanish
  // device finds no res-es folder and gets English, although the content language is Korean and a
  // Korean video is there.
  const Case cases[] = {
      {{"res-ko/1560x720.mp4", "res-en/1560x720.mp4"},
       LanguageId::Korean,
       LanguageId::English,
       "Intro/Videos/Landscape/res-ko/1560x720"},
      // The game's content language does not choose the video.
      {{"res-ko/1560x720.mp4", "res-en/1560x720.mp4"},
       LanguageId::Spanish,
       LanguageId::Korean,
       "Intro/Videos/Landscape/res-en/1560x720"},
      {{"1560x720.mp4"}, LanguageId::Korean, LanguageId::Korean, "Intro/Videos/Landscape/1560x720"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clip);
    // Each case starts from an empty folder; files left by an earlier one would win over the plain
    // file that the last case expects.
    std::filesystem::remove_all(assets.root() / "Intro");
    for (const auto& file : c.files)
      assets.CopyVideo(kLandscapeVideo, "Intro/Videos/Landscape/" + file);
    // A clip cached by an earlier case could otherwise be returned after its file is gone.
    engine::Resources::ClearCache();
    engine::Platform::SetSystemLanguage(c.device);
    LumoLanguageManager::SetContentsLanguage(c.content);
    Launch();
    Step();
    ASSERT_NE(Intro(), nullptr);
    ASSERT_NE(Intro()->introClip, nullptr);
    EXPECT_EQ(Intro()->introClip->path, c.clip);
  }
}

// Without a video that plays, a first start still asks for the agreement before the
// title; a later start goes straight on.
TEST_F(OwnIntroTest, AMissingOrBrokenVideoGoesOnWithAnErrorLineButNeverPastTheAgreement) {
  struct Case {
    const char* name;
    std::string bytes;  // empty name of a file: no file at all
    // Tells a missing file from one of zero length; "missing" and "empty" both have empty bytes.
    bool present;
    const char* line;
  };
  std::string noise(64 * 1024, '\0');
  // Fixed noise, the same on each run: the bytes go 0, 138, 25 and so on, stay below 251 and
  // repeat after 251 places.
  for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 7919) % 251);
  const std::string whole = [] {
    std::ifstream in(GameAssets() / kLandscapeVideo, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }();
  // Catches a source video that could not be read, which would give an empty string, and ensures
  // that both shortened cases really cut something off.
  ASSERT_GT(whole.size(), 10000u);
  // The missing case names the plain file, the last place searched; the others name the English
  // file that was found but would not play. In "cut short" the multiplication comes first, since 3
  // / 5 alone is 0 in integers.
  const Case cases[] = {
      {"missing", "", false,
       "인트로 파일 경로가 존재하지 않습니다. : Intro/Videos/Landscape/1560x720"},
      {"noise", noise, true,
       "인트로 영상을 재생할 수 없습니다. : Intro/Videos/Landscape/res-en/1560x720"},
      {"header only", whole.substr(0, 1000), true,
       "인트로 영상을 재생할 수 없습니다. : Intro/Videos/Landscape/res-en/1560x720"},
      // An interrupted copy.
      {"cut short", whole.substr(0, whole.size() * 3 / 5), true,
       "인트로 영상을 재생할 수 없습니다. : Intro/Videos/Landscape/res-en/1560x720"},
      {"empty", "", true,
       "인트로 영상을 재생할 수 없습니다. : Intro/Videos/Landscape/res-en/1560x720"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(assets.root() / "Intro");
    std::filesystem::create_directories(assets.root() / "Intro");
    if (c.present) assets.WriteVideo(kLandscapeVideo, c.bytes);
    engine::Resources::ClearCache();
    // Four cases expect the same text, so only lines logged from here on may count for this one.
    const std::size_t logged = engine::Log::Count();
    // The previous case ended with the agreement stored; without this the popup would not come
    // again.
    engine::Prefs::DeleteKey("policy_agree");
    Launch();
    EXPECT_TRUE(RunUntil([&] { return Find("PolicyCanvas") != nullptr; }, std::chrono::seconds(5)))
        << "the intro waits for a video that will never play";
    bool errorLine = false;
    for (const auto& line : engine::Log::Since(logged))
      if (line.level == engine::LogLevel::Error && line.text.starts_with(c.line)) errorLine = true;
    EXPECT_TRUE(errorLine) << "no error line starting " << c.line;
    Step(30);
    EXPECT_FALSE(InTitle()) << "only the confirmation moves on";

    // Stands in for pressing confirm, so the second launch meets the same bad video as a later
    // start.
    engine::Prefs::SetInt("policy_agree", 1);
    Launch();
    EXPECT_TRUE(RunUntil([] { return InTitle(); }, std::chrono::seconds(5)));
    EXPECT_EQ(Find("PolicyCanvas"), nullptr);
  }
}

// Opens the real video only after a pause, as a slow device's storage would.
class SlowOpeningDecoder final : public engine::VideoDecoder {
 public:
  // Waits up to 150 x 10 ms, at least 1.5 seconds, before the real open. The stop token is checked
  // between the short sleeps, so a cancelled open leaves the loop after about one of them instead
  // of holding up whoever waits for it.
  engine::Done Open(const std::filesystem::path& file, std::stop_token stop) override {
    for (int i = 0; i < 150 && !stop.stop_requested(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return real_.Open(file, stop);
  }
  [[nodiscard]] const engine::VideoInfo& info() const override { return real_.info(); }
  engine::Outcome<engine::DecodeResult> Next(engine::VideoFrame& frame) override {
    return real_.Next(frame);
  }
  engine::Done Rewind() override { return real_.Rewind(); }

 private:
  engine::ffmpeg::FfmpegVideoDecoder real_;
};

class SlowVideoTest : public LaunchTest {
 protected:
  void SetUp() override {
    LaunchTest::SetUp();
    // The factory is shared by the whole process, so it is set before the test launches the game
    // and has to be put back in TearDown.
    engine::VideoDecoders::SetFactory([] { return std::make_unique<SlowOpeningDecoder>(); });
  }
  void TearDown() override {
    // Without this, tests that run later in the same process would also get the slow decoder.
    engine::ffmpeg::InstallVideoDecoder();
    LaunchTest::TearDown();
  }
};

TEST_F(SlowVideoTest, AVideoSlowToPrepareIsWaitedForAndThenPlayed) {
  Launch();
  // The limit of 1000 ms lies inside the decoder's pause of 1.5 seconds, so the checks below see a
  // video that is still opening.
  EXPECT_FALSE(RunUntil([] { return InTitle(); }, std::chrono::milliseconds(1000)));
  ASSERT_NE(Intro(), nullptr);
  EXPECT_FALSE(Intro()->videoPlayer->isPrepared());
  // Not prepared and not failed together mean "still waiting"; a failure here would take the error
  // path instead.
  EXPECT_FALSE(Intro()->videoPlayer->failed());
  bool played = false;
  EXPECT_TRUE(RunUntil([&] {
    // Remembers that playback was seen at some step, since the video may no longer be playing when
    // the popup ends the wait.
    played = played || Intro()->videoPlayer->isPlaying();
    return PopupShown();
  }));
  EXPECT_TRUE(played);
  EXPECT_TRUE(LaunchProblems().empty());
}

}  // namespace
}  // namespace launch_test
