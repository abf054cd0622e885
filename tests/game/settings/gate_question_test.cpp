/*
 * Checks gate questions from three sides: random draws over many seeds, digit lists given by hand,
 * and the words shown for the digits. The draws share one global random generator, which is seeded
 * again before each question.
 */
#include "game/settings/gate_question.hpp"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

#include "engine/core/random.hpp"
#include "game/services/platform/term_text.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

class GateQuestionTest : public testing_support::GameTest {};

TEST_F(GateQuestionTest, DrawnQuestionsUseEveryDigitEverywhereAndNeverRepeatANeighbour) {
  std::array<std::set<int>, GateQuestion::kDigitCount> seen;
  for (std::uint64_t seed = 1; seed <= 300; ++seed) {
    engine::Random::Seed(seed);
    const GateQuestion question = GateQuestion::Draw();
    const auto& digits = question.digits();
    // Stops the test on a wrong size, since a longer question would index past the end of seen
    // below.
    ASSERT_EQ(digits.size(), static_cast<std::size_t>(GateQuestion::kDigitCount)) << seed;
    for (std::size_t i = 0; i < digits.size(); ++i) {
      ASSERT_GE(digits[i], 0);
      ASSERT_LE(digits[i], 9);
      if (i > 0) {
        ASSERT_NE(digits[i], digits[i - 1]) << "seed " << seed;
      }
      seen[i].insert(digits[i]);
    }
  }
  // A place that never drew some digit, say a leading 0, would hold fewer than 10 values here.
  for (const auto& place : seen) EXPECT_EQ(place.size(), 10u);
}

TEST_F(GateQuestionTest, OnlyDigitsWithoutRepeatedNeighboursMakeAQuestion) {
  struct Case {
    std::vector<int> digits;
    bool accepted;
  };
  // The accepted case holds both bounds and repeats digits that are not adjacent; the others break
  // the lower bound, the upper bound and the neighbour rule in turn.
  for (const Case& c : {Case{{0, 9, 0, 9}, true}, Case{{-1, 2, 3}, false}, Case{{1, 10, 2}, false},
                        Case{{4, 4, 1}, false}}) {
    const GateQuestion question = GateQuestion::FromDigits(c.digits);
    EXPECT_EQ(!question.empty(), c.accepted) << ::testing::PrintToString(c.digits);
    // A rejected list leaves a question that not even the same digits answer.
    EXPECT_EQ(question.IsAnsweredBy(c.digits), c.accepted);
  }
  // One error for each of the three rejected lists, none for the accepted one.
  EXPECT_EQ(ProblemsLogged(engine::LogLevel::Error).size(), 3u);
}

TEST_F(GateQuestionTest, TheDigitsReadAsTheGamesOwnWordsInEachContentLanguage) {
  const GateQuestion question = GateQuestion::FromDigits({7, 2, 5, 0});
  struct Case {
    LanguageId language;
    const char* words;
  };
  // German expects the English words, which serve as the fallback.
  for (const Case& c : {Case{LanguageId::Korean, "칠, 이, 오, 영"},
                        Case{LanguageId::English, "seven, two, five, zero"},
                        Case{LanguageId::Portuguese, "sete, dois, cinco, zero"},
                        Case{LanguageId::Spanish, "siete, dos, cinco, cero"},
                        Case{LanguageId::German, "seven, two, five, zero"}})  // not offered
    EXPECT_EQ(question.Words(c.language), c.words);

  // The gate's other lines are translated in all four languages.
  for (const char* key : {"gate_title", "gate_instruction", "gate_erase", "gate_wait"})
    EXPECT_EQ(TermText::table().LanguagesOf(key),
              (std::vector<std::string>{"en", "es", "ko", "pt"}))
        << key;
}

}  // namespace
