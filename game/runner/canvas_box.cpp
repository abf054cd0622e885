/*
 * Loads the popup's title picture in the content language as it starts, and on close hands the
 * ending of the run to GameSceneController before hiding itself.
 */
#include "game/runner/canvas_box.hpp"

#include "engine/core/log.hpp"
#include "game/runner/game_scene_controller.hpp"
#include "game/services/platform/language.hpp"

using Lumora::Util::LumoLanguageManager;
using Lumora::Util::LumoResourceLoader;

void CanvasBox::Start() {
  engine::Image* title = titleImg.get();
  if (!title) return;
  if (auto picture = LumoResourceLoader::Load<engine::Sprite>(
          kTitlePath, LumoLanguageManager::ContentsLanguage()))
    title->SetSprite(picture);
  else
    engine::Log::Error(std::string("CanvasBox: no title picture at ") + kTitlePath);
}

void CanvasBox::CloseBtn() {
  // Without a live controller the popup still closes.
  if (GameSceneController* controller = GameSceneController::Instance()) controller->GiveUpBoxes();
  gameObject().SetActive(false);
}
