// "Level End": a cream board in the middle with the title, the stars earned, the accuracy
// and, short of three stars, what opens the next pizza; under it the buttons to play
// again, to choose a level and, but for the last level, to go on, centred for those
// shown. The result is said aloud; the home button sits in the top-left corner.
#include "content/scenes.hpp"
#include "content/slice/slice_builders.hpp"
#include "content/slice/slice_scenes.hpp"
#include "content/ui_builders.hpp"
#include "game/slice/level_end.hpp"
#include "game/slice/level_end_voice.hpp"

namespace content::slice {
namespace {

using engine::GameObject;

void BuildLevelEndScene() {
  engine::Camera* camera = MakeSliceCamera();
  MakeTablecloth(*camera);
  MakeSoundManager();
  GameObject* endObject = GameObject::Create("LevelEnd");
  auto* end = endObject->AddComponent<LevelEnd>();
  endObject->AddComponent<LevelEndVoice>();

  GameObject* canvas = MakeCanvas("Canvas");
  MakeWayHome(canvas, {80, -80});
  GameObject* board = MakeRect("board", canvas, {0.5f, 0.5f}, {0, 20}, {760, 560});
  AddImage(board, "Graphics/UI/Panel")->raycastTarget = false;
  end->title = MakeLabel("title", board, {0.5f, 1}, {0, -70}, {700, 90}, "", 70, kInk);
  GameObject* stars = MakeRect("stars", board, {0.5f, 1}, {0, -200}, {420, 150});
  end->stars = AddImage(stars, "");
  end->stars->raycastTarget = false;
  end->stars->preserveAspect = true;
  end->accuracy = MakeLabel("accuracy", board, {0.5f, 1}, {0, -315}, {700, 70}, "", 46, kInk);
  end->message = MakeLabel("message", board, {0.5f, 1}, {0, -362}, {700, 50}, "", 32,
                           {0.80f, 0.30f, 0.18f, 1});
  engine::Button* restart =
      MakePictureButton("restartBtn", board, {0.5f, 0}, {-170, 82}, {140, 140},
                        "Graphics/UI/Button Restart", Call(end, &LevelEnd::Restart));
  engine::Button* select =
      MakePictureButton("selectBtn", board, {0.5f, 0}, {0, 82}, {140, 140},
                        "Graphics/UI/Button Levels", Call(end, &LevelEnd::SelectLevel));
  end->next = MakePictureButton("next", board, {0.5f, 0}, {170, 82}, {140, 140},
                                "Graphics/UI/Button Next", Call(end, &LevelEnd::NextLevel));
  end->buttonRow = {&restart->gameObject(), &select->gameObject(), &end->next->gameObject()};
  end->buttonSpacing = 170;
}

}  // namespace

void RegisterLevelEndScene() { engine::SceneManager::Register("Level End", BuildLevelEndScene); }

}  // namespace content::slice
