/*
 * Checks that an install id is created on the first load from a data folder, saved there and
 * returned by later loads, with a different id for another folder. A file whose content is not a
 * well-formed id is moved aside and a new id takes its place.
 */
#include "game/services/telemetry/install_id.hpp"

#include <gtest/gtest.h>

#include "engine/prefs/durable_file.hpp"
#include "tests/support/game_fixture.hpp"

namespace Lumora::Util {
namespace {

TEST(InstallId, IsMadeOnceAndKeptPerDataFolder) {
  testing_support::TempFolder one;
  testing_support::TempFolder other;
  const std::string id = InstallId::LoadOrCreate(one.path());
  EXPECT_TRUE(InstallId::IsWellFormed(id)) << id;
  EXPECT_EQ(InstallId::LoadOrCreate(one.path()), id);
  // The file holds the id and one newline, which loading has to strip again.
  EXPECT_EQ(engine::ReadWholeFile(one.path() / InstallId::kFileName).bytes, id + "\n");
  EXPECT_NE(InstallId::LoadOrCreate(other.path()), id);
}

TEST(InstallId, AFileWithoutAnIdIsSetAsideAndReplaced) {
  // The last two are near misses: 32 digits in upper case, and 31 in lower case.
  for (const char* content :
       {"", "not an id", "0123456789ABCDEF0123456789ABCDEF", "0123456789abcdef0123456789abcde"}) {
    testing_support::TempFolder folder;
    ASSERT_TRUE(engine::WriteFileDurably(folder.path() / InstallId::kFileName, content));
    const std::string id = InstallId::LoadOrCreate(folder.path());
    EXPECT_TRUE(InstallId::IsWellFormed(id)) << content;
    // The same id again shows that the replacement was saved.
    EXPECT_EQ(InstallId::LoadOrCreate(folder.path()), id) << content;
    int setAside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
      setAside += entry.path().filename().string().starts_with("install_id.broken-");
    EXPECT_EQ(setAside, 1) << content;
  }
}

}  // namespace
}  // namespace Lumora::Util
