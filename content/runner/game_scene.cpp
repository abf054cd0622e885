// "GameScene": the runner. A sunny sky, a strip of grassy ground tiles scrolling left with
// hurdles and pits on them, a bee spawner beyond the right edge, Maru near the left; on the
// canvas the home button, the score board with the best score, three hearts, the start
// panel, both game-over canvases, the box popup and the 3-2-1 countdown.
#include <array>
#include <string>

#include "content/runner/runner_animations.hpp"
#include "content/scenes.hpp"
#include "content/ui_builders.hpp"
#include "engine/physics2d/collider2d.hpp"
#include "engine/physics2d/physics2d.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/resources/prefabs.hpp"
#include "engine/resources/resources.hpp"
#include "game/runner/canvas_box.hpp"
#include "game/runner/game_bg_controller.hpp"
#include "game/runner/game_ending_canvas.hpp"
#include "game/runner/game_scene_controller.hpp"
#include "game/runner/obstacle_obj.hpp"
#include "game/runner/obstacle_spawner.hpp"
#include "game/runner/player_obj.hpp"
#include "game/runner/replay_canvas.hpp"
#include "game/runner/spawn_obstacle_obj.hpp"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Vec2;
using engine::Vec3;

// One name serves both ends: RegisterGameScene registers the bee's template under it and
// BuildGameScene gives it to the spawner, so the two cannot drift apart.
constexpr const char* kFlyer = "prefabs/run/flyer";
// World height of the surface that everything stands on. The camera sees y from -11 to 5 (centre
// -3, 8 either way), so the ground fills the lowest 3 units of the screen.
constexpr float kGroundTop = -8.0f;
// The camera: 16 units high, 34.7 wide at the reference screen, the ground at the bottom.
constexpr Vec3 kCameraAt{6, -3, -10};
// Half the visible height, the measure orthographicSize takes. The sky's scale and the spawner's
// lower limit are worked out from it too, so they follow a change here.
constexpr float kCameraHalfHeight = 8;
constexpr Color kInk{0.35f, 0.2f, 0.09f, 1};
// Big, easy to see shapes: Maru about a quarter of the screen high.
constexpr float kCharacterScale = 1.35f;
// Enters the hurdle's height sum as well as its drawn scale, so a hurdle still stands on the
// ground when this changes.
constexpr float kObstacleScale = 1.4f;

// The result can be null: BuildHurdle and BuildPlayer test for that and fall back to a fixed
// height.
std::shared_ptr<engine::Sprite> Picture(const std::string& path) {
  return engine::Resources::Load<engine::Sprite>(path);
}
std::shared_ptr<engine::AudioClip> Sound(const std::string& path) {
  return engine::Resources::Load<engine::AudioClip>(path);
}

// A world picture at `position`, scaled, drawn in `order`.
GameObject* MakeSprite(const std::string& name, GameObject* parent, const std::string& picture,
                       Vec3 position, float scale = 1, int order = 0) {
  // The position is local to the parent. The orders used in this scene stack from back to front:
  // sky -100, the pit's popping part -1, ground 0, the pit's hole 1, hurdles 2, Maru 10, the bee
  // 12 and the tap hint 20.
  GameObject* o = GameObject::Create(name, parent);
  o->transform().SetLocalPosition(position);
  o->transform().SetLocalScale({scale, scale, 1});
  auto* renderer = o->AddComponent<engine::SpriteRenderer>();
  renderer->sprite = Picture(picture);
  renderer->sortingOrder = order;
  return o;
}

// Used for hurdles, pits and the bee. Maru's own box is added separately in BuildPlayer and is not
// marked as a trigger.
engine::BoxCollider2D* AddTrigger(GameObject* o, Vec2 size, Vec2 offset = {}) {
  auto* box = o->AddComponent<engine::BoxCollider2D>();
  box->isTrigger = true;
  box->size = size;
  box->offset = offset;
  return box;
}

// Wires a button to a controller operation that takes no arguments. The press goes through a Ref,
// not the raw pointer, so a press after the controller is gone does nothing. SelectBox needs an
// index and so has its own lambda in BuildBoxCanvas.
void Bind(GameObject* button, GameSceneController* controller,
          void (GameSceneController::*operation)()) {
  AddButton(button, [c = Ref<GameSceneController>(controller), operation] {
    if (GameSceneController* live = c.get()) (live->*operation)();
  });
}

// The text starts empty. The caller keeps the returned pointer, or hands it to the controller, so
// that it can be filled in later.
engine::Text* Label(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 position,
                    Vec2 size, int fontSize, Color colour = kInk) {
  engine::Text* text =
      AddText(MakeRect(name, parent, anchor, position, size), "", fontSize, colour);
  text->bold = true;
  return text;
}

// A hurdle standing on its tile at `x`, the tile's child 0.
void BuildHurdle(GameObject* tile, const std::string& name, const std::string& picture, float x,
                 Vec2 area, bool shown) {
  const auto sprite = Picture(picture);
  // Pictures count 100 pixels to a unit, so height / 200 is half the height in units. A picture
  // 150 pixels high gives 0.75, times 1.4 is 1.05, and the centre lands at -8 + 1.05 - 0.1 =
  // -7.05. The 0.1 sinks the foot slightly into the ground so no gap shows. Without a picture the
  // same 0.75 is assumed.
  const float halfHeight =
      (sprite ? static_cast<float>(sprite->height) / 200.0f : 0.75f) * kObstacleScale;
  GameObject* hurdle =
      MakeSprite(name, tile, picture, {x, kGroundTop + halfHeight - 0.1f, 0}, kObstacleScale, 2);
  AddTrigger(hurdle, area, {0, -0.1f});
  hurdle->AddComponent<engine::Animator>()->SetController(runner::HurdleAnimation());
  hurdle->AddComponent<ObstacleObj>();
  // A hurdle that is not shown is still built, so the tile keeps its child 0.
  hurdle->SetActive(shown);
}

// A pit: its trigger and hole as child 0, the part that pops out of it as child 1.
void BuildPit(GameObject* tile, bool shown) {
  GameObject* pit = GameObject::Create("pit", tile);
  // Takes its x from the raised position of the popping part, so the hole and what comes out of it
  // line up.
  pit->transform().SetLocalPosition({ObstacleObj::kPitPartRaised.x, kGroundTop - 0.4f, 0});
  // Deep enough to reach up to Maru's feet on the ground.
  AddTrigger(pit, {0.8f, 2.0f});
  // The pit shares the hurdles' controller; there is no separate pit animation.
  pit->AddComponent<engine::Animator>()->SetController(runner::HurdleAnimation());
  // Set on pits alone; hurdles and the bee keep ObstacleObj's default.
  pit->AddComponent<ObstacleObj>()->animFlag = true;
  // Local to the pit, so the hole's centre is at -8 - 0.4 - 1.1 = -9.5, the same height as the
  // ground picture's centre. With the same scale of 2 and an order one higher, it is painted over
  // the ground.
  MakeSprite("hole", pit, "images/run/pit", {0, -1.1f, 0}, 2, 1);
  pit->SetActive(shown);
  // A child of the tile, not of the pit, so hiding the pit does not hide it. It starts lowered,
  // and order -1 puts it behind the ground picture.
  MakeSprite("pitPop", tile, "images/run/pit_pop", ObstacleObj::kPitPartLowered, 1.5f, -1);
}

// The index goes into the name only. No position is set here, and the x values given to
// BuildHurdle are measured from the tile's own origin.
GameObject* BuildTile(GameObject* strip, int index) {
  GameObject* tile = GameObject::Create("tile_" + std::to_string(index), strip);
  return tile;
}

// Call this after BuildHurdle or BuildPit: those count on being child 0 (and child 1 for the
// popping part), and a ground added first would shift them.
void AddGround(GameObject* tile) {
  MakeSprite("ground", tile, "images/run/ground_tile", {0, kGroundTop - 1.5f, 0}, 2, 0);
}

// The hit areas are smaller than the pictures, so a jump a little early or late still
// clears an obstacle: at the start speed a tap has about a third of a second to spare.
void BuildStrip() {
  GameObject* strip = GameObject::Create("bgObjs");
  // Four tiles: a calm start, a pit, the big haystack, a hurdle.
  GameObject* start = BuildTile(strip, 0);
  // Built but inactive, which is what makes the start calm while the tile has the same layout as
  // the other hurdle tiles.
  BuildHurdle(start, "hurdle_01", "images/run/hurdle", 10, {0.6f, 1.0f}, false);
  AddGround(start);
  GameObject* pitTile = BuildTile(strip, 1);
  BuildPit(pitTile, true);
  AddGround(pitTile);
  GameObject* big = BuildTile(strip, 2);
  BuildHurdle(big, "hurdle_03", "images/run/hurdle_03", 6, {0.8f, 1.0f}, true);
  AddGround(big);
  GameObject* last = BuildTile(strip, 3);
  BuildHurdle(last, "hurdle_02", "images/run/hurdle", 12, {0.6f, 1.0f}, true);
  AddGround(last);
  auto* bg = strip->AddComponent<GameBGController>();
  // A hand near Maru shows where to tap until the first tile goes by.
  GameObject* hint =
      MakeSprite("storeObj", nullptr, "images/tutorial/hand", {-1.0f, -2.6f, 0}, 2.0f, 20);
  // The hint has no parent, so it does not move with the strip; the strip's controller reaches it
  // through this field.
  bg->storeObj = hint;
}

// Builds Maru as two objects: the root holds his place in the world, and the child carries the
// picture, box, animator and PlayerObj. The controller is given the root, so code that wants
// PlayerObj has to look at the child.
GameObject* BuildPlayer(GameSceneController* controller) {
  GameObject* root = GameObject::Create("playerObj");
  // The camera's left edge is at about 6 - 17.35 = -11.35, so at the reference screen he is placed
  // beyond it. The root's y of 0 lets the child's local height be read as a world height.
  root->transform().SetLocalPosition({-14, 0, 0});
  const auto sprite = Picture("images/run/mox");
  // Same sum as for a hurdle, without the sinking: a picture 290 pixels high gives 1.45 * 1.35 =
  // 1.96, so the centre sits at about -6.04 and the picture's lower edge exactly on the ground
  // line.
  const float halfHeight =
      (sprite ? static_cast<float>(sprite->height) / 200.0f : 1.45f) * kCharacterScale;
  GameObject* mox = MakeSprite("mox", root, "images/run/mox", {0, kGroundTop + halfHeight, 0},
                               kCharacterScale, 10);
  auto* box = mox->AddComponent<engine::BoxCollider2D>();
  box->size = {1.0f, 2.0f};
  box->offset = {0, -0.35f};  // down to his feet
  auto* anim = mox->AddComponent<engine::Animator>();
  anim->SetController(runner::CharacterAnimation());
  auto* player = mox->AddComponent<PlayerObj>();
  player->boxCol = box;
  player->anim = anim;
  player->jump1 = Sound("Sounds/run/jump1");
  player->jump2 = Sound("Sounds/run/jump2");
  controller->playerObj = root;
  return root;
}

// Fills in the root of a bee made from the template. The body is on the root while the picture,
// trigger and obstacle components are on the child, so moving the root carries them all.
void BuildFlyer(GameObject& root) {
  auto* body = root.AddComponent<engine::Rigidbody2D>();
  // A quarter of normal gravity, so the bee sinks slowly instead of dropping.
  body->gravityScale = 0.25f;
  GameObject* bee = MakeSprite("flyer", &root, "images/run/flyer", {0, 0, 0}, 1.5f, 12);
  AddTrigger(bee, {0.9f, 0.6f});
  bee->AddComponent<engine::Animator>()->SetController(runner::FlyerAnimation());
  bee->AddComponent<ObstacleObj>();
  bee->AddComponent<SpawnObstacleObj>();
}

void BuildScoreBoard(GameObject* canvas, GameSceneController* controller) {
  GameObject* board =
      HoldToEdge(MakeRect("scroeBoardObj", canvas, {0.5f, 1}, {-60, -78}, {420, 120}));
  AddImage(board, "images/run/score_board")->raycastTarget = false;
  controller->curScore = Label("curScore", board, {0.5f, 0.5f}, {30, 0}, {300, 100}, 68);
  controller->curScore->text = "0";
  // A child of the board, so showing or hiding scroeBoardObj takes the best score with it.
  GameObject* best = MakeRect("bestBadge", board, {1, 0.5f}, {170, 0}, {280, 100});
  AddImage(best, "images/run/best_badge")->raycastTarget = false;
  controller->maxScore =
      Label("maxScore", best, {0.5f, 0.5f}, {28, 0}, {200, 90}, 52, {0.85f, 0.5f, 0.05f, 1});
  controller->scroeBoardObj = board;

  GameObject* hearts = HoldToEdge(MakeRect("LifeObjs", canvas, {1, 1}, {-170, -78}, {300, 100}));
  // Heart i is child i of LifeObjs. The i - 1 centres a row of three at -96, 0 and 96; another
  // value of kHearts would need another offset.
  for (int i = 0; i < GameSceneController::kHearts; ++i) {
    GameObject* heart = MakeRect("heart" + std::to_string(i), hearts, {0.5f, 0.5f},
                                 {static_cast<float>(i - 1) * 96, 0}, {90, 84});
    AddImage(heart, "images/run/heart_on")->raycastTarget = false;
  }
  controller->LifeObjs = hearts;
  controller->heartOn = Picture("images/run/heart_on");
  controller->heartOff = Picture("images/run/heart_off");
}

// The dimmed backdrop and the cream panel every game-over screen shares.
GameObject* BuildOverlay(const std::string& name, GameObject* canvas) {
  // The backdrop keeps taking touches, so the controls behind it cannot be pressed, while the
  // panel lets them through. Callers add their own parts to the returned overlay and then hide it.
  GameObject* overlay = MakeFill(name, canvas);
  AddImage(overlay, "", {0.1f, 0.2f, 0.35f, 0.45f});
  GameObject* panel = MakeRect("panel", overlay, {0.5f, 0.5f}, {0, 10}, {1000, 640});
  AddImage(panel, "images/common/panel")->raycastTarget = false;
  return overlay;
}

engine::Animator* BuildReaction(const std::string& name, GameObject* overlay) {
  GameObject* mox = MakeRect(name, overlay, {0.5f, 0.5f}, {-270, 20}, {260, 290});
  AddImage(mox, "images/run/mox")->raycastTarget = false;
  auto* anim = mox->AddComponent<engine::Animator>();
  // Both faces are handed to the animation, which swaps them; the picture set above is only the
  // one it starts with.
  anim->SetController(
      runner::ReactionAnimation(Picture("images/run/mox_happy"), Picture("images/run/mox_sad")));
  return anim;
}

// The score (big) and the best (on its badge) on a game-over panel.
std::pair<engine::Text*, engine::Text*> BuildScores(GameObject* overlay, const std::string& current,
                                                    const std::string& best) {
  GameObject* board = MakeRect("scoreBoard", overlay, {0.5f, 0.5f}, {140, 110}, {420, 120});
  AddImage(board, "images/run/score_board")->raycastTarget = false;
  engine::Text* cur = Label(current, board, {0.5f, 0.5f}, {30, 0}, {300, 100}, 72);
  GameObject* badge = MakeRect("bestBadge", overlay, {0.5f, 0.5f}, {140, -20}, {280, 100});
  AddImage(badge, "images/run/best_badge")->raycastTarget = false;
  engine::Text* max =
      Label(best, badge, {0.5f, 0.5f}, {28, 0}, {200, 90}, 54, {0.85f, 0.5f, 0.05f, 1});
  // The current score comes first and the best second; both callers unpack the pair in that order.
  return {cur, max};
}

engine::Text* BuildCount(GameObject* overlay) {
  GameObject* bubble = MakeRect("countBubble", overlay, {0.5f, 0.5f}, {400, 230}, {130, 130});
  AddImage(bubble, "images/run/count_bubble")->raycastTarget = false;
  return Label("countText", bubble, {0.5f, 0.5f}, {0, 0}, {120, 120}, 64, {0.95f, 0.45f, 0.1f, 1});
}

void BuildReplayCanvas(GameObject* canvas, GameSceneController* controller) {
  GameObject* overlay = BuildOverlay("replayCanvas", canvas);
  controller->endingAnim_Replay = BuildReaction("mox_replay", overlay);
  auto [cur, max] = BuildScores(overlay, "curScore_Replay", "maxScore_Replay");
  controller->curScore_Replay = cur;
  controller->maxScore_Replay = max;
  GameObject* ads = MakeRect("adsBtn", overlay, {0.5f, 0.5f}, {60, -190}, {200, 200});
  AddImage(ads, "");
  Bind(ads, controller, &GameSceneController::DoAdsBtn);
  GameObject* close = MakeRect("closeBtn", overlay, {0.5f, 0.5f}, {420, -200}, {120, 120});
  AddImage(close, "images/common/btn_close");
  Bind(close, controller, &GameSceneController::AdsCloseBtn);
  auto* replay = overlay->AddComponent<ReplayCanvas>();
  replay->countText = BuildCount(overlay);
  // ReplayCanvas gets the advert button together with its normal and pressed pictures, so the
  // button's look is in its hands and not set here.
  replay->adsBtn = ads;
  replay->adsBtnSprite = Picture("images/run/btn_ads");
  replay->adsBtnPressSprite = Picture("images/run/btn_ads_press");
  controller->replayCanvas = overlay;
  // Hidden last, once every reference has been handed over. The controller keeps the overlay in
  // replayCanvas to show it later.
  overlay->SetActive(false);
}

void BuildEndingCanvas(GameObject* canvas, GameSceneController* controller) {
  GameObject* overlay = BuildOverlay("endingCanvas", canvas);
  controller->endingAnim_Ending = BuildReaction("mox_ending", overlay);
  auto [cur, max] = BuildScores(overlay, "curScore_GameEnd", "maxScore_GameEnd");
  controller->curScore_GameEnd = cur;
  controller->maxScore_GameEnd = max;
  const std::array<std::pair<const char*, const char*>, 3> buttons{{
      {"homeBtn", "images/common/btn_home"},
      {"replayBtn", "images/run/btn_replay"},
      {"pizzaBtn", "images/main/btn_pizza"},
  }};
  // Runs parallel to the buttons array: entry i is the operation of button i, so a change to the
  // order of one must be made in the other.
  const std::array<void (GameSceneController::*)(), 3> operations{
      &GameSceneController::DoHomeBtn, &GameSceneController::DoReplay,
      &GameSceneController::DoPizzaScene};
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    // Centres fall at x = -60, 150 and 360. With buttons 170 wide, that leaves 40 between
    // neighbours.
    GameObject* b = MakeRect(buttons[i].first, overlay, {0.5f, 0.5f},
                             {-60 + static_cast<float>(i) * 210, -190}, {170, 170});
    AddImage(b, buttons[i].second);
    Bind(b, controller, operations[i]);
  }
  overlay->AddComponent<GameEndingCanvas>()->countText = BuildCount(overlay);
  controller->endingCanvas = overlay;
  overlay->SetActive(false);
}

void BuildBoxCanvas(GameObject* canvas, GameSceneController* controller) {
  GameObject* overlay = MakeFill("boxCanvas", canvas);
  AddImage(overlay, "", {0.1f, 0.2f, 0.35f, 0.55f});
  auto* popup = overlay->AddComponent<CanvasBox>();
  GameObject* title = MakeRect("titleImg", overlay, {0.5f, 1}, {0, -120}, {640, 140});
  popup->titleImg = AddImage(title, "");
  popup->titleImg->raycastTarget = false;
  GameObject* boxes = MakeRect("boxes", overlay, {0.5f, 0.5f}, {0, -40}, {1000, 300});
  // Boxes stand at x = -320, 0 and 320. The animator is on the outer object and the button on the
  // face inside it, so the two can be handled apart.
  for (int i = 0; i < 3; ++i) {
    GameObject* box = MakeRect("box" + std::to_string(i), boxes, {0.5f, 0.5f},
                               {static_cast<float>(i - 1) * 320, 0}, {240, 240});
    box->AddComponent<engine::Animator>()->SetController(runner::BoxAnimation());
    GameObject* face = MakeRect("boxBtn", box, {0.5f, 0.5f}, {0, 0}, {240, 240});
    AddImage(face, "images/run/box_closed");
    // The index is captured by value, so each box reports its own number, 0 to 2, after the loop
    // has ended. The Ref guards against a controller that is gone, as in Bind.
    AddButton(face, [c = Ref<GameSceneController>(controller), i] {
      if (GameSceneController* live = c.get()) live->SelectBox(i);
    });
  }
  GameObject* close = HoldToEdge(MakeRect("closeBtn", overlay, {1, 1}, {-110, -110}, {120, 120}));
  AddImage(close, "images/common/btn_close");
  // Closing goes to the popup's own CanvasBox, not to the scene controller, unlike the close
  // button of the replay canvas.
  AddButton(close, [p = Ref<CanvasBox>(popup)] {
    if (CanvasBox* live = p.get()) live->CloseBtn();
  });
  controller->boxCanvas = overlay;
  controller->selectBox = Picture("images/run/box_heart");
  controller->selectBoxEmpty = Picture("images/run/box_empty");
  overlay->SetActive(false);
}

// Builds the whole scene each time it is loaded. The controller has to exist before the player and
// the canvas parts, because their builders write what they make into its fields.
void BuildGameScene() {
  engine::Camera* camera = MakeCamera({0.55f, 0.8f, 1, 1});
  camera->transform().SetLocalPosition(kCameraAt);
  camera->orthographicSize = kCameraHalfHeight;
  // 1560 x 720 sky pictures over the 34.7 x 16 units the camera sees.
  MakeSprite("sky", nullptr, "images/run/sky", {kCameraAt.x, kCameraAt.y, 5},
             kCameraHalfHeight * 2 / 7.2f, -100);

  GameObject* controllerObject = GameObject::Create("GameSceneController");
  auto* controller = controllerObject->AddComponent<GameSceneController>();
  controller->bgmClip = Sound("Sounds/bgm/runner_bgm");
  controller->go = Sound("Sounds/run/go");
  controller->remove_heart = Sound("Sounds/run/remove_heart");
  controller->hit_highScore = Sound("Sounds/run/hit_highScore");
  controller->ending_sad = Sound("Sounds/run/ending_sad");
  controller->ending_happy = Sound("Sounds/run/ending_happy");
  controller->boxOpen = Sound("Sounds/run/boxOpen");
  controller->getHeart = Sound("Sounds/run/getHeart");
  controller->noHeart = Sound("Sounds/run/noHeart");
  controller->btnClip = Sound("Sounds/common/btn_click");
  controller->fall_01 = Sound("Sounds/run/fall_01");
  controller->fail_02 = Sound("Sounds/run/fail_02");
  controller->fail_03 = Sound("Sounds/run/fail_03");

  BuildPlayer(controller);
  BuildStrip();
  GameObject* spawner = GameObject::Create("obstacleSpawner");
  // The right edge of the view is at about 6 + 17.35 = 23.35, so bees appear some 2.65 units out
  // of sight, 3 units above the ground.
  spawner->transform().SetLocalPosition({26, -5, 0});
  auto* spawn = spawner->AddComponent<ObstacleSpawner>();
  spawn->SpawnObj = kFlyer;
  // Both limits lie outside the view, so a bee is not removed while it can still be seen: x = 6 -
  // 24 = -18 against an edge at about -11.35, and y = -3 - 8 - 4 = -15 against -11.
  spawn->removeLeftOfX = kCameraAt.x - 24;
  spawn->removeBelowY = kCameraAt.y - kCameraHalfHeight - 4;

  GameObject* canvas = MakeCanvas("Canvas");
  GameObject* home = HoldToEdge(MakeRect("homeBtn", canvas, {0, 1}, {90, -90}, {130, 130}));
  AddImage(home, "images/common/btn_home");
  Bind(home, controller, &GameSceneController::DoHomeBtn);
  BuildScoreBoard(canvas, controller);

  // Only a holder for the start button, with no picture of its own. The controller shows and hides
  // the two together through canvasGo.
  GameObject* go = MakeFill("canvasGo", canvas);
  GameObject* goBtn = MakeRect("goBtn", go, {0.5f, 0.5f}, {0, 20}, {300, 300});
  AddImage(goBtn, "images/run/btn_go");
  Bind(goBtn, controller, &GameSceneController::DoGameGo);
  go->SetActive(false);
  controller->canvasGo = go;

  // Added after the home button and score board so that the dimmed backdrops lie over them, and
  // the box popup after both game-over canvases so that it can open on top.
  BuildReplayCanvas(canvas, controller);
  BuildEndingCanvas(canvas, controller);
  BuildBoxCanvas(canvas, controller);

  GameObject* count = MakeRect("restartCountCanvas", canvas, {0.5f, 0.5f}, {0, 20}, {260, 260});
  AddImage(count, "images/run/count_bubble")->raycastTarget = false;
  // The label's pointer is not kept: the controller receives only the bubble, so the text has to
  // be found beneath it. Keep the name and the nesting.
  Label("countText", count, {0.5f, 0.5f}, {0, 0}, {240, 240}, 140, {0.95f, 0.45f, 0.1f, 1});
  count->SetActive(false);
  controller->restartCountCanvas = count;
}

}  // namespace

void RegisterGameScene() {
  // The template is registered along with the scene, since the scene's spawner refers to it by
  // name only.
  engine::Prefabs::Register(kFlyer, BuildFlyer);
  engine::SceneManager::Register("GameScene", BuildGameScene);
}

}  // namespace content
