/*
 * Turns deep links into a validity flag, an action name and a list of query pairs, and checks all
 * three together with what gets logged. The table tests build one parser per row and count the
 * warnings logged since a mark taken just before. The log is therefore shared state, and the mark
 * has to be read before the parser is built, because parsing happens in the constructor. The two
 * decoders and the URI splitter that sit beneath the parser are also called directly, so a failure
 * there can be told apart from one in splitting the pairs.
 */
#include "game/services/platform/lumo_deep_link_parser.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.hpp"

namespace {

using Lumora::Util::DeepLinkUri;
using Lumora::Util::LumoDeepLinkParser;
using Lumora::Util::UriFormatError;
using Pairs = std::vector<std::pair<std::string, std::string>>;

// `mark` is an earlier `Log::Count()`, so lines logged by previous rows or tests stay out of the
// count. Errors count as well, since the level is a lower bound.
std::size_t WarningsSince(std::size_t mark) {
  return engine::Log::CountAtLeast(engine::LogLevel::Warning, mark);
}

// One link and what the parser must answer for it. `warns` is compared only in the test of escaped
// separators; the other two tables expect a fixed number of warnings for all their rows and ignore
// it.
struct LinkCase {
  std::string url;
  bool valid;
  std::string action;
  // A vector rather than a map, so the order in which the link gives the pairs is compared too.
  Pairs pairs;
  bool warns = false;
};

// With a custom scheme the action is the host in lower case; with an http-like scheme it is the
// path without its slashes, so "/path/x" gives "pathx". A link without query text is invalid and
// has no name, while "marulo:open?a=1" is valid with an empty name because it has no host. The
// last row joins a surrogate pair: D83C gives 0x3C << 10 = 0xF000, DF55 gives 0x355, and 0x10000 +
// 0xF000 + 0x355 = U+1F355.
TEST(DeepLinkParser, ReadsQueryPairsAndActionName) {
  const std::vector<LinkCase> cases = {
      {"marulo://open?a=1&b=2", true, "open", {{"a", "1"}, {"b", "2"}}},
      {"marulo://open", false, "", {}},
      {"marulo://open?", false, "", {}},
      {"marulo://open#a=1", false, "", {}},
      {"https://pizza.example/path/x?a=1", true, "pathx", {{"a", "1"}}},
      {"http://other.example/path/x?a=1", true, "pathx", {{"a", "1"}}},
      {"https://pizza.example?a=1", true, "", {{"a", "1"}}},
      // Any scheme containing "http" names its action by the path.
      {"myhttpapp://host/oven?a=1", true, "oven", {{"a", "1"}}},
      {"marulo://a/b/c?k=v", true, "a", {{"k", "v"}}},
      {"MARULO://OPEN?Key=Val", true, "open", {{"Key", "Val"}}},
      {"marulo://user@open:8080?a=1", true, "open", {{"a", "1"}}},
      {"marulo:open?a=1", true, "", {{"a", "1"}}},
      // "%" separates pairs just as "&" does.
      {"marulo://open?a=1%b=2", true, "open", {{"a", "1"}, {"b", "2"}}},
      // Every "?" goes, including ones inside the query.
      {"marulo://open?a=1?&b=?2", true, "open", {{"a", "1"}, {"b", "2"}}},
      {"marulo://open??a=1", true, "open", {{"a", "1"}}},
      {"marulo://open?a=&=b", true, "open", {{"a", ""}, {"", "b"}}},
      // Only the part after the first "=" and before the second is the value.
      {"marulo://open?a=1=2&b=3", true, "open", {{"a", "1"}, {"b", "3"}}},
      {"marulo://open?a=1#frag&b=2", true, "open", {{"a", "1"}}},
      {"marulo://open?topping=ham+and+corn", true, "open", {{"topping", "ham and corn"}}},
      {"marulo://open?name=%EB%B0%94%EC%82%AD", true, "open", {{"name", "바삭"}}},
      {"marulo://open?name=%u00e9t%u00E9", true, "open", {{"name", "été"}}},
      {"marulo://open?e=%uD83C%uDF55", true, "open", {{"e", "\xF0\x9F\x8D\x95"}}},
  };
  for (const auto& c : cases) {
    const std::size_t mark = engine::Log::Count();
    const LumoDeepLinkParser parser(c.url);
    EXPECT_EQ(parser.IsVaildAction(), c.valid) << c.url;
    EXPECT_EQ(parser.ActionName(), c.action) << c.url;
    EXPECT_EQ(parser.Querys().pairs(), c.pairs) << c.url;
    // Rows that are merely invalid must stay silent too: a link without a query is not reported as
    // a problem.
    EXPECT_EQ(WarningsSince(mark), 0U) << c.url;
  }
}

// The whole link is decoded before it is split, first entities and then percent escapes, so an
// escaped separator acts like a plain one. That is why even a link with its "://" and "?" escaped
// is read normally.
TEST(DeepLinkParser, EscapedSeparatorsSplitAfterDecoding) {
  const std::vector<LinkCase> cases = {
      {"marulo://open?a=1&amp;b=2", true, "open", {{"a", "1"}, {"b", "2"}}},
      {"marulo://open?a=1%26b=2", true, "open", {{"a", "1"}, {"b", "2"}}},
      {"marulo://open?a=1%25b=2", true, "open", {{"a", "1"}, {"b", "2"}}},
      {"marulo://open?a%3D1", true, "open", {{"a", "1"}}},
      {"marulo%3A%2F%2Fopen%3Fa%3D1", true, "open", {{"a", "1"}}},
      // A doubly escaped "%" is decoded once, and then separates pairs.
      {"marulo://open?a=%2526", true, "open", {{"a", ""}}, true},
      // Entities go first, so an entity that spells an escape is decoded twice.
      {"marulo://open?a=&#37;41", true, "open", {{"a", "A"}}},
      {"marulo://open?a=&#x3C;&lt;&gt;&quot;&apos;", true, "open", {{"a", "<<>\"'"}}},
      // A "#" escaped in the link still ends the query once decoded.
      {"marulo://open?a=1%23b=2", true, "open", {{"a", "1"}}},
  };
  for (const auto& c : cases) {
    const std::size_t mark = engine::Log::Count();
    const LumoDeepLinkParser parser(c.url);
    EXPECT_EQ(parser.IsVaildAction(), c.valid) << c.url;
    EXPECT_EQ(parser.ActionName(), c.action) << c.url;
    EXPECT_EQ(parser.Querys().pairs(), c.pairs) << c.url;
    // For "a=%2526" one decoding leaves "a=%26"; the "%" then splits off "26", which has no "="
    // and causes the warning.
    EXPECT_EQ(WarningsSince(mark) > 0, c.warns) << c.url;
  }
}

TEST(DeepLinkParser, MalformedQueryKeepsPairsReadBeforeAndStaysValid) {
  const std::vector<LinkCase> cases = {
      {"marulo://open?a=1&a=2", true, "open", {{"a", "1"}}, true},
      {"marulo://open?a=1&a=2&b=3", true, "open", {{"a", "1"}}, true},
      {"marulo://open?a=1&b&c=3", true, "open", {{"a", "1"}}, true},
      {"marulo://open?a=1&&c=3", true, "open", {{"a", "1"}}, true},
      {"marulo://open?a=1&", true, "open", {{"a", "1"}}, true},
      {"marulo://open?novalue", true, "open", {}, true},
      {"marulo://open??", true, "open", {}, true},
      {"marulo://open?a=1%", true, "open", {{"a", "1"}}, true},
  };
  for (const auto& c : cases) {
    const std::size_t mark = engine::Log::Count();
    const LumoDeepLinkParser parser(c.url);
    EXPECT_EQ(parser.IsVaildAction(), c.valid) << c.url;
    EXPECT_EQ(parser.ActionName(), c.action) << c.url;
    EXPECT_EQ(parser.Querys().pairs(), c.pairs) << c.url;
    // Exactly one warning, because nothing after the first bad part is looked at.
    EXPECT_EQ(WarningsSince(mark), 1U) << c.url;
  }
}

// An empty string is the exception to the rule that a link must be an absolute URI: it neither
// throws nor logs. The total count is compared here, so a line of any level would fail the test.
TEST(DeepLinkParser, EmptyLinkIsInvalidWithoutComplaint) {
  const std::size_t mark = engine::Log::Count();
  const LumoDeepLinkParser parser("");
  EXPECT_FALSE(parser.IsVaildAction());
  EXPECT_TRUE(parser.Querys().empty());
  EXPECT_EQ(parser.ActionName(), "");
  parser.Action();
  EXPECT_EQ(engine::Log::Count(), mark);
}

// The rows cover a missing or malformed scheme, an http link without a host, a port that is not a
// number or is above 65535, broken IPv6 brackets and spaces in the host. The last two reach that
// state by decoding: "+" and "%20" are already spaces when the URI is split.
TEST(DeepLinkParser, NotAnAbsoluteUriThrowsAndLogs) {
  const std::vector<std::string> links = {
      "open?a=1",
      "/path?a=1",
      "?a=1",
      "1app://open?a=1",
      "ma rulo://open?a=1",
      "://open?a=1",
      "https:///x?a=1",
      "http:?a=1",
      "marulo://open:port?a=1",
      "marulo://o:99999?a=1",
      "marulo://[::1?a=1",
      "marulo://[::1]x?a=1",
      "marulo://op en?a=1",
      "marulo://op+en?a=1",
      "https://%20/x?a=1",
  };
  for (const auto& link : links) {
    const std::size_t mark = engine::Log::Count();
    // The braces matter: with parentheses, `LumoDeepLinkParser(link);` would declare a new
    // variable named `link` instead of parsing the string.
    EXPECT_THROW(LumoDeepLinkParser{link}, UriFormatError) << link;
    EXPECT_EQ(WarningsSince(mark), 1U) << link;
  }
}

// "%0A" decodes to a line break inside a part that has no "=", so the warning quotes it. Written
// out as "\x0A", it cannot make the rest of the link look like a log line of its own.
TEST(DeepLinkParser, LogLinesShowControlCharactersAsEscapes) {
  const std::size_t mark = engine::Log::Count();
  const LumoDeepLinkParser parser("marulo://open?a=1&fake%0A[error] line");
  EXPECT_EQ(parser.Querys().size(), 1U);
  const auto lines = engine::Log::Since(mark);
  ASSERT_EQ(lines.size(), 1U);
  EXPECT_EQ(lines[0].text.find('\n'), std::string::npos);
  EXPECT_NE(lines[0].text.find("fake\\x0A[error] line"), std::string::npos) << lines[0].text;
}

// The name is worked out from the current flag, not fixed at construction: after the setter, even
// a custom scheme takes its path "/event/spring" with the slashes dropped.
TEST(DeepLinkParser, DynamicLinkTakesActionFromPath) {
  LumoDeepLinkParser parser("marulo://open/event/spring?a=1");
  EXPECT_EQ(parser.ActionName(), "open");
  parser.SetRecivedDynamicLink(true);
  EXPECT_EQ(parser.ActionName(), "eventspring");
}

TEST(DeepLinkParser, ActionRunsOnlyWhileValid) {
  LumoDeepLinkParser parser("marulo://oven?a=1");
  std::size_t mark = engine::Log::Count();
  parser.Action();
  const auto lines = engine::Log::Since(mark);
  ASSERT_EQ(lines.size(), 1U);
  EXPECT_NE(lines[0].text.find("\"oven\""), std::string::npos) << lines[0].text;

  // Clearing the state also empties the name, although the link itself was parsed successfully.
  parser.SetVaildState(false);
  EXPECT_EQ(parser.ActionName(), "");
  // Marked again because the valid `Action()` above has already added its own line.
  mark = engine::Log::Count();
  parser.Action();
  EXPECT_EQ(engine::Log::Count(), mark);
}

TEST(DeepLinkParser, VeryLongLinkReadsEveryPairAndLogsShortly) {
  std::string link = "marulo://open?";
  constexpr int kPairs = 20000;
  for (int i = 0; i < kPairs; ++i) link += "k" + std::to_string(i) + "=v" + std::to_string(i) + "&";
  // The last "&" would leave an empty part, which makes the query malformed.
  link.pop_back();
  const LumoDeepLinkParser parser(link);
  ASSERT_EQ(parser.Querys().size(), static_cast<std::size_t>(kPairs));
  EXPECT_EQ(parser.Querys().Find("k19999"), "v19999");

  const std::string hugeKey(1'000'000, 'x');
  const std::size_t mark = engine::Log::Count();
  // The huge key has no "=", so it ends up in the warning; the limit below shows that the line
  // quotes it shortened.
  const LumoDeepLinkParser broken("marulo://open?a=1&" + hugeKey);
  EXPECT_EQ(broken.Querys().size(), 1U);
  const auto lines = engine::Log::Since(mark);
  ASSERT_EQ(lines.size(), 1U);
  EXPECT_LT(lines[0].text.size(), 300U);
}

// Incomplete or non-hex escapes stay as written, and decoding resumes right after the "%": "%%41"
// gives "%A". Bytes that do not form valid UTF-8 become U+FFFD (EF BF BD). A sequence cut short
// gives one of them, as in "%E2%82x", while overlong forms, surrogates and values above U+10FFFF
// give one for each byte.
TEST(DeepLinkDecoding, UrlDecodingLeavesBadEscapesAndMendsBadUtf8) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", ""},
      {"a+b", "a b"},
      {"%41%62", "Ab"},
      {"%4", "%4"},
      {"%", "%"},
      {"%zz", "%zz"},
      {"%%41", "%A"},
      {"%u41", "%u41"},
      {"%u004", "%u004"},
      {"%2B", "+"},
      {"%00", std::string(1, '\0')},
      {"%FF", "\xEF\xBF\xBD"},
      {"%C3", "\xEF\xBF\xBD"},
      {"%C3%A9", "\xC3\xA9"},
      {"%C0%AF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                 // overlong "/"
      {"%ED%A0%80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate
      {"%E2%82x", "\xEF\xBF\xBDx"},
      {"%F4%90%80%80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"%uD83C", "\xEF\xBF\xBD"},
      {"%uDF55", "\xEF\xBF\xBD"},
      {"%uD83C%u0041",
       "\xEF\xBF\xBD"
       "A"},
      {"\xE9t\xE9", "\xEF\xBF\xBDt\xEF\xBF\xBD"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(LumoDeepLinkParser::DecodeUrl(in), out) << in;
}

// An entity needs its closing ";" and a name in the exact case, or it stays as text. The input is
// passed over once, so "&amp;amp;" ends as "&amp;" and not "&". Numbers that are zero, a surrogate
// or above 0x10FFFF are left alone.
TEST(DeepLinkDecoding, HtmlEntitiesDecodeOnlyWhenComplete) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"&amp;", "&"},
      {"&amp", "&amp"},
      {"&amp;amp;", "&amp;"},
      {"&AMP;", "&"},  // HTML names some entities in capitals too
      {"&eacute;&Eacute;", "\xC3\xA9\xC3\x89"},
      {"&hearts;&euro;&copy;", "\xE2\x99\xA5\xE2\x82\xAC\xC2\xA9"},
      {"&NotEqualTilde;", "\xE2\x89\x82\xCC\xB8"},            // two characters
      {"&CounterClockwiseContourIntegral;", "\xE2\x88\xB3"},  // the longest name
      {"&eacute", "&eacute"},
      {"&EAcute;", "&EAcute;"},
      {"&nbsp;", "\xC2\xA0"},
      {"&#65;&#x42;&#X43;", "ABC"},
      {"&#0;", "&#0;"},
      {"&#xD800;", "&#xD800;"},
      {"&#x110000;", "&#x110000;"},
      {"&#99999999;", "&#99999999;"},
      {"&#;", "&#;"},
      {"&#x;", "&#x;"},
      {"&unknown;", "&unknown;"},
      {"& amp;", "& amp;"},
      {"&&lt;", "&<"},
      {"&#x1F355;", "\xF0\x9F\x8D\x95"},
  };
  for (const auto& [in, out] : cases)
    EXPECT_EQ(LumoDeepLinkParser::DecodeHtmlEntities(in), out) << in;
}

// Scheme and host are lowered while path, query and fragment keep their case. User name and port
// are left out of the host, and the query starts at the first "?", so a later one stays inside it.
// The colons within IPv6 brackets are not taken for a port.
TEST(DeepLinkUri, SplitsParts) {
  const auto uri = DeepLinkUri::Parse("Marulo://Me@Pizza.Example:81/Menu/Item?q=1?r#Top");
  EXPECT_EQ(uri.scheme, "marulo");
  EXPECT_EQ(uri.host, "pizza.example");
  EXPECT_EQ(uri.path, "/Menu/Item");
  EXPECT_EQ(uri.query, "q=1?r");
  EXPECT_EQ(uri.fragment, "Top");

  const auto ipv6 = DeepLinkUri::Parse("http://[::1]:8080/x");
  EXPECT_EQ(ipv6.host, "[::1]");
  EXPECT_EQ(ipv6.path, "/x");
}

}  // namespace
