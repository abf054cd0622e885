/*
 * Drives a run as a set of coroutines gated by two flags: while gameStop or gameEnd is set, the
 * background strip stands still and hits are ignored. Awake starts the walk-in, DoGameGo opens
 * play, and the strip then feeds SetCurScore while hits arrive through DoObstacle. The third hit
 * leads to DoReplayCanvas, or to DoGameEnd once the second chance has been taken. A chosen box
 * leads either to that ending or through a countdown to GameClear, which resumes play. The score
 * labels double as storage: their shown numbers are read back when the run ends.
 */
#include "game/runner/game_scene_controller.hpp"

#include <cmath>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/run_context.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/selectable.hpp"
#include "game/runner/gentle_runner.hpp"
#include "game/runner/score_label.hpp"
#include "game/services/platform/language.hpp"
#include "game/services/platform/stopping_point.hpp"
#include "game/shell/game_data.hpp"
#include "game/sound/lumo_sound_manager.hpp"

using engine::Log;
using engine::NextFrame;
using engine::Seconds;
using Lumora::Util::LumoLanguageManager;
using Lumora::Util::LumoResourceLoader;
using Lumora::Util::LumoSoundManager;
using runner::CopyScore;
using runner::ShownScore;
using runner::ShowScore;

namespace {

// The controller of this run's "GameScene", while it lives.
struct RunnerRunState {
  engine::Ref<GameSceneController> instance;
};

engine::Ref<GameSceneController>& LiveController() {
  return engine::RunState<RunnerRunState>().instance;
}

engine::Image* ImageOf(engine::GameObject* object) {
  return object ? object->GetComponent<engine::Image>() : nullptr;
}

}  // namespace

GameSceneController* GameSceneController::Instance() { return LiveController().get(); }

void GameSceneController::Awake() {
  LumoSoundManager* sound = LumoSoundManager::Instance();
  sound->StopBGM();
  if (bgmClip) sound->PlayBGM(bgmClip);
  // Holds the strip still through the walk-in until DoGameGo clears it.
  gameStop = true;
  if (!LiveController()) LiveController() = this;
  const float best = GameData::GetGameMaxScore();
  ShowScore(maxScore, best);
  oldMaxScore = best;
  StartRoutine(corIntroAnim());
}

void GameSceneController::OnDestroy() {
  // Only the registered controller empties the slot, so destroying another one leaves Instance()
  // working.
  if (LiveController().get() == this) LiveController().reset();
}

void GameSceneController::Play(const Clip& clip) {
  if (clip) LumoSoundManager::Instance()->PlaySound(clip, 1);
}

void GameSceneController::Say(const char* linePath) {
  if (Clip line = LumoResourceLoader::Load<engine::AudioClip>(
          linePath, LumoLanguageManager::ContentsLanguage()))
    Play(line);
  else
    Log::Warning(std::string("GameScene: no spoken line ") + linePath);
}

engine::Routine GameSceneController::corIntroAnim() {
  introClip = LumoResourceLoader::Load<engine::AudioClip>(kIntroClipPath,
                                                          LumoLanguageManager::ContentsLanguage());
  Play(introClip);
  Log::Info(std::string("GameScene: 시작 음성 ") + (introClip ? introClip->path : "(없음)"));
  co_await Seconds(kIntroSeconds);
  engine::GameObject* player = playerObj.get();
  while (player && player->transform().localPosition().x < kStartX) {
    const engine::Vec3 p = player->transform().localPosition();
    player->transform().SetLocalPosition({p.x + kWalkSpeed * engine::Time::deltaTime(), p.y, p.z});
    co_await NextFrame();
    // The character can be destroyed during the wait for a frame, so the reference is read again
    // before the next step.
    player = playerObj.get();
  }
  if (player) {
    const engine::Vec3 p = player->transform().localPosition();
    // The last step can overshoot; at 60 frames a second a step is about 0.17 units.
    player->transform().SetLocalPosition({kStartX, p.y, p.z});
  }
  engine::SetActiveIfAlive(canvasGo, true);
  introDone_ = true;
}

void GameSceneController::DoGameGo() {
  Play(go);
  gameStop = false;
  engine::SetActiveIfAlive(canvasGo, false);
}

void GameSceneController::SetCurScore(std::int64_t score) {
  if (score > ShownScore(maxScore)) {
    if (!hitScoreSoundFlag) {
      hitScoreSoundFlag = true;
      Play(hit_highScore);
    }
    // The label is copied before the new score is written, so the best trails by one call: when
    // 100 follows 99, the best gets 99, and the next call with 100 brings it level.
    CopyScore(curScore, maxScore);
  }
  ShowScore(curScore, static_cast<double>(score));
}

void GameSceneController::DoObstacle() {
  // The running check makes hits that arrive during one hit's handling cost a single heart.
  if (gameEnd || gameStop || obstacleRoutine.IsRunning()) return;
  obstacleRoutine = StartRoutine(corDoOptstacle());
}

void GameSceneController::ShowHeart(std::size_t index, const Picture& picture) {
  engine::GameObject* hearts = LifeObjs.get();
  if (!hearts || index >= hearts->childCount()) {
    Log::Warning("GameScene: no heart " + std::to_string(index) + " in the heart row");
    return;
  }
  if (engine::Image* image = ImageOf(hearts->GetChild(index))) image->SetSprite(picture);
}

engine::Routine GameSceneController::corDoOptstacle() {
  // Sending the shown score once more lets the best label catch up before an ending copies it.
  SetCurScore(ShownScore(curScore));
  ShowHeart(static_cast<std::size_t>(curObstacleState), heartOff);
  Play(remove_heart);
  const std::int32_t k = curObstacleState;
  curObstacleState = k + 1;
  OnLifeEnded(curObstacleState);
  // k is the count before this hit: 0 and 1 pause and resume, 2 ends the run. GameClear sets the
  // count back to 2, so the hit after a second chance takes the ending branch too, with replayFlag
  // set.
  if (k != kHearts - 1) {
    gameStop = true;
    co_await Seconds(kHitPauseSeconds);
    gameStop = false;
  } else {
    engine::SetActiveIfAlive(scroeBoardObj, false);
    engine::SetActiveIfAlive(LifeObjs, false);
    if (replayFlag)
      DoGameEnd();
    else
      DoReplayCanvas();
  }
  obstacleRoutine.reset();
}

void GameSceneController::OnLifeEnded(std::int32_t heartsLost) {
  Log::Info("GameScene: 하트 " + std::to_string(heartsLost) + "개 잃음");
  // A lost heart is where a run can pause without losing anything: the play-time limit
  // shows its break here, never in the middle of a jump.
  Lumora::Util::StoppingPoint::Reached("runner life");
}

void GameSceneController::DoReplayCanvas() {
  CopyScore(curScore, curScore_Replay);
  CopyScore(maxScore, maxScore_Replay);
  engine::SetActiveIfAlive(replayCanvas, true);
  Say(kOneMoreTryClipPath);
  const std::int64_t score = ShownScore(curScore);
  if (oldMaxScore < static_cast<float>(score)) {
    if (engine::Animator* anim = endingAnim_Replay.get()) anim->SetTrigger("happy");
    // The count-up starts from the old best, so the label is set back to it before the routine's
    // first number appears.
    ShowScore(curScore_Replay, oldMaxScore);
    StartRoutine(corMaxScoreAnim(ShownScore(maxScore), false));
    Log::Info("최고기록 달성");
    Play(ending_happy);
    // Saved now instead of after the count-up, so leaving the canvas early keeps the record.
    GameData::SaveGameMaxScore(static_cast<float>(score));
  } else {
    Play(ending_sad);
    if (engine::Animator* anim = endingAnim_Replay.get()) anim->SetTrigger("sad");
  }
  // Play is only suspended; gameEnd stays clear because a box may still bring the run back.
  gameStop = true;
}

void GameSceneController::DoGameEnd() {
  CopyScore(curScore, curScore_GameEnd);
  CopyScore(maxScore, maxScore_GameEnd);
  engine::SetActiveIfAlive(endingCanvas, true);
  const std::int64_t score = ShownScore(curScore);
  if (oldMaxScore < static_cast<float>(score)) {
    if (engine::Animator* anim = endingAnim_Ending.get()) anim->SetTrigger("happy");
    ShowScore(curScore_GameEnd, oldMaxScore);
    StartRoutine(corMaxScoreAnim(ShownScore(maxScore), true));
    Log::Info("최고기록 달성");
    Play(ending_happy);
    GameData::SaveGameMaxScore(static_cast<float>(score));
  } else {
    if (engine::Animator* anim = endingAnim_Ending.get()) anim->SetTrigger("sad");
    Play(ending_sad);
    Log::Info("최고 기록 달성 못함");
  }
  gameEnd = true;
}

// flag picks the label pair: true for the final canvas, false for the second-chance offer.
engine::Routine GameSceneController::corMaxScoreAnim(std::int64_t newMaxScore, bool flag) {
  const engine::Ref<engine::Text> current = flag ? curScore_GameEnd : curScore_Replay;
  const engine::Ref<engine::Text> best = flag ? maxScore_GameEnd : maxScore_Replay;
  co_await NextFrame();
  auto start = static_cast<std::int64_t>(std::trunc(oldMaxScore));
  // Twenty equal steps: from 120 to 200 the step is 4. A gain under 20 divides to 0, which would
  // never advance the loop, so that case shows the result directly.
  const std::int64_t step = (newMaxScore - start) / 20;
  engine::Color remembered = engine::Color::White();
  if (engine::Text* label = best.get()) {
    label->text.clear();
    remembered = label->color;
  }
  if (step != 0) {
    co_await Seconds(0.5f);
    while (start <= newMaxScore) {
      ShowScore(current, static_cast<double>(start));
      co_await NextFrame();
      start += step;
    }
    // The steps may not meet the target: 120 to 205 also steps by 4 and stops at 204.
    ShowScore(current, static_cast<double>(newMaxScore));
    if (engine::Text* label = best.get())
      label->color = flag ? engine::Color{remembered.r, remembered.g, remembered.b, 0}
                          : engine::Color{1, 1, 1, 0};
    // The fade gains 10 alpha a second, so it lasts about 0.08 seconds before the remembered
    // colour is put back.
    while (best && best->color.a < 0.8f) {
      best->color.a += 10 * engine::Time::deltaTime();
      co_await NextFrame();
    }
  } else {
    ShowScore(current, static_cast<double>(newMaxScore));
  }
  ShowScore(best, static_cast<double>(newMaxScore));
  if (engine::Text* label = best.get()) label->color = remembered;
  co_await NextFrame();
  // Raised last, as the count starts from it; a later ending in this scene compares with the new
  // best.
  oldMaxScore = static_cast<float>(newMaxScore);
}

void GameSceneController::DoAdsBtn() {
  engine::SetActiveIfAlive(replayCanvas, false);
  // Set when the offer is accepted, not when a heart is won, so a run gets its second chance once.
  replayFlag = true;
  engine::SetActiveIfAlive(boxCanvas, true);
  Say(kPickBoxClipPath);
}

void GameSceneController::AdsCloseBtn() {
  engine::SetActiveIfAlive(replayCanvas, false);
  DoGameEnd();
}

engine::GameObject* GameSceneController::Box(int idx) const {
  engine::GameObject* popup = boxCanvas.get();
  if (!popup || popup->childCount() < 2) return nullptr;
  engine::GameObject* boxes = popup->GetChild(1);
  if (idx < 0 || static_cast<std::size_t>(idx) >= boxes->childCount()) return nullptr;
  return boxes->GetChild(static_cast<std::size_t>(idx));
}

void GameSceneController::SelectBox(int idx) {
  if (!Box(idx)) {
    Log::Warning("GameScene: there is no box " + std::to_string(idx));
    return;
  }
  Play(boxOpen);
  boxRoutine = StartRoutine(corSelectBox(idx));
}

void GameSceneController::GiveUpBoxes() {
  // Stopped first: a winning result still waiting would otherwise start the countdown, and
  // GameClear would reopen a finished run.
  StopRoutine(boxRoutine);
  DoGameEnd();
}

engine::Routine GameSceneController::corSelectBox(int idx) {
  // Buttons are turned off before the first wait so that no second box can be tapped while this
  // one is pending.
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* box = Box(i);
    engine::GameObject* face = box && box->childCount() > 0 ? box->GetChild(0) : nullptr;
    if (auto* button = face ? face->GetComponent<engine::Button>() : nullptr)
      button->SetInteractable(false);
  }
  co_await Seconds(1);
  // In the gentle runner every box holds a heart; otherwise a fair coin decides.
  const int r = runner::GentleRunner::Enabled() ? 1 : engine::Random::Range(0, 2);
  engine::GameObject* box = Box(idx);
  engine::GameObject* face = box && box->childCount() > 0 ? box->GetChild(0) : nullptr;
  if (r == 1) {
    if (engine::Image* image = ImageOf(face)) image->SetSprite(selectBox);
    Play(getHeart);
    if (auto* anim = box ? box->GetComponent<engine::Animator>() : nullptr)
      anim->SetTrigger("glow");
    co_await Seconds(2);
    engine::SetActiveIfAlive(boxCanvas, false);
    // Hosted here, not by the popup just hidden, so hiding it cannot stop the countdown.
    StartRoutine(corAdsCallBackGameClear());
  } else {
    if (engine::Image* image = ImageOf(face)) image->SetSprite(selectBoxEmpty);
    Play(noHeart);
    co_await Seconds(2);
    Log::Info("꽝이에요");
    DoGameEnd();
    engine::SetActiveIfAlive(boxCanvas, false);
  }
}

engine::Routine GameSceneController::corAdsCallBackGameClear() {
  engine::SetActiveIfAlive(restartCountCanvas, true);
  engine::GameObject* panel = restartCountCanvas.get();
  engine::Ref<engine::Text> label =
      panel && panel->childCount() > 0 ? panel->GetChild(0)->GetComponent<engine::Text>() : nullptr;
  // gameStop is still set from DoReplayCanvas, so nothing scrolls during the three seconds.
  for (int i = 3; i >= 1; --i) {
    ShowScore(label, i);
    co_await Seconds(1);
  }
  engine::SetActiveIfAlive(restartCountCanvas, false);
  GameClear();
}

void GameSceneController::GameClear() {
  engine::SetActiveIfAlive(scroeBoardObj, true);
  engine::SetActiveIfAlive(LifeObjs, true);
  if (engine::GameObject* hearts = LifeObjs.get())
    for (std::size_t i = 2; i < hearts->childCount(); ++i) ShowHeart(i, heartOn);
  // Two hearts count as lost, leaving one: the next hit switches off heart 2 and ends the run.
  // Distance and speed are not touched, so the score goes on from where it stopped.
  curObstacleState = 2;
  gameEnd = false;
  gameStop = false;
}

void GameSceneController::GameStop() { gameStop = true; }

void GameSceneController::DoHomeBtn() {
  Play(btnClip);
  engine::SceneManager::LoadScene("MainScene");
}

// Loading the scene again is what resets replayFlag and hitScoreSoundFlag, which this class never
// clears itself.
void GameSceneController::DoReplay() { engine::SceneManager::LoadScene("GameScene"); }

void GameSceneController::DoPizzaScene() { engine::SceneManager::LoadScene("PizzaScene"); }
