/*
 * Joins the controls of a prefab to the settings they change. Awake takes hold of the controls,
 * fills them from the stored values and then attaches the listeners that pass a change on.
 * ShowSettings is the one way back from the stores to the controls, and it runs again after a
 * limit is chosen or the child's data is erased. Deleting goes from the parental gate through
 * ChildData::Erase to a reload of what the game holds in memory, and only then to the controls and
 * the status line.
 */
#include "game/parents/parent_corner.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/platform.hpp"
#include "engine/resources/prefabs.hpp"
#include "engine/ui/back_handler.hpp"
#include "game/parents/child_data.hpp"
#include "game/parents/play_limit.hpp"
#include "game/runner/gentle_runner.hpp"
#include "game/services/platform/term_text.hpp"
#include "game/services/push/push_agree_dialog.hpp"
#include "game/services/push/push_notification_manager.hpp"
#include "game/settings/parental_gate.hpp"
#include "game/sound/caption_bar.hpp"
#include "game/sound/lumo_sound_manager.hpp"

using engine::Log;
using Lumora::Util::LumoSoundManager;
using Lumora::Util::PushAgreeDialog;
using Lumora::Util::PushNotificationManager;
using Lumora::Util::SoundKind;

ParentCorner* ParentCorner::Open() {
  engine::GameObject* root = engine::Prefabs::Instantiate(kPrefabPath);
  auto* corner = root ? root->GetComponent<ParentCorner>() : nullptr;
  if (!corner) {
    Log::Error(std::string("ParentCorner: the prefab ") + kPrefabPath + " cannot be shown");
    // An instance without the component has nothing to close it, so it must not stay over the
    // scene.
    if (root) engine::World::Require().Destroy(root);
    return nullptr;
  }
  Log::Info("ParentCorner: opened");
  return corner;
}

void ParentCorner::Awake() {
  sliders_ = {musicSlider, soundSlider, voiceSlider};
  captions_ = captionsToggle;
  gentle_ = gentleToggle;
  reminders_ = remindersToggle;
  marketing_ = marketingToggle;
  if (marketingRow) marketingRow->SetActive(PushAgreeDialog::AsksConsentHere());
  for (std::size_t i = 0; i < marks_.size(); ++i) marks_[i] = limitMarks[i];
  deleteStatus_ = deleteStatus;
  ShowSettings();
  // The back key closes the corner, as its close button does.
  engine::Ref<ParentCorner> self = this;
  // The handler keeps a Ref and looks it up when the key is pressed, so a corner that is already
  // gone is skipped.
  gameObject().AddComponent<engine::BackHandler>()->onBack = [self] {
    if (ParentCorner* corner = self.get()) corner->Close();
  };

  // The order must match sliders_ as filled above and the same list in ShowSettings: index 0 is
  // music, 1 effects, 2 voice. A swap in one place would make a slider show one volume and set
  // another.
  const SoundKind kinds[] = {SoundKind::Music, SoundKind::Effect, SoundKind::Voice};
  for (std::size_t i = 0; i < sliders_.size(); ++i) {
    engine::Slider* slider = sliders_[i].get();
    if (!slider) {
      Log::Warning("ParentCorner: the " + std::string(SoundKindName(kinds[i])) +
                   " slider is missing");
      continue;
    }
    // The kind is copied into the listener because the array ends with Awake, long before the
    // slider moves.
    slider->onValueChanged.AddListener(
        [kind = kinds[i]](float value) { LumoSoundManager::Instance()->SetVolumeOf(kind, value); });
  }
  if (engine::Toggle* toggle = captions_.get())
    toggle->onValueChanged.AddListener([](bool on) { Lumora::Util::CaptionBar::SetEnabled(on); });
  if (engine::Toggle* toggle = gentle_.get())
    toggle->onValueChanged.AddListener([](bool on) { runner::GentleRunner::SetEnabled(on); });
  if (engine::Toggle* toggle = reminders_.get())
    toggle->onValueChanged.AddListener([](bool on) {
      PushNotificationManager manager;
      if (!manager.SwitchReminders(on))
        Log::Error("ParentCorner: the reminders could not all be switched " +
                   std::string(on ? "on" : "off"));
    });
  if (engine::Toggle* toggle = marketing_.get())
    toggle->onValueChanged.AddListener([](bool agreed) {
      // The answer is recorded first, then push is set up with that same answer.
      PushAgreeDialog::RecordAnswer(agreed);
      PushNotificationManager manager;
      manager.InitRemotePushNotification(agreed);
    });
}

// Setting the controls without notifying keeps the listeners quiet; otherwise a mere refresh would
// act as a grown-up's change, and the marketing toggle would record an answer nobody gave.
void ParentCorner::ShowSettings() {
  const LumoSoundManager* sound = LumoSoundManager::Instance();
  const SoundKind kinds[] = {SoundKind::Music, SoundKind::Effect, SoundKind::Voice};
  for (std::size_t i = 0; i < sliders_.size(); ++i)
    if (engine::Slider* slider = sliders_[i].get())
      slider->SetValueWithoutNotify(sound->VolumeOf(kinds[i]));
  if (engine::Toggle* toggle = captions_.get())
    toggle->SetIsOnWithoutNotify(Lumora::Util::CaptionBar::Enabled());
  if (engine::Toggle* toggle = gentle_.get())
    toggle->SetIsOnWithoutNotify(runner::GentleRunner::Enabled());
  if (engine::Toggle* toggle = reminders_.get())
    toggle->SetIsOnWithoutNotify(PushNotificationManager::RemindersEnabled());
  if (engine::Toggle* toggle = marketing_.get())
    toggle->SetIsOnWithoutNotify(PushAgreeDialog::IsAgreed());
  const int limit = PlayLimit::LimitMinutes();
  // A limit of 30 lights only index 2 of {0, 15, 30, 60}. An unknown stored value reads as 0, so
  // the mark for "off" lights then.
  for (std::size_t i = 0; i < marks_.size(); ++i)
    if (engine::GameObject* mark = marks_[i].get())
      mark->SetActive(PlayLimit::kChoices[i] == limit);
}

void ParentCorner::ChooseLimit(int minutes) {
  PlayLimit::SetLimitMinutes(minutes);
  // Reading the limit back makes the marks show what is stored, also when SetLimitMinutes refused
  // the value.
  ShowSettings();
}

void ParentCorner::AskToDeleteChildData() {
  engine::Ref<ParentCorner> self = this;
  ParentalGate::Ask(gameObject(), [self](bool passed) {
    // The corner may be closed before the gate answers; nothing is deleted then, even on a pass.
    ParentCorner* corner = self.get();
    if (!corner) return;
    if (passed)
      corner->DeleteChildData();
    else
      Log::Info("ParentCorner: nothing deleted, the parental gate was not passed");
  });
}

void ParentCorner::DeleteChildData() {
  const auto folder = engine::Platform::dataFolder();
  const engine::Done done = ChildData::Erase(folder);
  // The volumes, captions and limit now read as a new player's.
  LumoSoundManager::Instance()->ReloadVolumes();
  // Erasing the preferences does not reach the count PlayLimit holds in memory, which the next
  // loss of focus would write back. ShowSettings comes after both resets, so it reads the new
  // state.
  PlayLimit::Forget();
  ShowSettings();
  if (engine::Text* status = deleteStatus_.get()) {
    // A failure with the journal still there is finished at the next start, so the text says
    // "later"; without a journal there is nothing to resume, and the text says it failed.
    status->text = TermText::Get(done                              ? "parents_deleted"
                                 : ChildData::ErasePending(folder) ? "parents_delete_later"
                                                                   : "parents_delete_failed");
    status->gameObject().SetActive(true);
  }
}

void ParentCorner::Close() { engine::World::Require().Destroy(&gameObject()); }
