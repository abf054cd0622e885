/*
 * Feeds JSON text to the patcher's parsers and checks the parsed value, the entries left out or
 * the reason for a refusal. The version text stands or falls as a whole when a top-level part is
 * missing or of the wrong kind, while the list text loses just its broken entries. The update
 * decision then compares the leading number of app_info's version with that of the running app.
 * Each test builds its own input and shares no state with the others, so their order does not
 * matter.
 */
#include "game/services/patcher/patch_data_format.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/services/consent/dialog_text_limits.hpp"

namespace {

using Lumora::Util::Patcher::AppMajorVersion;
using Lumora::Util::Patcher::CheckAppUpdate;
using Lumora::Util::Patcher::kMaxPatchTextBytes;
using Lumora::Util::Patcher::LumoDLCInfo;
using Lumora::Util::Patcher::ParseListData;
using Lumora::Util::Patcher::ParseVersionData;
using Lumora::Util::Patcher::RequiredMajorVersion;
using Lumora::Util::Patcher::UpdateCheck;
using nlohmann::json;

// The string version and the bare 5 among the events are deliberate: the first is converted, the
// second is left out, and neither makes the whole text unusable.
const char* const kGoodVersionData = R"({
  "version": "7",
  "notice": {"text": "hi"},
  "app_info": {"version": "1", "force_update": 0},
  "listdata": {"url": "http://127.0.0.1:1/list/a.json"},
  "event": [{"event_id": "a"}, 5, {"event_id": "b"}]
})";

TEST(PatchDataFormatTest, ReadsEveryPartOfAGoodVersionData) {
  const auto result = ParseVersionData(kGoodVersionData);
  ASSERT_TRUE(result.data) << result.error;
  EXPECT_EQ(result.data->version, 7);  // a numeric string counts as an integer
  // The notice is an object here, so it comes back as compact JSON text: the space after the
  // source's colon is gone.
  EXPECT_EQ(result.data->notice, R"({"text":"hi"})");
  EXPECT_EQ(result.data->appInfo.at("version"), "1");
  EXPECT_EQ(result.data->cdnListData.at("url"), "http://127.0.0.1:1/list/a.json");
  ASSERT_EQ(result.data->eventList.size(), 2U);  // the number is left out, order kept
  EXPECT_EQ(result.data->eventList[1].at("event_id"), "b");
  // The input has two oddities, the string version and the bare 5, yet just one note results.
  EXPECT_EQ(result.notes.size(), 1U);
}

TEST(PatchDataFormatTest, RefusesUnusableVersionTextWithAReason) {
  // The baseline has to parse, because many texts below are this one with a single part removed or
  // spoiled. Their refusal can then be put down to that part.
  const std::string complete =
      R"({"version":1,"notice":"","app_info":{},"listdata":{},"event":[]})";
  ASSERT_TRUE(ParseVersionData(complete).data);
  // A null notice reads as empty text, whereas a notice key that is absent is refused below.
  const auto nullNotice =
      ParseVersionData(R"({"version":1,"notice":null,"app_info":{},"listdata":{},"event":[]})");
  ASSERT_TRUE(nullNotice.data) << nullNotice.error;
  EXPECT_EQ(nullNotice.data->notice, "");
  // 4294967296 is 2^32, one past the unsigned 32-bit range, and 1e400 is beyond what a double
  // holds. The last text is balanced, valid JSON nested 100000 deep: it has to end in an error and
  // not in an exhausted stack.
  const std::vector<std::string> unusable = {
      "",
      "<html><body>Sign in to the network</body></html>",
      complete.substr(0, complete.size() / 2),  // cut short
      "[1, 2]",
      R"({"version":1,"notice":"","listdata":{},"event":[]})",                // no app_info
      R"({"version":1,"notice":"","app_info":[],"listdata":{},"event":[]})",  // not an object
      R"({"version":1,"notice":"","app_info":{},"event":[]})",                // no listdata
      R"({"version":1,"notice":"","app_info":{},"listdata":{},"event":{}})",  // event not array
      R"({"version":1,"app_info":{},"listdata":{},"event":[]})",              // no notice
      R"({"notice":"","app_info":{},"listdata":{},"event":[]})",              // no version
      R"({"version":"v2","notice":"","app_info":{},"listdata":{},"event":[]})",
      R"({"version":4294967296,"notice":"","app_info":{},"listdata":{},"event":[]})",
      R"({"version":1.5,"notice":"","app_info":{},"listdata":{},"event":[]})",
      std::string(kMaxPatchTextBytes + 1, ' '),
      R"({"version":1e400,"notice":"","app_info":{},"listdata":{},"event":[]})",
      R"({"version":1,"notice":)" + std::string(100000, '[') + std::string(100000, ']') +
          R"(,"app_info":{},"listdata":{},"event":[]})",
  };
  for (const std::string& text : unusable) {
    const auto result = ParseVersionData(text);
    EXPECT_FALSE(result.data) << text.substr(0, 80);
    EXPECT_FALSE(result.error.empty()) << text.substr(0, 80);
  }
}

TEST(PatchDataFormatTest, ListKeepsGoodEntriesInOrderAndSkipsBrokenOnes) {
  // Two of the eight entries survive, 12 and 16. The six skipped ones have no url, no id, a
  // negative size, an id of 2^32, a string for data, or are no object. Item 16 shows the leniency:
  // its id and size are numeric strings, and its numeric checksum becomes the text "3".
  const auto result = ParseListData(R"({"data": {"album_list": [
    {"album_item_id": 12, "lang": "KO", "data": {"size": 2048, "checksum": "a1b2", "url": "http://h/c/12.mp4"}},
    {"album_item_id": 13, "lang": "EN", "data": {"size": 10, "checksum": "x"}},
    {"lang": "EN", "data": {"size": 10, "checksum": "x", "url": "u"}},
    {"album_item_id": 14, "lang": "EN", "data": {"size": -1, "checksum": "x", "url": "u"}},
    {"album_item_id": 4294967296, "lang": "EN", "data": {"size": 1, "checksum": "x", "url": "u"}},
    {"album_item_id": 15, "lang": "EN", "data": "none"},
    "text",
    {"album_item_id": "16", "lang": "ko", "data": {"size": "7", "checksum": 3, "url": "http://h/c/16.zip"}}
  ]}})");
  EXPECT_TRUE(result.error.empty()) << result.error;
  const std::vector<LumoDLCInfo> expected = {
      {12, 2048, "KO", "a1b2", "http://h/c/12.mp4"},
      {16, 7, "ko", "3", "http://h/c/16.zip"},  // lang kept as sent
  };
  EXPECT_EQ(result.records, expected);
  EXPECT_EQ(result.skipped.size(), 6U);
}

TEST(PatchDataFormatTest, ListWithoutEntriesGivesNoRecords) {
  struct Case {
    const char* text;
    bool isError;
  };
  // An empty, absent or null album_list means there is nothing to fetch and is no error. A list of
  // the wrong type, a missing "data" or text that is not complete JSON is one, so a caller can
  // tell an empty list from a broken answer.
  const Case cases[] = {
      {R"({"data": {"album_list": []}})", false},
      {R"({"data": {}})", false},
      {R"({"data": {"album_list": null}})", false},
      {R"({"data": {"album_list": {}}})", true},
      {R"({"other": 1})", true},
      {"", true},
      {"<!DOCTYPE html><html></html>", true},
      {R"({"data": {"album_list": [{"album_item_id": 1,)", true},
  };
  for (const Case& c : cases) {
    const auto result = ParseListData(c.text);
    EXPECT_TRUE(result.records.empty()) << c.text;
    EXPECT_EQ(!result.error.empty(), c.isError) << c.text;
  }
  // The depth sits in one entry's lang, yet the whole list is refused. Looking for "nested" in the
  // error ties the failure to the depth and not to the wrong type of lang.
  const std::string deep = R"({"data": {"album_list": [{"album_item_id": 1, "lang": )" +
                           std::string(100000, '[') + std::string(100000, ']') +
                           R"(, "data": {"size": 1, "checksum": "x", "url": "u"}}]}})";
  const auto result = ParseListData(deep);
  EXPECT_TRUE(result.records.empty());
  EXPECT_NE(result.error.find("nested"), std::string::npos) << result.error;
}

// The required version may be split by a comma or a dot. The app's own version is read more
// strictly: "2.x" and "1..2" give nothing although their first part is a number.
TEST(PatchDataFormatTest, VersionNumbersCountByTheirFirstNumber) {
  EXPECT_EQ(RequiredMajorVersion("3,1"), 3);
  EXPECT_EQ(RequiredMajorVersion("3.1"), 3);
  EXPECT_EQ(RequiredMajorVersion("12"), 12);
  EXPECT_EQ(RequiredMajorVersion("x.1"), std::nullopt);
  EXPECT_EQ(RequiredMajorVersion(""), std::nullopt);
  EXPECT_EQ(AppMajorVersion("2.9"), 2);
  EXPECT_EQ(AppMajorVersion("3"), 3);
  EXPECT_EQ(AppMajorVersion("1.0.3"), 1);
  EXPECT_EQ(AppMajorVersion("2.x"), std::nullopt);
  EXPECT_EQ(AppMajorVersion("beta"), std::nullopt);
  EXPECT_EQ(AppMajorVersion("1..2"), std::nullopt);
  EXPECT_EQ(AppMajorVersion(""), std::nullopt);
}

TEST(PatchDataFormatTest, UpdateDecisionFollowsVersionsAndForceFlag) {
  using Kind = UpdateCheck::Kind;
  struct Case {
    const char* appInfo;
    const char* appVersion;
    Kind kind;
    bool hasReason;
  };
  // Major numbers decide: "3,1" against "2.9" is 3 > 2 and offers an update, against "3.0" it is 3
  // = 3 and does not. An optional update also needs a notice to show, a forced one does not. A
  // reason is given when the data cannot be judged, not for an ordinary "no update"; the flag may
  // be 1 or "1", but true is not accepted.
  const Case cases[] = {
      {R"({"version": "3,1", "force_update": 0, "notice": "New pizzas"})", "2.9", Kind::Optional,
       false},
      {R"({"version": "3,1", "force_update": 0, "notice": "New pizzas"})", "3.0", Kind::None,
       false},
      {R"({"version": "3,1", "force_update": 0})", "2.9", Kind::None, false},  // nothing to say
      {R"({"version": "3", "force_update": 1})", "2.9", Kind::Forced, false},
      {R"({"version": "3", "force_update": "1"})", "1.0.3", Kind::Forced, false},
      {R"({"version": "3", "force_update": 1})", "3", Kind::None, false},
      {R"({"version": "3", "notice": "n"})", "1", Kind::None, true},     // no force_update
      {R"({"force_update": 1, "notice": "n"})", "1", Kind::None, true},  // no version
      {R"({"version": "new", "force_update": 1})", "1", Kind::None, true},
      {R"({"version": "3", "force_update": true})", "1", Kind::None, true},
      {R"({"version": "3", "force_update": 1})", "dev", Kind::None, true},
  };
  for (const Case& c : cases) {
    const auto check = CheckAppUpdate(json::parse(c.appInfo), c.appVersion);
    EXPECT_EQ(check.kind, c.kind) << c.appInfo << " at " << c.appVersion;
    EXPECT_EQ(!check.reason.empty(), c.hasReason) << c.appInfo << " at " << c.appVersion;
  }
  // The doubled backslash in the JSON decodes to one, so the notice holds a backslash followed by
  // an n, and it must come through unchanged.
  EXPECT_EQ(CheckAppUpdate(json::parse(R"({"version":"2","force_update":0,"notice":"a\\nb"})"), "1")
                .notice,
            "a\\nb");  // the dialog turns the two characters into a line break
}

TEST(PatchDataFormatTest, AnUpdateNoticeLongerThanTheDialogTakesIsCutBetweenCharacters) {
  std::string notice;
  // Two syllables a round make 6000 characters in 18000 bytes, so a limit counted in bytes would
  // give a different cut.
  for (int i = 0; i < 3000; ++i) notice += "\uD53C\uC790";  // three bytes a syllable
  const json appInfo = {{"version", "2"}, {"force_update", 0}, {"notice", notice}};
  const auto check = CheckAppUpdate(appInfo, "1");
  EXPECT_EQ(check.kind, UpdateCheck::Kind::Optional);
  // One character of the limit is reserved for the ellipsis. The kept part is 3 * kept bytes long,
  // which ends exactly after a syllable.
  const std::size_t kept = Lumora::Util::kMaxDialogMessageCharacters - 1;
  EXPECT_EQ(check.notice, notice.substr(0, 3 * kept) + "\u2026");
}

}  // namespace
