// The album on disk: pages kept newest first and at most sixty, a save cut short by a kill
// never leaving a broken page, and copies made only of the album's own pages.
#include "game/album/album_store.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "engine/platform/platform.hpp"
#include "engine/resources/png_codec.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

namespace fs = std::filesystem;

// A small picture whose every pixel tells which pizza it was.
engine::RgbaPicture Numbered(int n) {
  engine::RgbaPicture picture(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      std::uint8_t* p = picture.at(x, y);
      p[0] = static_cast<std::uint8_t>(n);
      p[1] = static_cast<std::uint8_t>(x * 30);
      p[2] = static_cast<std::uint8_t>(y * 30);
      p[3] = 255;
    }
  return picture;
}

int NumberOf(const fs::path& page) {
  auto read = engine::ReadPng(page);
  EXPECT_TRUE(read) << read.error;
  return read ? read.value->at(0, 0)[0] : -1;
}

class AlbumStoreTest : public testing_support::GameTest {};

TEST_F(AlbumStoreTest, KeepsTheNewestSixtyNewestFirst) {
  EXPECT_TRUE(AlbumStore::List().empty());
  for (int n = 1; n <= 62; ++n) ASSERT_TRUE(AlbumStore::Save(Numbered(n)));
  const auto pages = AlbumStore::List();
  ASSERT_EQ(pages.size(), AlbumStore::kMostKept);
  EXPECT_EQ(NumberOf(pages.front()), 62);
  EXPECT_EQ(NumberOf(pages[1]), 61);
  EXPECT_EQ(NumberOf(pages.back()), 3);
  EXPECT_EQ(pages.front().parent_path(), engine::Platform::dataFolder() / "album");
  // The pixels come back as they went in.
  auto read = engine::ReadPng(pages.front());
  ASSERT_TRUE(read);
  EXPECT_EQ(read.value->pixels, Numbered(62).pixels);
}

TEST_F(AlbumStoreTest, OnlyItsOwnNamesArePagesAndNothingElseIsTouched) {
  const fs::path folder = AlbumStore::Folder();
  fs::create_directories(folder);
  for (const char* stranger : {"notes.txt", "pizza-1.png", "pizza-000009-2026122-101010.png",
                               "pizza-00000x-20261225-101010.png"})
    std::ofstream(folder / stranger) << "not a page";
  ASSERT_TRUE(AlbumStore::Save(Numbered(1)));
  ASSERT_TRUE(AlbumStore::Save(Numbered(2)));
  const auto pages = AlbumStore::List();
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(NumberOf(pages[0]), 2);
  EXPECT_TRUE(fs::exists(folder / "notes.txt"));
  EXPECT_TRUE(fs::exists(folder / "pizza-1.png"));
  // Copies are made of pages only, never of a path from elsewhere.
  EXPECT_FALSE(AlbumStore::CopyToPictures(folder / "notes.txt"));
  EXPECT_FALSE(AlbumStore::CopyToPictures(fs::path("/etc") / pages[0].filename()));
}

TEST_F(AlbumStoreTest, AKillDuringASaveLeavesOnlyWholePages) {
  // A bigger picture, so that a kill often lands in the middle of a write.
  engine::RgbaPicture big(700, 700);
  for (std::size_t i = 0; i < big.pixels.size(); ++i)
    big.pixels[i] = static_cast<std::uint8_t>((i * 2654435761u) >> 13);
  for (int round = 0; round < 4; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Saves until it is killed; the parent counts only the pictures on disk, so a save
      // that fails is simply followed by the next.
      for (;;)
        if (!AlbumStore::Save(big)) continue;
    }
    // Killed once it has saved at least once more, a little later each round, so that
    // the kill lands at different points of a write however busy the machine is.
    const std::size_t before = AlbumStore::List().size();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (AlbumStore::List().size() == before && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    std::this_thread::sleep_for(std::chrono::milliseconds(3 + round * 7));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
  }
  const auto pages = AlbumStore::List();
  ASSERT_FALSE(pages.empty());
  EXPECT_LE(pages.size(), AlbumStore::kMostKept);
  for (const fs::path& page : pages) {
    auto read = engine::ReadPng(page);
    EXPECT_TRUE(read) << page << ": " << read.error;
  }
  // The next save clears what a kill left half-written and adds the page on top.
  ASSERT_TRUE(AlbumStore::Save(Numbered(7)));
  EXPECT_EQ(NumberOf(AlbumStore::List().front()), 7);
  for (const auto& entry : fs::directory_iterator(AlbumStore::Folder()))
    EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
}

TEST_F(AlbumStoreTest, CopiesAPageIntoThePicturesFolder) {
  const fs::path pictures = AlbumStore::Folder().parent_path() / "my pictures";
  ::setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
  ASSERT_TRUE(AlbumStore::Save(Numbered(5)));
  const fs::path page = AlbumStore::List().front();
  auto copied = AlbumStore::CopyToPictures(page);
  ::unsetenv("XDG_PICTURES_DIR");
  ASSERT_TRUE(copied) << copied.error;
  EXPECT_EQ(copied.value->parent_path(), pictures);
  EXPECT_EQ(NumberOf(*copied.value), 5);
}

}  // namespace
