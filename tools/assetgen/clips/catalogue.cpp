/*
 * Pairs the output path of each generated sound with the function that renders it, and hands the
 * pairs out as a read-only table. Nothing is rendered here: a row holds only a function's address,
 * and audio is made when a caller walks the table and calls a row's render. The functions come
 * from the clip headers included below, take no arguments and return an engine::PcmClip, so the
 * caller can treat all sounds alike. A new sound needs a render function declared in one of those
 * headers and a row in the table.
 */
#include <array>

#include "tools/assetgen/clips/clip_recipe.hpp"
#include "tools/assetgen/clips/cutting_sounds.hpp"
#include "tools/assetgen/clips/dough_sounds.hpp"
#include "tools/assetgen/clips/mixing_sounds.hpp"
#include "tools/assetgen/clips/music.hpp"
#include "tools/assetgen/clips/oven_sounds.hpp"
#include "tools/assetgen/clips/reaction_sounds.hpp"
#include "tools/assetgen/clips/runner_sounds.hpp"
#include "tools/assetgen/clips/sauce_sounds.hpp"
#include "tools/assetgen/clips/slice_sounds.hpp"
#include "tools/assetgen/clips/topping_sounds.hpp"
#include "tools/assetgen/clips/ui_sounds.hpp"

namespace assetgen {

// The span points into a static table built at compile time, so it stays valid for the whole run,
// can be kept or copied freely, and shows the same rows on every call. The paths are views of
// string literals and live as long.
std::span<const ClipRecipe> AllClips() {
  // The array takes its length from the rows, so adding one needs no count changed. A row's path
  // is a lookup key as well as a file name: "Sounds/common/pop" stands for
  // assets/Sounds/common/pop.wav, and spelling and case must stay as they are, uneven ones such as
  // "fall_01" beside "fail_02" included. Nothing checks for duplicates; two rows with one path
  // would compile and name the same file. The numbers ending the step7 names carry meaning: touch
  // 0 to 5 are the six sauces, 6 is under-baked, 7 burnt and 8 no sauce, so reordering the
  // functions changes which ending gets which sound.
  static constexpr auto kClips = std::to_array<ClipRecipe>({
      {"Sounds/common/btn_click", &RenderButtonClick},
      {"Sounds/common/pop", &RenderPop},
      {"Sounds/common/chime", &RenderChime},
      // The popups look this one up under "Sound/Common", not "Sounds/common".
      {"Sound/Common/mover", &RenderPopupSlide},
      // Answers to taps that change nothing new, and to undo and redo.
      {"Sounds/common/already_done", &RenderAlreadyDone},
      {"Sounds/common/undo", &RenderUndoRewind},
      {"Sounds/common/redo", &RenderRedoForward},
      {"Sounds/album/page_turn", &RenderPageTurn},
      {"Sounds/bgm/kitchen_bgm", &RenderKitchenTheme},
      {"Sounds/bgm/main_bgm", &RenderMenuTheme},
      {"Sounds/bgm/runner_bgm", &RenderRunnerTheme},
      {"Sounds/bgm/rest_bgm", &RenderRestTheme},
      {"Sounds/intro/jingle", &RenderIntroJingle},
      {"Sounds/slice/music", &RenderSliceTheme},
      {"Sounds/slice/slice", &RenderSliceSwish},
      {"Sounds/slice/level_end", &RenderSliceLevelEnd},
      {"Sounds/slice/tap", &RenderSliceTap},
      {"Sounds/slice/locked", &RenderSliceLocked},

      {"Sounds/game/step1/step1_water", &RenderWaterPour},
      {"Sounds/game/step1/step1_flour", &RenderFlourPuff},
      {"Sounds/game/step1/step1_oil", &RenderOilGlug},
      {"Sounds/game/step1/step1_salt", &RenderSaltSprinkle},
      {"Sounds/game/step1/step1_sugar", &RenderSugarSprinkle},
      {"Sounds/game/step1/step1_candy", &RenderCandySparkle},
      {"Sounds/game/step1/step1_mix", &RenderWhiskSwish},
      {"Sounds/game/step1/step1_checkbutton", &RenderMixDoneChime},

      {"Sounds/game/step2/step2_roller", &RenderRollerRumble},
      {"Sounds/game/step2/step2_doughbigger", &RenderDoughStretch},

      {"Sounds/game/step3/step3_selectsauce", &RenderSauceBloop},
      {"Sounds/game/step3/step3_applysauce", &RenderSauceSquish},
      {"Sounds/game/step3/step3_applysauce2", &RenderSauceSquishBack},

      {"Sounds/game/step4/step4_topping1", &RenderToppingPlop1},
      {"Sounds/game/step4/step4_topping2", &RenderToppingPlop2},
      {"Sounds/game/step4/step4_topping3", &RenderToppingPlop3},
      {"Sounds/game/step4/step4_topping4", &RenderToppingPlop4},
      {"Sounds/game/step4/step4_marshmallow", &RenderMarshmallowPouf},
      {"Sounds/game/step4/step4_poppingcandy", &RenderPoppingCandyCrackle},
      {"Sounds/game/step4/step4_egg", &RenderEggCrack},
      // The jellybeans' colours, in the colour cycle's order.
      {"Sounds/game/step4/step4_jelly_red", &RenderJellyWobbleRed},
      {"Sounds/game/step4/step4_jelly_yellow", &RenderJellyWobbleYellow},
      {"Sounds/game/step4/step4_jelly_green", &RenderJellyWobbleGreen},
      {"Sounds/game/step4/step4_jelly_purple", &RenderJellyWobblePurple},

      {"Sounds/game/step5/step5_fire", &RenderOvenFlame},
      {"Sounds/game/step5/step5_clock", &RenderOvenTickTock},
      {"Sounds/game/step5/step5_gameend", &RenderOvenDing},
      {"Sounds/game/step5/step5_greenzone", &RenderGoodHeatBlip},
      {"Sounds/game/step5/step5_warning", &RenderHeatWarning},

      {"Sounds/game/step6/step6_pizzacut", &RenderPizzaSlice},
      {"Sounds/common/sad", &RenderSadWahWah},
      {"Sounds/common/trumpet", &RenderHappyFanfare},

      // Reaction intros, by mood: happy, curious, disappointed, spicy.
      {"Sounds/game/step7/step7_intro_0", &RenderHappyIntro},
      {"Sounds/game/step7/step7_intro_1", &RenderCuriousIntro},
      {"Sounds/game/step7/step7_intro_2", &RenderDisappointedIntro},
      {"Sounds/game/step7/step7_intro_3", &RenderSpicyIntro},
      // Touch sounds, by ending: the six sauces, under-baked, burnt, no sauce.
      {"Sounds/game/step7/step7_touch_0", &RenderTouchBoingUp},
      {"Sounds/game/step7/step7_touch_1", &RenderTouchSqueak},
      {"Sounds/game/step7/step7_touch_2", &RenderTouchGiggle},
      {"Sounds/game/step7/step7_touch_3", &RenderTouchTing},
      {"Sounds/game/step7/step7_touch_4", &RenderTouchDoubleSqueak},
      {"Sounds/game/step7/step7_touch_5", &RenderTouchWobbleDown},
      {"Sounds/game/step7/step7_touch_6", &RenderTouchBubbles},
      {"Sounds/game/step7/step7_touch_7", &RenderTouchFallingChime},
      {"Sounds/game/step7/step7_touch_8", &RenderTouchSlideWhistle},
      {"Sounds/game/step7/step7_munch", &RenderMunch},

      {"Sounds/run/go", &RenderRunGo},
      {"Sounds/run/remove_heart", &RenderHeartLost},
      {"Sounds/run/hit_highScore", &RenderHighScore},
      {"Sounds/run/ending_sad", &RenderRunEndSad},
      {"Sounds/run/ending_happy", &RenderRunEndHappy},
      {"Sounds/run/boxOpen", &RenderBoxOpen},
      {"Sounds/run/getHeart", &RenderHeartGot},
      {"Sounds/run/noHeart", &RenderNoHeart},
      {"Sounds/run/fall_01", &RenderRunFall},
      {"Sounds/run/fail_02", &RenderRunStumble},
      {"Sounds/run/fail_03", &RenderRunMiss},
      {"Sounds/run/jump1", &RenderJump},
      {"Sounds/run/jump2", &RenderDoubleJump},
  });
  // The array converts to a span of its full length without copying a row. This is sound only
  // because the table is static; a local array would be gone once the function returned.
  return kClips;
}

}  // namespace assetgen
