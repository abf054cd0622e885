// The parents' corner as a grown-up uses it: behind the gate, the three volumes heard at
// once by every player of their kind and kept across a restart, the reminders and (on a
// Korean phone) the marketing consent switched, and deleting the child's data, which keeps
// the grown-ups' answers and nothing else (album, progress, analytics log, unsent events,
// event popup history, waiting reminders, install id), also when a kill interrupts it at
// any step.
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
#include "game/services/consent/lumo_native_popup_controller.hpp"
#include "game/services/eventpopup/lumo_event_popup_history_file_manager.hpp"
#include "game/services/platform/term_text.hpp"
#include "game/services/push/push_agree_dialog.hpp"
#include "game/services/push/push_notification_manager.hpp"
#include "game/services/telemetry/failed_event_store.hpp"
#include "game/services/telemetry/install_id.hpp"
#include "game/services/telemetry/json_lines_analytics_client.hpp"
#include "game/services/telemetry/lumo_log_sender.hpp"
#include "game/sound/caption_bar.hpp"
#include "game/sound/lumo_sound_manager.hpp"
#include "game/sound/voice_clip.hpp"
#include "tests/scenario/parents/parents_fixture.hpp"

namespace {

namespace fs = std::filesystem;
using Lumora::Util::LumoSoundManager;
using Lumora::Util::PushAgreeDialog;
using Lumora::Util::PushNotificationManager;
using Lumora::Util::SoundKind;

std::size_t RemindersWaiting() {
  return PushNotificationManager().Implementation->ScheduledNotifications().size();
}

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
  // The music is also lowered while the voice line is heard.
  EXPECT_NEAR(VolumeOfPlaying(music),
              sound->VolumeOf(SoundKind::Music) * sound->musicDucking().gain(), 1e-4);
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

class CornerSwitchesTest : public testing_support::ParentsTest {
 protected:
  CornerSwitchesTest() { options.extra = {"--device", "ko_phone"}; }
  bool IsOn(const std::string& name) {
    auto* toggle = Find(name) ? Find(name)->GetComponent<engine::Toggle>() : nullptr;
    EXPECT_NE(toggle, nullptr) << name;
    return toggle && toggle->isOn();
  }
  // What a start does with the reminders: the start-up's consent step, run to its end.
  void RunStartUpReminders() {
    engine::GameObject::Create("startUp")->AddComponent<PushAgreeDialog>();
    Step(3);
  }
};

TEST_F(CornerSwitchesTest, RemindersOffCancelsTheFourAndNoStartSchedulesThemUntilOnAgain) {
  engine::Prefs::SetInt(PushAgreeDialog::PushAgreeKey, 1);
  RunStartUpReminders();
  ASSERT_EQ(RemindersWaiting(), 4u);
  OpenCornerIn(LanguageId::Korean);
  EXPECT_TRUE(IsOn("remindersToggle")) << "reminders are on until a grown-up says otherwise";
  EXPECT_EQ(TextOf("reminders_label"), "알림");

  TapObject("remindersToggle");
  Step();
  EXPECT_FALSE(IsOn("remindersToggle"));
  EXPECT_EQ(RemindersWaiting(), 0u);
  EXPECT_EQ(engine::Prefs::GetInt(PushNotificationManager::kRemindersKey, -1), 0);

  // Kept across a restart: the next start schedules none, and the corner shows it off.
  Restart();
  RunStartUpReminders();
  EXPECT_EQ(RemindersWaiting(), 0u);
  EXPECT_TRUE(Logged("[Push] reminders are switched off; none is scheduled"));
  OpenCornerIn(LanguageId::Korean);
  EXPECT_FALSE(IsOn("remindersToggle"));

  TapObject("remindersToggle");
  Step();
  EXPECT_EQ(RemindersWaiting(), 4u) << "switched on, the four are scheduled from now";
  RunStartUpReminders();
  EXPECT_EQ(RemindersWaiting(), 4u) << "replaced at a start, not added to";
}

TEST_F(CornerSwitchesTest, TheMarketingSwitchStoresTheAnswerWithItsDatedToast) {
  OpenCornerIn(LanguageId::Korean);
  ASSERT_TRUE(Find("marketingRow")->activeInHierarchy());
  EXPECT_FALSE(IsOn("marketingToggle")) << "never answered: no marketing";
  TapObject("marketingToggle");
  Step();
  EXPECT_TRUE(IsOn("marketingToggle"));
  EXPECT_EQ(engine::Prefs::GetInt(PushAgreeDialog::PushAgreeKey, -1), 1);
  const auto toasts = Lumora::Util::LumoNativePopupController::ToastsShown();
  ASSERT_EQ(toasts.size(), 1u);
  EXPECT_EQ(toasts[0].text, *engine::DateTime::Now().Format("yyyy.MM.dd") +
                                "\n의 광고성 정보 알림 수신을 동의하셨습니다.\n"
                                "(알림 수신은 설정 > 알림에서 변경 가능합니다.)");
  EXPECT_TRUE(toasts[0].isLong);
  // Withdrawn: kept as declined (its toast waits its turn behind the first).
  TapObject("marketingToggle");
  Step();
  EXPECT_FALSE(IsOn("marketingToggle"));
  EXPECT_EQ(engine::Prefs::GetInt(PushAgreeDialog::PushAgreeKey, -1), 0);
  // An answer given here is one the start-up never asks again.
  EXPECT_FALSE(PushAgreeDialog::IsQuestionDue());
}

class CornerSwitchesElsewhereTest : public CornerSwitchesTest {
 protected:
  CornerSwitchesElsewhereTest() { options.extra = {"--device", "pt_phone"}; }
};

TEST_F(CornerSwitchesElsewhereTest, OnlyTheRemindersAreOfferedWhereNoConsentIsAsked) {
  OpenCornerIn(LanguageId::Portuguese);
  EXPECT_FALSE(Find("marketingRow")->activeInHierarchy());
  EXPECT_TRUE(Find("remindersToggle")->activeInHierarchy());
  EXPECT_EQ(TextOf("reminders_label"), "Lembretes");
}

class ChildDataTest : public testing_support::ParentsTest {
 protected:
  static fs::path Folder() { return engine::Platform::dataFolder(); }
  fs::path Album() { return Folder() / ChildData::kAlbumFolder; }
  static fs::path AnalyticsLog() {
    return Lumora::Util::JsonLinesAnalyticsClient::EventFile(Folder());
  }
  static fs::path UnsentEvents() { return Lumora::Util::LumoLogSender::failedEventFilePath(); }
  static fs::path PopupHistory() {
    return Lumora::Util::EventPopup::LumoEventPopupHistoryFileManager::FilePath();
  }
  static std::string InstallIdNow() { return Lumora::Util::InstallId::LoadOrCreate(Folder()); }
  // The child's traces in the services, each written as the game writes it: an analytics
  // event, an event the endpoint did not take, an event popup's history, the four
  // reminders and the installation's id.
  void FillServiceData() {
    ASSERT_TRUE(Lumora::Util::LumoAnalyticsManager::WaitUntilStarted(std::chrono::seconds(10)));
    Lumora::Util::LumoAnalyticsManager::SendEventLog("child_played");
    auto& store = Lumora::Util::FailedEventStore::Instance();
    const auto batch = store.Begin(UnsentEvents(), {{"child_played", std::nullopt}});
    store.Failed(batch.id);
    namespace popups = Lumora::Util::EventPopup;
    (void)popups::LumoEventPopupHistoryFileManager::CreateSaveHistoryList(
        {{"spring_event", "20240305000000", 1}});
    ASSERT_TRUE(popups::LumoEventPopupHistoryFileManager::SaveEventHistoryFile());
    ASSERT_TRUE(PushNotificationManager().SettingBaseLocalNotification());
    idBefore = InstallIdNow();
    for (const fs::path& file : {AnalyticsLog(), UnsentEvents(), PopupHistory()})
      ASSERT_TRUE(fs::exists(file)) << file;
    ASSERT_EQ(RemindersWaiting(), 4u);
  }
  // None of the services' traces is left; in a run after the erase the analytics file may
  // be there again, but without the child's event.
  void ExpectNoServiceDataLeft() {
    std::ifstream log(AnalyticsLog());
    const std::string logged((std::istreambuf_iterator<char>(log)), {});
    EXPECT_EQ(logged.find("child_played"), std::string::npos) << "the analytics log outlived it";
    EXPECT_FALSE(fs::exists(UnsentEvents())) << "the unsent events outlived the erase";
    EXPECT_EQ(Lumora::Util::FailedEventStore::Instance().Count(), 0u);
    EXPECT_FALSE(fs::exists(PopupHistory())) << "the event popup history outlived the erase";
    EXPECT_TRUE(
        Lumora::Util::EventPopup::LumoEventPopupHistoryFileManager::diSaveHistory().empty());
    EXPECT_EQ(RemindersWaiting(), 0u) << "a reminder outlived the erase";
    const std::string id = InstallIdNow();
    EXPECT_TRUE(Lumora::Util::InstallId::IsWellFormed(id));
    EXPECT_NE(id, idBefore) << "the install id outlived the erase";
  }
  void FillChildData() {
    fs::create_directories(Album());
    std::ofstream(Album() / "pizza-1.png") << "picture";
    std::ofstream(Album() / "pizza-2.png") << "picture";
    engine::Prefs::SetInt("policy_agree", 1);
    engine::Prefs::SetInt(PushAgreeDialog::PushAgreeKey, 0);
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
  // The grown-ups' answers are kept and none of the child's data is left; what a run stores
  // afresh afterwards (the first-launch facts) is a new player's.
  static void ExpectOnlyTheAgreementLeft() {
    EXPECT_EQ(engine::Prefs::GetInt("policy_agree"), 1);
    EXPECT_EQ(engine::Prefs::GetInt(PushAgreeDialog::PushAgreeKey, -1), 0)
        << "a grown-up's marketing answer is asked again";
    for (const char* key : {"TutorialStateMix", "MaxScore", "musicVolume", "playLimitMinutes",
                            "captions", "contentsLanguage"})
      EXPECT_FALSE(engine::Prefs::HasKey(key)) << key << " outlived the erase";
    EXPECT_LT(PlayLimit::PlayedSecondsToday(), 5.0) << "today's play time outlived the erase";
  }

  std::string idBefore;
};

TEST_F(ChildDataTest, DeletingLeavesTheAgreementAndNothingElseOnlyAfterTheGate) {
  FillChildData();
  OpenCornerIn(LanguageId::Korean);
  FillServiceData();
  const auto before = Stored();
  // What goes is said before the gate is asked.
  EXPECT_EQ(TextOf("deleteWhat"), TermText::Get("parents_delete_what", LanguageId::Korean));

  TapObject("deleteBtn");
  Step();
  TapObject("gate_close");
  Step();
  EXPECT_EQ(Stored().size(), before.size()) << "a failed gate deleted something";
  EXPECT_TRUE(fs::exists(Album() / "pizza-1.png"));
  EXPECT_TRUE(fs::exists(UnsentEvents()));
  EXPECT_EQ(RemindersWaiting(), 4u);

  TapObject("deleteBtn");
  Step();
  PassGate();
  ExpectOnlyTheAgreementLeft();
  ExpectNoServiceDataLeft();
  EXPECT_FALSE(fs::exists(AnalyticsLog())) << "the analytics log outlived the erase";
  EXPECT_FALSE(fs::exists(Album()));
  EXPECT_FALSE(fs::exists(engine::Platform::dataFolder() / "album.erasing"));
  EXPECT_FALSE(fs::exists(engine::Platform::dataFolder() / ChildData::kJournal));
  EXPECT_EQ(TextOf("deleteStatus"), TermText::Get("parents_deleted", LanguageId::Korean));
  // What the corner shows reads as new: full volumes, no limit, no captions.
  EXPECT_EQ(LumoSoundManager::Instance()->VolumeOf(SoundKind::Music), 1.0f);
  EXPECT_FALSE(Lumora::Util::CaptionBar::Enabled());
  EXPECT_EQ(PlayLimit::LimitMinutes(), 0);
  EXPECT_TRUE(Find("select", "limitOff")->activeSelf());

  // The files on disk say the same after a restart.
  Restart();
  ExpectOnlyTheAgreementLeft();
  ExpectNoServiceDataLeft();
}

TEST_F(ChildDataTest, AStepThatFailsIsSaidAndFinishedAtTheNextStartTheRestDoneAtOnce) {
  FillChildData();
  OpenCornerIn(LanguageId::English);
  FillServiceData();
  // A folder where the unsent events' file is: it cannot be removed.
  Lumora::Util::FailedEventStore::Instance().WaitUntilWritten();
  fs::remove(UnsentEvents());
  fs::create_directories(UnsentEvents() / "blocked");
  TapObject("deleteBtn");
  Step();
  PassGate();
  EXPECT_EQ(TextOf("deleteStatus"), TermText::Get("parents_delete_later", LanguageId::English));
  EXPECT_TRUE(fs::exists(Folder() / ChildData::kJournal));
  // The steps after the failed one still ran.
  EXPECT_FALSE(fs::exists(Album()));
  EXPECT_FALSE(fs::exists(PopupHistory()));
  EXPECT_EQ(RemindersWaiting(), 0u);
  EXPECT_NE(InstallIdNow(), idBefore);

  fs::remove_all(UnsentEvents());
  Restart();
  ExpectOnlyTheAgreementLeft();
  ExpectNoServiceDataLeft();
  EXPECT_FALSE(fs::exists(Folder() / ChildData::kJournal));
}

TEST_F(ChildDataTest, AnEraseAKillInterruptedAtAnyStepIsFinishedAtTheNextStart) {
  const fs::path folder = engine::Platform::dataFolder();
  const auto steps = ChildData::EraseSteps();
  // What a kill as step k begins leaves: the journal naming it and the steps before it
  // done, the rest of the data still there.
  for (std::size_t k = 0; k < steps.size(); ++k) {
    SCOPED_TRACE(std::string("killed at ") + steps[k].name);
    FillChildData();
    FillServiceData();
    std::ofstream(folder / ChildData::kJournal) << "erase\n" << steps[k].name << "\n";
    for (std::size_t done = 0; done < k; ++done) ASSERT_TRUE(steps[done].run(folder));
    Restart();
    ExpectOnlyTheAgreementLeft();
    ExpectNoServiceDataLeft();
    EXPECT_FALSE(fs::exists(Album()));
    EXPECT_FALSE(fs::exists(folder / ChildData::kMovedAlbum));
    EXPECT_FALSE(fs::exists(folder / ChildData::kJournal));
    EXPECT_TRUE(Logged(std::string("ChildData: an erase of the child's data was interrupted at ") +
                       steps[k].name + "; finishing it"));
  }

  // Without a journal nothing is touched at start.
  FillChildData();
  Restart();
  EXPECT_TRUE(fs::exists(Album() / "pizza-2.png"));
  EXPECT_EQ(engine::Prefs::GetInt("MaxScore"), 420);
}

}  // namespace
