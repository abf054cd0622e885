// The names a content item is stored under: what the server may send, what is refused
// before any path is made, and how marker names are read back.
#include "game/services/patcher/content_file_names.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Lumora::Util::Patcher;

LumoDLCInfo Record(std::int32_t id, std::string language, std::string tag, std::string url) {
  return {id, 100, std::move(language), std::move(tag), std::move(url)};
}

TEST(ContentFileNamesTest, AListedItemGetsItsContentAndMarkerNames) {
  const auto names = ContentFileNamesFor(Record(12, "KO", "a1b2", "https://cdn.test/v/12.mp4"));
  ASSERT_TRUE(names) << names.error;
  EXPECT_EQ(names.value->originFileName, "12_KO");
  EXPECT_EQ(names.value->contentFile, "12_KO.mp4");
  EXPECT_EQ(names.value->markerFile, "12_KO_a1b2_.bin");
}

TEST(ContentFileNamesTest, TheExtensionComesFromThePathsLastSegment) {
  struct Case {
    const char* url;
    const char* extension;  // nullptr: refused
  };
  const Case cases[] = {
      {"http://h/a/b.zip", ".zip"},
      {"http://h/a/b.tar.gz", ".gz"},
      {"http://h/clip.mp4?sig=abc.exe", ".mp4"},
      {"http://h/clip.mp4#frag.sh", ".mp4"},
      {"http://h/clip.webm?x=1#y", ".webm"},
      {"http://cdn.example.com", nullptr},           // a host, no file
      {"http://cdn.example.com/video", nullptr},     // no extension
      {"http://h/dir.v2/video", nullptr},            // the dot is in a folder's name
      {"http://h/clip.", nullptr},                   // empty extension
      {"http://h/clip.mp4%2f..%2f..%2fx", nullptr},  // encoded separators
      {"http://h/clip.m_p4", nullptr},
      {"http://h/clip.mp4\\..\\x", nullptr},
      {"http://h/clip.abcdefghijklmnopq", nullptr},  // 17 characters
  };
  for (const Case& c : cases) {
    const auto extension = ExtensionFromUrl(c.url);
    if (c.extension) {
      ASSERT_TRUE(extension) << c.url << ": " << extension.error;
      EXPECT_EQ(*extension.value, c.extension) << c.url;
    } else {
      EXPECT_FALSE(extension) << c.url << " gave " << extension.value.value_or("");
      EXPECT_FALSE(extension.error.empty());
    }
  }
}

TEST(ContentFileNamesTest, PiecesThatCouldLeaveTheFolderOrCollideAreRefused) {
  const std::string nul("K\0O", 3);
  const std::vector<LumoDLCInfo> refused = {
      Record(-1, "KO", "r1", "http://h/a.mp4"),
      Record(1, "", "r1", "http://h/a.mp4"),
      Record(1, "../KO", "r1", "http://h/a.mp4"),
      Record(1, "K_O", "r1", "http://h/a.mp4"),  // would read back as another item
      Record(1, "K/O", "r1", "http://h/a.mp4"),
      Record(1, nul, "r1", "http://h/a.mp4"),
      Record(1, "ABCDEFGHI", "r1", "http://h/a.mp4"),
      Record(1, "KO", "", "http://h/a.mp4"),
      Record(1, "KO", "a_b", "http://h/a.mp4"),
      Record(1, "KO", "..", "http://h/a.mp4"),
      Record(1, "KO", "%2e%2e", "http://h/a.mp4"),
      Record(1, "KO", "a\\b", "http://h/a.mp4"),
      Record(1, "KO", std::string(65, 'a'), "http://h/a.mp4"),
      Record(1, "KO", "r1", "http://h/a"),
  };
  for (const LumoDLCInfo& record : refused) {
    const auto names = ContentFileNamesFor(record);
    EXPECT_FALSE(names) << record.nID << " " << record.contentsLanguage << " " << record.checksum
                        << " " << record.downloadURL << " gave "
                        << (names ? names.value->contentFile : "");
  }
  EXPECT_TRUE(ContentFileNamesFor(Record(1, "KO", std::string(64, 'a'), "http://h/a.mp4")));
}

TEST(ContentFileNamesTest, OnlyWellFormedMarkersOfTheItemGiveItsStoredTag) {
  const std::vector<std::string> names = {
      "12_KO.mp4",           // the content file
      "112_KO_zz_.bin",      // another item whose name contains "12_KO_"
      "12_KO_old_.bin.tmp",  // a temporary file an interrupted write left
      "12_KO__.bin",         // no tag
      "12_EN_en1_.bin",      // another language
      "12_KO_a1b2_.bin",
      "12_KO_c3_.bin",  // a second marker: the item's state is ambiguous
  };
  using Tags = std::vector<std::string>;
  EXPECT_EQ(StoredTagsOf(names, "12_KO"), (Tags{"a1b2", "c3"}));
  EXPECT_EQ(StoredTagsOf(names, "112_KO"), Tags{"zz"});
  EXPECT_EQ(StoredTagsOf(names, "13_KO"), Tags{});
  EXPECT_FALSE(ParseMarkerName("12_KO_a_b_.bin"));
  EXPECT_FALSE(ParseMarkerName("x_KO_a_.bin"));
}

TEST(ContentFileNamesTest, ContentFilesOfAnItemAreKnownUnderAnyExtensionButNotTheirNeighbours) {
  struct Case {
    const char* name;
    bool ofItem;
  };
  for (const Case& c : std::vector<Case>{{"12_KO.mp4", true},
                                         {"12_KO.zip", true},
                                         {"12_KO.", false},
                                         {"12_KO", false},
                                         {"112_KO.mp4", false},
                                         {"12_KOR.mp4", false},
                                         {"12_KO_a1_.bin", false},
                                         {"12_KO.mp4.3.tmp", false},
                                         {"12_KO.tmp", false}})
    EXPECT_EQ(IsContentFileOf(c.name, "12_KO"), c.ofItem) << c.name;
  // A URL naming a ".tmp" file would be taken for a temporary file and removed at start.
  EXPECT_TRUE(ExtensionProblem("TMP"));
  EXPECT_FALSE(ExtensionFromUrl("http://h/c/12.tmp"));
}

}  // namespace
