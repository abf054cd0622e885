// The scene the program opens: the intro video as large as the screen allows (letterboxed
// where the screen's shape is not the video's, never stretched), then the terms
// agreement on the first start, then the reminders and (where still to be asked) the
// grown-ups' marketing question behind the parental gate, then the title. "--skip-intro" on the
// command line skips the video (a development convenience); a first start still asks for the
// agreement, and what follows it comes as without the option.
#include "content/scenes.hpp"
#include "content/ui_builders.hpp"
#include "engine/platform/launch_options.hpp"
#include "engine/ui/cover_layer.hpp"
#include "engine/ui/raw_image.hpp"
#include "engine/video/video_player.hpp"
#include "game/launch/intro_script.hpp"
#include "game/services/push/push_agree_dialog.hpp"
#include "game/settings/parental_gate.hpp"

namespace content {
namespace {

using engine::GameObject;

void BuildLaunchScene() {
  // White until the first picture of the video; the video itself ends on light blue.
  MakeCamera({1, 1, 1, 1});
  GameObject* canvas = MakeCanvas("Canvas");
  GameObject* intro = GameObject::Create("IntroScript");
  auto* player = intro->AddComponent<engine::VideoPlayer>();
  auto* script = intro->AddComponent<Lumora::Util::IntroScript>();
  script->nextSceneName = Lumora::Util::IntroScript::kTitleScene;
  script->skipIntro = engine::LaunchOptions::Active().HasExtra("--skip-intro");
  GameObject* picture = MakeFill("introVideo", canvas);
  picture->AddComponent<engine::RawImage>()->source = engine::Ref<engine::Component>(player);
  // Sized to the frames' own proportions once the first one is there.
  picture->AddComponent<engine::CoverLayer>()->fill = engine::CoverLayer::Fill::Letterbox;

  // Waits, inactive, for the agreement; its gate covers the whole launch screen.
  GameObject* consent = GameObject::Create("PushAgreeDialog");
  consent->SetActive(false);
  auto* dialog = consent->AddComponent<Lumora::Util::PushAgreeDialog>();
  dialog->askGrownUp = [over =
                            engine::Ref<GameObject>(canvas)](std::function<void(bool)> answered) {
    if (GameObject* screen = over.get()) {
      ParentalGate::Ask(*screen, std::move(answered));
      return;
    }
    answered(false);
  };
  script->consentStep = engine::Ref<GameObject>(consent);
}

}  // namespace

void RegisterLaunchScene() {
  RegisterPolicyCanvas();
  engine::SceneManager::Register(kLaunchScene, BuildLaunchScene);
}

}  // namespace content
