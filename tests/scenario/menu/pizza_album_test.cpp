// The pizza album, opened from the main menu and flipped through with its arrows, as a
// child does; the copy to the computer, behind the parental gate, as a parent does.
#include "game/album/pizza_album.hpp"

#include <cstdlib>
#include <filesystem>

#include "engine/resources/png_codec.hpp"
#include "game/album/album_store.hpp"
#include "tests/scenario/settings/settings_fixture.hpp"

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
  EXPECT_TRUE(Shown("emptyPage"));
  for (const char* hidden : {"page", "prevBtn", "nextBtn", "saveBtn"}) EXPECT_FALSE(Shown(hidden));
  TapObject("closeBtn", "PizzaAlbum");
  EXPECT_FALSE(Find("PizzaAlbum")->activeSelf());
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
  TapObject("nextBtn", "PizzaAlbum");
  TapObject("nextBtn", "PizzaAlbum");
  EXPECT_EQ(ShownFile(), pages[2]);
  EXPECT_FALSE(Shown("nextBtn"));  // the oldest
  TapObject("prevBtn", "PizzaAlbum");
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
