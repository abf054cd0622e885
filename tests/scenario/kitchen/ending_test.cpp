// The ending: the reaction each pizza gets, the countdown back to a new pizza that every
// touch restarts, taps on the reaction and the celebration particles.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/audio_system.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/particle_burst.hpp"
#include "engine/ui/screen_rect.hpp"
#include "game/album/album_store.hpp"
#include "game/kitchen/cutting_manager.hpp"
#include "game/kitchen/ending_canvas.hpp"
#include "game/kitchen/ending_particle_spawn.hpp"
#include "game/kitchen/pizza_bite.hpp"
#include "game/kitchen/pizza_portrait.hpp"
#include "game/kitchen/pizza_scene_manager.hpp"
#include "tests/support/game_fixture.hpp"
#include "tests/support/screenshots.hpp"

namespace {

// Drives the kitchen to its last step and checks what the ending does from there: the reaction and
// its sounds, the countdown, the bites, the taps and the particle bursts. EnterEnding has to come
// first in a test, because it walks through the steps and then stores two start marks, one on the
// game clock and one on the audio clock. SinceEnd and HeardSinceEnd measure from those marks and
// mean nothing before they are set. Two of the tests take their rows from tables; the others
// script one situation in code.
constexpr const char* kEnd = "go_steps/End";
constexpr double kFrame = engine::HeadlessGame::kFrameSeconds;
constexpr engine::Vec2 kEmptySpot{780, 200};  // top-left pixels, between reaction and pizza

class EndingTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    LoadScene("PizzaScene");
    Step();
  }

  EndingCanvas& Canvas() { return *Find(kEnd)->GetComponent<EndingCanvas>(); }

  // Walks to the ending with the check button, the sauce and the bake set as their steps
  // would have left them. A step whose own play would be needed before the button shows
  // is moved on as its finish would (the oven is played in its own tests).
  void EnterEnding(int sauceEnding, int bake = 0, const std::function<void()>& onToppings = {}) {
    // The walk can pass through the topping step more than once before it moves on, and the
    // toppings must go on a single time.
    bool topped = false;
    // The guard ends the walk after eight passes, so a step that refuses to advance fails the
    // assertion below instead of hanging the test.
    for (int guard = 0; PizzaSceneManager::curStep() < StepType::Reaction && guard < 8; ++guard) {
      if (PizzaSceneManager::curStep() == StepType::Topping && onToppings && !topped) {
        topped = true;
        onToppings();
      }
      // Both values are set while the oven step is current: the sauce step is then behind, and the
      // cutting step, which reads the bake, is still ahead.
      if (PizzaSceneManager::curStep() == StepType::Oven) {
        EndingCanvas::endingIdx() = sauceEnding;
        CuttingManager::goodBurn() = bake;
      }
      if (Find("checkBtn")->activeInHierarchy()) {
        TapObject("checkBtn");
      } else {
        PizzaSceneManager::Instance()->DoNextStep();
        Step();
      }
    }
    ASSERT_EQ(PizzaSceneManager::curStep(), StepType::Reaction);
    Step();  // the cutting step reads the bake
    TapObject("checkBtn");
    ASSERT_EQ(PizzaSceneManager::curStep(), StepType::End);
    endAt = engine::Time::time() - kFrame;  // the frame the ending began
    // The list of started clips also holds those of the earlier steps, so the audio clock's time
    // here marks where the ending's own sounds begin.
    endHeard = game().audio().now();
  }

  // The same one-frame correction is in endAt, so this is 0 right after EnterEnding and grows by
  // kFrame with each further frame.
  [[nodiscard]] double SinceEnd() const { return engine::Time::time() - kFrame - endAt; }

  std::vector<std::string> HeardSinceEnd() {
    std::vector<std::string> clips;
    for (const auto& s : game().audio().started())
      if (s.time >= endHeard) clips.push_back(s.clip);
    return clips;
  }
  std::size_t HeardSinceEnd(const std::string& clip) {
    std::size_t n = 0;
    for (const auto& c : HeardSinceEnd())
      if (c == clip) ++n;
    return n;
  }
  std::string CountShown() { return Find("countText", kEnd)->GetComponent<engine::Text>()->text; }

  double endAt = 0;
  double endHeard = 0;
};

struct EndingCase {
  const char* name;
  // The index the sauce alone would lead to. The bake may replace it, and the result is in the
  // field ending.
  int sauceEnding;
  // 0 keeps the sauce's ending, -1 turns it into 6 and 1 into 7. A lemon pizza (3) with -1
  // therefore ends as 6, under-baked.
  int bake;
  int ending;
  int intro;
  // Names both the reaction's child object and its voice clip: "jam" stands for reaction_jam and
  // step7_reaction_jam_voice.
  const char* reaction;
};
// GoogleTest finds this by argument lookup and prints the case's name in messages instead of the
// raw bytes of the struct.
void PrintTo(const EndingCase& c, std::ostream* os) { *os << c.name; }

const EndingCase kEndingCases[] = {
    {"Tomato", 0, 0, 0, 0, "tomato"},
    {"BasilPesto", 1, 0, 1, 1, "basil"},
    {"Jam", 2, 0, 2, 0, "jam"},
    {"Lemon", 3, 0, 3, 0, "lemon"},
    {"Chocolate", 4, 0, 4, 1, "choco"},
    {"HotSauce", 5, 0, 5, 3, "hot"},
    {"UnderBaked", 6, 0, 6, 1, "underbaked"},
    {"Burnt", 7, 0, 7, 2, "burnt"},
    {"NoSauce", 8, 0, 8, 2, "nosauce"},
    {"UnderBakedLemonPizza", 3, -1, 6, 1, "underbaked"},
    {"UnderBakedWithoutSauce", 8, -1, 6, 1, "underbaked"},
    {"BurntHotSaucePizza", 5, 1, 7, 2, "burnt"},
    {"BurntTomatoPizza", 0, 1, 7, 2, "burnt"},
};

class EndingReactionTest : public EndingTest, public testing::WithParamInterface<EndingCase> {};

TEST_P(EndingReactionTest, ReactionAndItsSoundsFollowThePizza) {
  const EndingCase& c = GetParam();
  EnterEnding(c.sauceEnding, c.bake);
  // By now the cutting step has combined the sauce's index with the bake, so this may differ from
  // the index passed in.
  EXPECT_EQ(EndingCanvas::endingIdx(), c.ending);
  engine::GameObject* place = Find("reactionPlace", kEnd);
  ASSERT_EQ(place->childCount(), 1u);
  engine::GameObject* reaction = place->GetChild(0);
  EXPECT_EQ(reaction, Canvas().reactionObj.get());
  EXPECT_EQ(reaction->name(), "reactionObj");
  EXPECT_EQ(reaction->GetChild(0)->name(), std::string("reaction_") + c.reaction);
  EXPECT_EQ(reaction->transform().localPosition(), engine::Vec3::Zero());
  EXPECT_EQ(reaction->transform().localScale(), engine::Vec3::One());

  // One frame into the ending the intro has started and nothing else has, and the countdown text
  // is still empty.
  Step();
  ASSERT_FALSE(HeardSinceEnd().empty());
  EXPECT_EQ(HeardSinceEnd().front(), "Sounds/game/step7/step7_intro_" + std::to_string(c.intro));
  EXPECT_EQ(HeardSinceEnd().size(), 1u);
  EXPECT_EQ(CountShown(), "");

  // A second later the spoken reaction and the number 5 appear together, which is the moment the
  // countdown starts.
  StepSeconds(1);
  Step();
  const auto heard = HeardSinceEnd();
  ASSERT_EQ(heard.size(), 2u);
  // Matches just part of the clip's path, so the folder in front of the name does not matter.
  EXPECT_NE(heard[1].find(std::string("step7_reaction_") + c.reaction + "_voice"),
            std::string::npos)
      << heard[1];
  EXPECT_EQ(CountShown(), "5");
}

INSTANTIATE_TEST_SUITE_P(Endings, EndingReactionTest, testing::ValuesIn(kEndingCases),
                         [](const auto& row) { return std::string(row.param.name); });

struct Touch {
  double at;  // seconds into the ending
  // With 0 the finger is released after a single frame.
  double holdSeconds;
};

struct CountdownCase {
  const char* name;
  std::vector<Touch> touches;
  double reloadAt;  // seconds into the ending
};
void PrintTo(const CountdownCase& c, std::ostream* os) { *os << c.name; }

const CountdownCase kCountdownCases[] = {
    {"WithoutTouchesANewPizzaAtSix", {}, 6},
    {"TouchBeforeTheCountdownDelaysNothing", {{0.5, 0}}, 6},
    {"TouchRestartsFromFive", {{3.5, 0}}, 8.5},
    {"TouchEveryFourSecondsKeepsTheEnding", {{4, 0}, {8, 0}, {12, 0}, {16, 0}, {20, 0}}, 25},
    {"HeldTouchKeepsFive", {{2, 7}}, 14},
};

class EndingCountdownTest : public EndingTest, public testing::WithParamInterface<CountdownCase> {};

TEST_P(EndingCountdownTest, CountdownStartsANewPizza) {
  const CountdownCase& c = GetParam();
  EnterEnding(2);
  // The reload ends in a scene of the same name, so the load counter is what tells that it
  // happened.
  const auto loads = engine::SceneManager::loadCount();
  double reloadAt = -1;
  std::size_t next = 0;
  // The two extra seconds bound the wait. If no reload comes, reloadAt stays -1 and the comparison
  // after the loop fails.
  while (SinceEnd() < c.reloadAt + 2 && reloadAt < 0) {
    // Touches are taken one after another from the front, so the table must list them in order of
    // time.
    if (next < c.touches.size() && SinceEnd() >= c.touches[next].at) {
      const Touch& t = c.touches[next++];
      game().Press(kEmptySpot);
      Step();
      // Before second 1 no number is shown yet, so the early touch has nothing to check.
      if (t.at >= 1) {
        EXPECT_EQ(CountShown(), "5") << "touch at " << t.at;
      }
      // While the finger is down the count must stay at 5 in every frame; with no hold time this
      // loop does not run.
      const double releaseAt = SinceEnd() + t.holdSeconds;
      while (SinceEnd() < releaseAt) {
        Step();
        ASSERT_EQ(CountShown(), "5");
      }
      game().Release(kEmptySpot);
    }
    Step();
    if (engine::SceneManager::loadCount() != loads) reloadAt = SinceEnd();
  }
  // Presses and releases take effect on whole frames, so the moment may be off by a few of them.
  EXPECT_NEAR(reloadAt, c.reloadAt, 4 * kFrame);
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "PizzaScene");
  EXPECT_EQ(PizzaSceneManager::curStep(), StepType::Mix);
  // Back to -1, the index that stands for no reaction, so the last pizza's ending does not carry
  // over.
  EXPECT_EQ(EndingCanvas::endingIdx(), -1);
}

INSTANTIATE_TEST_SUITE_P(Countdown, EndingCountdownTest, testing::ValuesIn(kCountdownCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(EndingTest, CountdownShowsEverySecond) {
  EnterEnding(4);
  Step();  // the reaction begins
  StepSeconds(1);
  for (const char* shown : {"5", "4", "3", "2", "1"}) {
    EXPECT_EQ(CountShown(), shown);
    StepSeconds(1);
  }
}

TEST_F(EndingTest, EveryTapOnTheReactionAnimatesItAndSoundsAgain) {
  EnterEnding(5);
  StepSeconds(1.5);
  for (int i = 0; i < 3; ++i) TapObject("reactionObj", kEnd);
  std::size_t taps = 0;
  // The history may hold other triggers as well, so just the taps are counted.
  for (const auto& t : Canvas().reactionObjAnimator->triggerHistory())
    if (t.name == "tap") ++taps;
  EXPECT_EQ(taps, 3u);
  EXPECT_EQ(HeardSinceEnd("Sounds/game/step7/step7_touch_5"), 3u);
}

TEST_F(EndingTest, FourBurstsAtRandomPlacesThatASeedRepeats) {
  auto bursts = [&](std::uint64_t seed) {
    EnterEnding(0);
    // Seeded after the walk, so that random draws made in earlier steps cannot shift the sequence,
    // and before the first burst at half a second.
    engine::Random::Seed(seed);
    std::vector<engine::Vec3> places;
    std::vector<double> times;
    // Bursts are told apart by id, not by pointer, because a new one may be given the memory of
    // one that has faded.
    std::vector<engine::ObjectId> seen;
    engine::GameObject* spawner = Find("endingParticleSpawn", kEnd);
    // The last burst comes at about 2 seconds; the rest of the time lets it fade, so that the
    // spawner is empty afterwards.
    while (SinceEnd() < 4) {
      Step();
      for (const auto& child : spawner->children()) {
        if (std::find(seen.begin(), seen.end(), child->objectId()) != seen.end()) continue;
        seen.push_back(child->objectId());
        EXPECT_NE(child->GetComponent<engine::ParticleBurst>(), nullptr);
        places.push_back(child->transform().localPosition());
        times.push_back(SinceEnd());
      }
    }
    EXPECT_EQ(spawner->childCount(), 0u) << "each burst is gone once it has faded";
    EXPECT_EQ(times.size(), 4u);
    // Bursts are expected at 0.5, 1, 1.5 and 2 seconds, give or take three frames.
    for (std::size_t i = 0; i < times.size(); ++i)
      EXPECT_NEAR(times[i], 0.5 * static_cast<double>(i + 1), 3 * kFrame) << "burst " << i;
    int between = 0;  // places off the whole-pixel grid: the spread is not drawn in steps
    for (const engine::Vec3& p : places) {
      EXPECT_LE(std::abs(p.x), 520.0f);
      EXPECT_LE(std::abs(p.y), 240.0f);
      if (p.x != std::round(p.x) || p.y != std::round(p.y)) ++between;
      EXPECT_EQ(p.z, 0.0f);
    }
    EXPECT_GT(between, 0);
    // A fresh scene puts the kitchen back at its first step, so the next call can walk to the
    // ending again.
    game().LoadScene("PizzaScene");
    Step();
    return places;
  };
  const auto first = bursts(7);
  EXPECT_EQ(bursts(7), first);
  auto places = bursts(8);
  EXPECT_NE(places, first);
  // Around the whole screen, not to one side of it.
  places.insert(places.end(), first.begin(), first.end());
  // Looks at the eight places of both seeds together, since four alone could more easily fall on
  // one side by chance.
  auto byX = std::minmax_element(places.begin(), places.end(),
                                 [](const auto& a, const auto& b) { return a.x < b.x; });
  auto byY = std::minmax_element(places.begin(), places.end(),
                                 [](const auto& a, const auto& b) { return a.y < b.y; });
  EXPECT_LT(byX.first->x, 0);
  EXPECT_GT(byX.second->x, 0);
  EXPECT_LT(byY.first->y, 0);
  EXPECT_GT(byY.second->y, 0);
}

std::size_t Opaque(const engine::RgbaPicture& p) {
  std::size_t n = 0;
  // Pixels are four bytes with alpha last, so this steps through the alpha bytes and counts those
  // not fully clear.
  for (std::size_t i = 3; i < p.pixels.size(); i += 4) n += p.pixels[i] > 0;
  return n;
}

// The spoken lines heard of Maru eating, by what they name ("mushroom").
std::vector<std::string> Named(const std::vector<std::string>& clips) {
  // Clips without the "/eat_" marker, such as the munch, are left out. The marker is 5 characters
  // long, so "/eat_mushroom" yields "mushroom".
  std::vector<std::string> names;
  for (const std::string& clip : clips)
    if (const auto at = clip.find("/eat_"); at != std::string::npos)
      names.push_back(clip.substr(at + 5));
  return names;
}

TEST_F(EndingTest, EachTapOnThePizzaFeedsMaruABiteAndHeNamesWhatIsOnIt) {
  // The order of these two toppings matters: the names spoken further down are expected in the
  // same order.
  EnterEnding(0, 0, [&] {
    for (const char* topping : {"mushroomBtn", "pepperoniBtn"}) {
      TapObject(topping, "Topping");
      StepSeconds(1);
      const auto pizza = engine::ScreenRectOf(*Find("pizzaObj"));
      game().Tap({pizza->Center().x + 40, pizza->Center().y - 30});
      StepSeconds(0.5);
    }
  });
  Step();
  const PizzaPortrait& portrait = *Canvas().portrait;
  const engine::GameObject& pizza = *PizzaSceneManager::Instance()->pizzaObj;
  // The pizza is shown as its picture; the album keeps the same picture, whole.
  EXPECT_TRUE(portrait.gameObject().activeInHierarchy());
  // The live pizza is still active but drawn fully transparent, so that it does not show behind
  // the picture that gets bitten.
  EXPECT_FLOAT_EQ(Find("pizzaDough", "pizzaObj")->GetComponent<engine::Image>()->EffectiveAlpha(),
                  0);
  // A copy, because the portrait's own picture changes with each bite and the later checks need
  // the uneaten one.
  const engine::RgbaPicture whole = portrait.picture();
  EXPECT_EQ(whole.pixels, ComposePizzaPicture(pizza, PizzaPortrait::kSide).pixels);
  ASSERT_EQ(AlbumStore::List().size(), 1u);

  // Asking for another pizza once the reaction voice is over, while the countdown runs.
  StepSeconds(3.5);
  // Without this touch the countdown would end at about 6 seconds, during the next wait, and
  // reload the scene.
  game().Tap(kEmptySpot);  // keeps the ending on
  StepSeconds(2.5);
  std::vector<std::string> heard;
  for (const std::string& clip : HeardSinceEnd())
    if (clip.find("step7") != std::string::npos) heard.push_back(clip);
  const auto another = std::find_if(heard.begin(), heard.end(), [](const std::string& c) {
    return c.find("step7_another_pizza") != std::string::npos;
  });
  ASSERT_NE(another, heard.end());
  // The question must directly follow the reaction voice. With the intro that makes three step7
  // clips, so it is asked once.
  EXPECT_NE((another - 1)->find("step7_reaction_tomato_voice"), std::string::npos);
  EXPECT_EQ(heard.size(), 3u) << testing::PrintToString(heard);

  std::vector<std::string> names;
  std::size_t shown = Opaque(whole);
  for (int bite = 0; bite < 3; ++bite) {
    SCOPED_TRACE(bite);
    const double heardFrom = game().audio().now();
    TapObject("pizzaToEat", "pizzaObj");
    EXPECT_EQ(CountShown(), "5") << "the touch restarts the countdown";
    const std::size_t left = Opaque(portrait.picture());
    // A bite has to clear more than 1000 pixels. Adding on the left avoids an unsigned
    // subtraction, which would wrap if the picture had not shrunk.
    EXPECT_LT(left + 1000, shown) << "no bite out of the picture";
    shown = left;
    // The centre of this bite in the picture's own pixels, which must now be fully clear.
    const engine::Vec2 mouth = BiteCentre(bite, PizzaPortrait::kSide);
    engine::RgbaPicture now = portrait.picture();
    EXPECT_EQ(now.at(static_cast<int>(mouth.x), static_cast<int>(mouth.y))[3], 0);
    // Long enough for the spoken line to end; a tap during it would munch without naming anything.
    StepSeconds(3);
    std::vector<std::string> clips;
    for (const auto& st : game().audio().started())
      if (st.time >= heardFrom) clips.push_back(st.clip);
    ASSERT_FALSE(clips.empty());
    EXPECT_EQ(clips.front(), "Sounds/game/step7/step7_munch");
    const auto said = Named(clips);
    ASSERT_EQ(said.size(), 1u);
    names.push_back(said[0]);
  }
  // What is on the pizza, in turn: the toppings as they went on, then the sauce.
  EXPECT_EQ(names, (std::vector<std::string>{"mushroom", "pepperoni", "tomato"}));
  // Composing the picture again from the pizza gives as many opaque pixels as before, so the bites
  // cut just the portrait.
  EXPECT_EQ(Opaque(ComposePizzaPicture(pizza, PizzaPortrait::kSide)), Opaque(whole))
      << "the pizza itself is left whole";

  // Taps while he speaks still bite and munch, but he says one line at a time.
  const double heardFrom = game().audio().now();
  TapObject("pizzaToEat", "pizzaObj");
  // Short enough that the second tap lands while he is still speaking. Two munches but one name
  // are expected, and the total comes to 3 + 2 = 5 bites.
  StepSeconds(0.3);
  TapObject("pizzaToEat", "pizzaObj");
  StepSeconds(3);
  std::vector<std::string> clips;
  for (const auto& st : game().audio().started())
    if (st.time >= heardFrom) clips.push_back(st.clip);
  EXPECT_EQ(std::count(clips.begin(), clips.end(), "Sounds/game/step7/step7_munch"), 2);
  EXPECT_EQ(Named(clips).size(), 1u);
  EXPECT_EQ(portrait.bites(), 5);
}

// To be looked at: the ending with two bites out of the pizza, and the bites drawn only on
// the pizza.
TEST_F(EndingTest, ScreenshotMidBite) {
  EnterEnding(1);
  StepSeconds(1.5);
  const testing_support::Picture whole = testing_support::Shoot("ending-before-bite");
  TapObject("pizzaToEat", "pizzaObj");
  TapObject("pizzaToEat", "pizzaObj");
  const testing_support::Picture bitten = testing_support::Shoot("ending-mid-bite");
  const auto pizza = engine::ScreenRectOf(*Find("pizzaToEat", "pizzaObj"));
  ASSERT_TRUE(pizza);
  std::size_t inside = 0, outside = 0;
  for (int y = 0; y < whole.height(); ++y) {
    for (int x = 0; x < whole.width(); ++x) {
      const auto fx = static_cast<float>(x), fy = static_cast<float>(y);
      // Small colour differences are ignored, so that just real changes are counted.
      if (whole.At(fx, fy).Near(bitten.At(fx, fy), 8)) continue;
      // The picture counts rows from the top and the screen rectangle from the bottom, so the row
      // is flipped before comparing.
      const float top = static_cast<float>(whole.height()) - fy;
      // Two pixels of margin keep changes on the pizza's soft edge from counting as outside.
      const bool within = fx >= pizza->x - 2 && fx <= pizza->x + pizza->width + 2 &&
                          top >= pizza->y - 2 && top <= pizza->y + pizza->height + 2;
      ++(within ? inside : outside);
    }
  }
  EXPECT_GT(inside, 2000u) << "the bites do not show";
  // The countdown's number and the particles change too; nothing else far from the pizza.
  EXPECT_LT(outside, inside);
}

TEST_F(EndingTest, APizzaWithNeitherToppingsNorSauceIsCrunchy) {
  EnterEnding(8);
  // Past the reaction voice, yet before the reload at 6 seconds. The tap then restarts the
  // countdown, so the 3 seconds that follow stay within the ending.
  StepSeconds(5);
  const double heardFrom = game().audio().now();
  TapObject("pizzaToEat", "pizzaObj");
  StepSeconds(3);
  std::vector<std::string> clips;
  for (const auto& st : game().audio().started())
    if (st.time >= heardFrom) clips.push_back(st.clip);
  EXPECT_EQ(Named(clips), std::vector<std::string>{"plain"});
  // Collected as text, so that a failure prints the logged lines themselves.
  std::vector<std::string> problems;
  for (const auto& line : ProblemsLogged()) problems.push_back(line.text);
  EXPECT_EQ(problems, std::vector<std::string>{});
}

TEST_F(EndingTest, IdleEndingIndexStillLeadsToANewPizza) {
  EnterEnding(-1);
  EXPECT_TRUE(Logged("EndingCanvas: no reaction for ending -1"));
  EXPECT_EQ(Find("reactionPlace", kEnd)->childCount(), 0u);
  const auto loads = engine::SceneManager::loadCount();
  // Just past the 6 seconds of an untouched countdown, which has to run even though no reaction
  // was made.
  StepSeconds(6.1);
  EXPECT_EQ(engine::SceneManager::loadCount(), loads + 1);
  EXPECT_EQ(PizzaSceneManager::curStep(), StepType::Mix);
}

}  // namespace
