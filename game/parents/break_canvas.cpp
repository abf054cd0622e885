#include "game/parents/break_canvas.hpp"

#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/run_context.hpp"
#include "engine/core/time.hpp"
#include "engine/core/world.hpp"
#include "engine/resources/prefabs.hpp"
#include "game/parents/play_limit.hpp"
#include "game/services/platform/stopping_point.hpp"
#include "game/settings/parental_gate.hpp"
#include "game/sound/lumo_sound_manager.hpp"
#include "game/sound/voice_clip.hpp"

using engine::Log;
using Lumora::Util::LumoSoundManager;

namespace {

// The break shown in this run, while it is open.
struct BreakRunState {
  engine::Ref<BreakCanvas> current;
};

engine::Ref<BreakCanvas>& Current() { return engine::RunState<BreakRunState>().current; }

}  // namespace

BreakCanvas* BreakCanvas::Open() {
  // Keeps to one break at a time: a second call returns the open one, so the music and the time
  // scale are not taken over twice.
  if (BreakCanvas* open = Existing()) return open;
  engine::GameObject* root = engine::Prefabs::Instantiate(kPrefabPath);
  auto* canvas = root ? root->GetComponent<BreakCanvas>() : nullptr;
  if (!canvas) {
    Log::Error(std::string("BreakCanvas: the prefab ") + kPrefabPath + " cannot be shown");
    // A root without the component has no use here and is removed instead of being left in the
    // scene.
    if (root) engine::World::Require().Destroy(root);
    return nullptr;
  }
  // A scene load (the back key) must not end the break.
  engine::World::Require().MarkPersistent(root);
  return canvas;
}

BreakCanvas* BreakCanvas::Existing() { return Current().get(); }

void BreakCanvas::Awake() {
  Current() = this;
  choices_ = choices;
  if (engine::GameObject* shown = choices_.get()) shown->SetActive(false);
  timeScaleBefore_ = engine::Time::timeScale();
  engine::Time::SetTimeScale(0);
  // What the child was doing waits for the break's end, and no other voice talks over it.
  Lumora::Util::StoppingPoint::Hold();
  LumoSoundManager* sound = LumoSoundManager::Instance();
  sound->HoldVoices();
  music_ = sound->PlayBGMOverOthers(kMusicPath);
  Log::Info("BreakCanvas: the break begins");
}

void BreakCanvas::Start() {
  LumoSoundManager::Instance()->SayThroughHold(Lumora::Util::LoadVoice(kVoicePath));
}

void BreakCanvas::OnDestroy() {
  engine::Time::SetTimeScale(timeScaleBefore_ > 0 ? timeScaleBefore_ : 1);
  // At the end of the process the manager may be gone already; nothing then plays on.
  if (LumoSoundManager::soundObj()) {
    LumoSoundManager* sound = LumoSoundManager::Instance();
    sound->StopBGMOverOthers(music_.get());
    sound->ReleaseVoices();
  }
  Log::Info("BreakCanvas: the break ends");
  // Last: the activity that waited goes on with the game's time and voices back.
  Lumora::Util::StoppingPoint::Release();
}

void BreakCanvas::AskGrownUp() {
  engine::Ref<BreakCanvas> self = this;
  ParentalGate::Ask(gameObject(), [self](bool passed) {
    BreakCanvas* canvas = self.get();
    // A failed gate changes nothing and the break goes on; the Ref covers a canvas destroyed while
    // the question was open.
    if (!canvas || !passed) return;
    if (engine::GameObject* shown = canvas->choices_.get()) shown->SetActive(true);
  });
}

void BreakCanvas::PlayOnToday() {
  PlayLimit::FreeForToday();
  Close();
}

void BreakCanvas::ContinueWithLimit(int minutes) {
  PlayLimit::ContinueWithLimit(minutes);
  Close();
}

// Time and music are restored in OnDestroy rather than here, so destroying the canvas in another
// way restores them too.
void BreakCanvas::Close() { engine::World::Require().Destroy(&gameObject()); }
