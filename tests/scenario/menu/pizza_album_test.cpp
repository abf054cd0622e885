// The pizza album, opened from the main menu and flipped through with its arrows, as a
// child does, heard as it opens and as its pages turn; the empty album's way to the
// kitchen; the copy to the computer, behind the parental gate, as a parent does.
#include "game/album/pizza_album.hpp"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/scene_manager.hpp"
#include "engine/resources/png_codec.hpp"
#include "game/album/album_store.hpp"
#include "game/menu/main_scene.hpp"
#include "game/sound/caption_bar.hpp"
#include "game/sound/voice_turn.hpp"
#include "tests/scenario/settings/settings_fixture.hpp"
#include "tests/support/screenshots.hpp"

namespace {

namespace fs = std::filesystem;

engine::RgbaPicture Coloured(std::uint8_t red) {
  engine::RgbaPicture picture(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      std::uint8_t* p = picture.at(x, y);
      p[0] = red;
      p[3] = 255;
    }
  return picture;
}

class PizzaAlbumTest : public testing_support::SettingsTest {
 protected:
  void OpenAlbum() {
    LoadScene("MainScene");
    Step();
    TapObject("albumBtn");
    Step();
  }
  // Each helper reads as "nothing shown" when the album is not there (a dialog took the
  // tap), so such a run fails its checks instead of ending the whole program.
  PizzaAlbum* Album() {
    engine::GameObject* album = Find("PizzaAlbum");
    return album ? album->GetComponent<PizzaAlbum>() : nullptr;
  }
  bool Shown(const char* name) {
    engine::GameObject* object = Find(name, "PizzaAlbum");
    return object && object->activeInHierarchy();
  }
  std::size_t Heard(const std::string& clip, std::size_t since) {
    const auto clips = ClipsSince(since);
    return static_cast<std::size_t>(std::count(clips.begin(), clips.end(), clip));
  }
  // Steps until `clip` has started since `since`, for at most `seconds`.
  bool HeardWithin(const std::string& clip, std::size_t since, double seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
      if (Heard(clip, since) > 0) return true;
      Step();
    }
    return Heard(clip, since) > 0;
  }
  std::string Caption() {
    engine::GameObject* caption = Find("caption");
    if (!caption || !caption->activeInHierarchy()) return "";
    return caption->GetComponent<engine::Text>()->text;
  }
  fs::path ShownFile() {
    PizzaAlbum* album = Album();
    engine::Image* page = album ? album->page.get() : nullptr;
    return page && page->sprite ? page->sprite->file : fs::path{};
  }
};

TEST_F(PizzaAlbumTest, AnEmptyAlbumWaitsForTheFirstPizza) {
  OpenAlbum();
  ASSERT_NE(Find("PizzaAlbum"), nullptr);
  EXPECT_TRUE(Find("PizzaAlbum")->activeSelf());
  for (const char* shown : {"emptyPage", "emptyMaru", "cookBtn"}) EXPECT_TRUE(Shown(shown));
  for (const char* hidden : {"page", "prevBtn", "nextBtn", "saveBtn"}) EXPECT_FALSE(Shown(hidden));
  const testing_support::Picture shot = testing_support::Shoot("album-empty");
  for (const char* drawn : {"emptyMaru", "cookBtn"})
    testing_support::ExpectDrawnInItsPlace(shot, Find(drawn, "PizzaAlbum"), drawn, "album-empty");
  TapObject("closeBtn", "PizzaAlbum");
  EXPECT_FALSE(Find("PizzaAlbum")->activeSelf());
}

TEST_F(PizzaAlbumTest, TheEmptyAlbumsBigButtonTakesTheChildToTheKitchen) {
  OpenAlbum();
  Lumora::Util::LumoAnalyticsManager::ClearRecordedEvents();
  const std::size_t before = ClipCount();
  TapObject("cookBtn", "PizzaAlbum");
  Step();
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "PizzaScene");
  EXPECT_EQ(Heard("Sounds/common/btn_click", before), 1u);
  // Counted as every other way into the kitchen from the menu.
  const auto& events = Lumora::Util::LumoAnalyticsManager::RecordedEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].key, "main_enter");

  // Once there is a pizza, the album shows it and no longer offers the way.
  LoadScene("MainScene");
  ASSERT_TRUE(AlbumStore::Save(Coloured(50)));
  Step();
  TapObject("albumBtn");
  Step();
  for (const char* hidden : {"emptyPage", "emptyMaru", "cookBtn"}) EXPECT_FALSE(Shown(hidden));
  EXPECT_TRUE(Shown("page"));
}

// Maru speaks as the album opens, in the content language and with its caption: about the
// child's pizzas, or, while there is none, asking for one.
TEST_F(PizzaAlbumTest, OpeningTheAlbumSpeaksALineWithItsCaption) {
  const struct {
    LanguageId language;
    const char* code;
    bool withPizza;
    const char* words;
  } cases[] = {
      {LanguageId::Korean, "ko", false, "아직 피자가 없네. 같이 만들어 볼까?"},
      {LanguageId::English, "en", false, "No pizzas yet. Let's make one!"},
      {LanguageId::Portuguese, "pt", false, "Ainda não tem pizza. Vamos fazer uma!"},
      {LanguageId::Spanish, "es", false, "Aún no hay pizzas. ¡Hagamos una!"},
      {LanguageId::English, "en", true, "Look at the pizzas you made!"},
      {LanguageId::Korean, "ko", true, "네가 만든 피자들이야!"},
  };
  Lumora::Util::CaptionBar::SetEnabled(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.code) + (c.withPizza ? " with a pizza" : " empty"));
    if (c.withPizza && AlbumStore::List().empty()) {
      ASSERT_TRUE(AlbumStore::Save(Coloured(9)));
    }
    Lumora::Util::LumoLanguageManager::SetContentsLanguage(c.language);
    const std::size_t before = ClipCount();
    OpenAlbum();
    const std::string line =
        std::string("Sounds/album/res-") + c.code + (c.withPizza ? "/album_open" : "/album_empty");
    EXPECT_EQ(Heard(line, before), 1u) << "said as the album opens";
    Step();
    EXPECT_EQ(Caption(), c.words);
    TapObject("closeBtn", "PizzaAlbum");
    StepSeconds(4);  // the line is over before the next opening
  }
}

// A voice already speaking, Maru's own line on the menu, is let finish: two voices never
// talk at once.
TEST_F(PizzaAlbumTest, TheAlbumsLineWaitsForMarusLineOnTheMenu) {
  LoadScene("MainScene");
  Step();
  const std::size_t before = ClipCount();
  TapObject("characterBtn");
  ASSERT_TRUE(Lumora::Util::AVoiceIsSpeaking());
  TapObject("albumBtn");
  Step();
  const std::string line = "Sounds/album/res-en/album_empty";
  EXPECT_EQ(Heard(line, before), 0u);
  ASSERT_TRUE(HeardWithin(line, before, PizzaAlbum::kLineMostWaitSeconds));
  EXPECT_EQ(Heard(line, before), 1u);
  const auto startOf = [&](const std::string& clip) {
    for (const auto& started : game().audio().started())
      if (started.clip == clip) return started.time;
    return -1.0;
  };
  const double maru = startOf("Sounds/main/res-en/delicious");
  ASSERT_GE(maru, 0);
  EXPECT_GE(startOf(line), maru + MainScene::Current()->moxTouchClip->length - 1.0 / 60);
}

TEST_F(PizzaAlbumTest, TheArrowsFlipFromTheNewestPizzaToTheOldest) {
  for (std::uint8_t red : {10, 20, 30}) ASSERT_TRUE(AlbumStore::Save(Coloured(red)));
  const auto pages = AlbumStore::List();
  ASSERT_EQ(pages.size(), 3u);
  OpenAlbum();
  EXPECT_FALSE(Shown("emptyPage"));
  EXPECT_EQ(ShownFile(), pages[0]);
  EXPECT_FALSE(Shown("prevBtn"));  // nothing newer
  EXPECT_TRUE(Shown("nextBtn"));
  // Each page turns with its sound, and nothing else is heard.
  const auto turn = [&](const char* arrow) {
    const std::size_t before = ClipCount();
    TapObject(arrow, "PizzaAlbum");
    EXPECT_EQ(ClipsSince(before), std::vector<std::string>{"Sounds/album/page_turn"}) << arrow;
  };
  turn("nextBtn");
  turn("nextBtn");
  EXPECT_EQ(ShownFile(), pages[2]);
  EXPECT_FALSE(Shown("nextBtn"));  // the oldest
  turn("prevBtn");
  EXPECT_EQ(ShownFile(), pages[1]);
  // Closed and opened again: back at the newest, with a pizza made meanwhile on top.
  TapObject("closeBtn", "PizzaAlbum");
  ASSERT_TRUE(AlbumStore::Save(Coloured(40)));
  TapObject("albumBtn");
  Step();
  EXPECT_EQ(ShownFile(), AlbumStore::List().front());
  ASSERT_NE(Album(), nullptr);
  EXPECT_EQ(Album()->pages().size(), 4u);
}

TEST_F(PizzaAlbumTest, CopyingToTheComputerNeedsAGrownUp) {
  const fs::path pictures = AlbumStore::Folder().parent_path() / "pictures";
  ::setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
  ASSERT_TRUE(AlbumStore::Save(Coloured(77)));
  OpenAlbum();

  // A child tapping the keys at random is not let through.
  TapObject("saveBtn", "PizzaAlbum");
  ASSERT_NE(Gate(), nullptr);
  TapObject("gate_close");
  Step();
  EXPECT_EQ(Gate(), nullptr);
  EXPECT_FALSE(fs::exists(pictures));
  EXPECT_FALSE(Shown("savedMark"));

  TapObject("saveBtn", "PizzaAlbum");
  ASSERT_NE(Gate(), nullptr);
  TapKeys(AnswerKeys());
  Step();
  ::unsetenv("XDG_PICTURES_DIR");
  ASSERT_TRUE(fs::exists(pictures));
  const fs::path copy = pictures / ("Marulo " + AlbumStore::List().front().filename().string());
  auto read = engine::ReadPng(copy);
  ASSERT_TRUE(read) << read.error;
  EXPECT_EQ(read.value->at(3, 3)[0], 77);
  EXPECT_TRUE(Shown("savedMark"));
}

}  // namespace
