#pragma once
// The runner's controller in "GameScene": the character walks in, the start panel's go
// button starts the run, the background scrolls and counts the distance as the score, each
// hit costs one of three hearts and pauses play for 1.8 s, and the third hit ends the run.
// The first end offers a second chance (a box that holds a heart with even odds, or always
// in the gentle runner the parents' corner can switch on, then a
// 3-2-1 countdown and one more heart); the best score is kept across launches and a new
// best counts up on the game-over canvas.
#include <cstdint>
#include <memory>

#include "engine/anim/animator.hpp"
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"
#include "engine/resources/assets.hpp"
#include "engine/ui/graphic.hpp"

class GameSceneController : public engine::Component {
 public:
  using Clip = std::shared_ptr<engine::AudioClip>;
  using Picture = std::shared_ptr<engine::Sprite>;
  static constexpr const char* kIntroClipPath = "Sounds/run/lets";
  // Spoken as the box popup and the first game-over canvas show, in the content language.
  static constexpr const char* kPickBoxClipPath = "Sounds/run/pick_box";
  static constexpr const char* kOneMoreTryClipPath = "Sounds/run/one_more_try";
  static constexpr float kIntroSeconds = 4.15f;
  static constexpr float kWalkSpeed = 10;   // units per second
  static constexpr float kStartX = -3.09f;  // where the walk-in ends
  static constexpr float kHitPauseSeconds = 1.8f;
  static constexpr int kHearts = 3;

  // The live controller, or nullptr once its scene is gone.
  [[nodiscard]] static GameSceneController* Instance();

  // Score labels during play and on both game-over canvases (set by the scene).
  engine::Ref<engine::Text> curScore, maxScore;
  engine::Ref<engine::Text> curScore_Replay, maxScore_Replay;
  engine::Ref<engine::Text> curScore_GameEnd, maxScore_GameEnd;

  bool gameStop = false;
  bool gameEnd = false;
  std::int32_t curObstacleState = 0;  // hearts lost, and the next heart to switch off
  engine::RoutineHandle obstacleRoutine;
  engine::RoutineHandle boxRoutine;  // the picked box's result, while it is pending
  bool replayFlag = false;
  float oldMaxScore = 0;
  bool hitScoreSoundFlag = false;

  // Set by the scene.
  engine::Ref<engine::GameObject> LifeObjs;  // children 0..2: the heart images
  Picture heartOn, heartOff;
  engine::Ref<engine::GameObject> scroeBoardObj;
  engine::Ref<engine::GameObject> playerObj;  // child 0 carries the PlayerObj
  engine::Ref<engine::GameObject> canvasGo;
  engine::Ref<engine::GameObject> replayCanvas, endingCanvas;
  engine::Ref<engine::Animator> endingAnim_Replay, endingAnim_Ending;
  // Child 1 holds the three boxes; each box's child 0 carries its button and image.
  engine::Ref<engine::GameObject> boxCanvas;
  Picture selectBox, selectBoxEmpty;
  engine::Ref<engine::GameObject> restartCountCanvas;  // child 0 carries the countdown text

  Clip introClip;
  Clip bgmClip, go, remove_heart, hit_highScore, ending_sad, ending_happy, boxOpen, getHeart,
      noHeart, btnClip;
  Clip fall_01, fail_02, fail_03;  // played by the obstacles

  void Awake() override;
  void OnDestroy() override;

  void DoGameGo();
  void DoObstacle();
  void SetCurScore(std::int64_t score);
  void DoReplayCanvas();
  void DoGameEnd();
  void DoAdsBtn();
  void AdsCloseBtn();
  void SelectBox(int idx);
  // The box popup's close button: the second chance is given up, a picked box's pending
  // result included, and the run ends.
  void GiveUpBoxes();
  void GameClear();
  void GameStop();
  void DoHomeBtn();
  void DoReplay();
  void DoPizzaScene();

  // Whether the start walk is over and the start panel shown.
  [[nodiscard]] bool introDone() const { return introDone_; }

 private:
  engine::Routine corIntroAnim();
  engine::Routine corDoOptstacle();
  engine::Routine corMaxScoreAnim(std::int64_t newMaxScore, bool flag);
  engine::Routine corSelectBox(int idx);
  engine::Routine corAdsCallBackGameClear();
  // The one place a life of the run ends: a heart has just gone. `heartsLost` counts this
  // one; at kHearts the run is over (the game-over canvas follows).
  void OnLifeEnded(std::int32_t heartsLost);
  void ShowHeart(std::size_t index, const Picture& picture);
  void Play(const Clip& clip);
  // A spoken line in the content language (captioned as every voice is).
  void Say(const char* linePath);
  [[nodiscard]] engine::GameObject* Box(int idx) const;

  bool introDone_ = false;
};
