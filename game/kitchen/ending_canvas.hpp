#pragma once
// The ending of a pizza: a reaction chosen by the ending index is shown and heard, the
// child may tap it for more, and a countdown from 5 starts a new pizza unless a touch on
// the screen restarts it. Once the countdown runs Maru asks for another pizza. The pizza
// is shown as its picture, and each tap on it feeds Maru a bite: a mouthful goes from the
// picture, he munches and names something that is on the pizza (a topping or the sauce).
// Maru says one line at a time: a name asked for while he speaks is left out.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/core/component.hpp"
#include "engine/resources/assets.hpp"
#include "engine/ui/graphic.hpp"
#include "game/kitchen/kitchen_run.hpp"
#include "game/kitchen/pizza_portrait.hpp"

class EndingCanvas : public engine::Component {
 public:
  // The ending index, passed on from the sauce and cutting steps: 0 to 5 the sauce painted
  // (tomato, basil pesto, jam, lemon, chocolate, hot), 6 under-baked, 7 burnt, 8 no sauce,
  // -1 idle. Held by the run (see KitchenRun).
  static std::int32_t& endingIdx() { return CurrentKitchenRun().endingIdx; }
  static constexpr int kEndings = 9;
  // The intro sound of each ending: 0 happy, 1 curious, 2 disappointed, 3 spicy.
  static constexpr std::array<int, kEndings> kIntroSoundOf = {0, 1, 0, 0, 1, 3, 1, 2, 2};
  static constexpr int kCountdownFrom = 5;
  static constexpr float kSecondsBeforeVoice = 1;

  // Set by the scene. Reactions are prefab paths, indexed by ending index; each has an
  // animator with the trigger "tap".
  std::vector<std::string> reactions;
  std::vector<std::shared_ptr<engine::AudioClip>> reactionIntroSounds;  // by intro index
  std::vector<std::shared_ptr<engine::AudioClip>> reactionSounds;       // by ending index
  std::vector<std::shared_ptr<engine::AudioClip>> touchSounds;          // by ending index
  int introIdx = 0;  // used only for an ending index outside the table
  engine::Ref<engine::Text> countText;
  engine::Ref<engine::GameObject> reactionPlace;  // where the reaction appears
  // The finished pizza's picture: drawn when the ending begins and kept in the album. Set
  // by the scene on an inactive child of the pizza, it is shown in the pizza's place (the
  // rest of the pizza hidden under it) and Maru bites it.
  engine::Ref<PizzaPortrait> portrait;
  using Clip = std::shared_ptr<engine::AudioClip>;
  Clip munchSound;
  Clip anotherPizzaLine;
  // What Maru says as he eats, by the name of a topping (ToppingCatalog) or of a sauce
  // (SauceCatalog); kPlainLine for a pizza with neither.
  std::map<std::string, Clip, std::less<>> eatLines;
  static constexpr const char* kPlainLine = "plain";

  engine::Ref<engine::GameObject> reactionObj;
  engine::Ref<engine::Animator> reactionObjAnimator;
  engine::RoutineHandle autoMoveCoroutine;  // the running countdown

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

  // A tap on the reaction.
  void TouchReaction();
  // Starts the countdown again from 5, if it is running.
  void ResetAutoMove();
  // A tap on the pizza.
  void FeedMaru();
  // The toppings on the pizza, in the order they first went on, then the sauce of the
  // ending, by name; what Maru names in turn.
  [[nodiscard]] std::vector<std::string> ThingsOnThePizza() const;

 private:
  void KeepInAlbum();
  void ShowPortrait(bool shown);
  engine::Routine Reaction();
  engine::Routine AutoMove();
  // Plays one of Maru's lines; he is busy with it for its length.
  void Say(const Clip& line);
  engine::Routine SayAfter(Clip line, float seconds);
  [[nodiscard]] bool Speaking() const;

  double quietAt_ = 0;  // game time at which Maru's line ends
  int named_ = 0;       // lines said while eating
};
