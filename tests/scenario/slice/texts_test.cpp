// The puzzle's words in the content language: titles, the result card's title, its
// accuracy (the number written as the language writes it) and what opens the next pizza,
// on the real scenes in each of the four languages.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/graphic.hpp"
#include "tests/scenario/slice/slice_fixture.hpp"

namespace {

class SliceTextsTest : public slice_tests::SliceTest {
 protected:
  std::string Text(const char* name) { return Find(name)->GetComponent<engine::Text>()->text; }
};

TEST_F(SliceTextsTest, EveryTextIsInTheContentLanguage) {
  struct Case {
    LanguageId language;
    const char* menuTitle;
    const char* levelsTitle;
    const char* galleryTitle;
    const char* resultTitle;  // at 22.5 %
    const char* accuracy;
    const char* message;
  };
  const Case cases[] = {
      {LanguageId::Korean, "피자 조각 퍼즐", "피자를 골라요", "나의 피자", "다시 해 봐요",
       "정확도 22.5%", "90% 이상이면 다음 피자가 열려요!"},
      {LanguageId::English, "PIZZA SLICES", "CHOOSE A PIZZA", "MY PIZZAS", "TRY AGAIN",
       "ACCURACY 22.5%", "Reach 90% to open the next pizza!"},
      {LanguageId::Portuguese, "FATIAS DE PIZZA", "ESCOLHA UMA PIZZA", "MINHAS PIZZAS",
       "TENTE DE NOVO", "PRECISÃO 22,5%", "Chegue a 90% para abrir a próxima pizza!"},
      {LanguageId::Spanish, "PORCIONES DE PIZZA", "ELIGE UNA PIZZA", "MIS PIZZAS", "¡OTRA VEZ!",
       "PRECISIÓN 22,5%", "¡Llega al 90% para abrir la próxima pizza!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.menuTitle);
    Lumora::Util::LumoLanguageManager::SetContentsLanguage(c.language);
    StoreLevels(-1);
    engine::Prefs::SetInt("level_1", 0);
    LoadScene("Menu");
    Step(2);
    EXPECT_EQ(Text("title"), c.menuTitle);
    LoadScene("Level Select");
    Step(2);
    EXPECT_EQ(Text("title"), c.levelsTitle);
    LoadScene("Gallery");
    Step(2);
    EXPECT_EQ(Text("title"), c.galleryTitle);
    Globals::CURRENT_LEVEL() = 1;
    Globals::LEVEL_ACCURACY() = 22.5f;
    LoadScene("Level End");
    Step(2);
    EXPECT_EQ(Text("title"), c.resultTitle);
    EXPECT_EQ(Text("accuracy"), c.accuracy);
    EXPECT_EQ(Text("message"), c.message);
    EXPECT_TRUE(Find("message")->activeSelf());
  }
}

}  // namespace
