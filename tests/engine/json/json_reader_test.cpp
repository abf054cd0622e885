/*
 * Checks that JSON text is either read into a value or refused with a reason, without an exception
 * reaching the caller. The result converts to true when value can be used; otherwise error says
 * why. Nesting is measured on the text before the parser runs, and the ordered reader refuses the
 * same malformed texts as the plain one.
 */
#include "engine/json/json_reader.hpp"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// Depth 3 with square brackets gives [[[]]]. With braces the result would not be JSON, as an
// object needs a key before its value.
std::string Nested(std::size_t depth, char open, char close) {
  return std::string(depth, open) + std::string(depth, close);
}

TEST(JsonReaderTest, ReadsWellFormedTextUpToTheNestingLimit) {
  const JsonRead flat = ReadJson(R"({"notice":"hi","n":[1,2.5,-3]})");
  ASSERT_TRUE(flat) << flat.error;
  EXPECT_EQ((*flat.value)["notice"], "hi");

  EXPECT_TRUE(ReadJson(Nested(kMaxJsonNesting, '[', ']')));
  EXPECT_FALSE(ReadJson(Nested(kMaxJsonNesting + 1, '[', ']')));
}

TEST(JsonReaderTest, RefusesDeepNestingBeforeParsingWithoutRecursion) {
  // 100,000 levels would overflow the stack of any recursive copy, dump or destructor.
  for (const auto& [open, close] : {std::pair{'[', ']'}, std::pair{'{', '}'}}) {
    std::string text;
    if (open == '{') {
      // Each level of an object needs a key, so this repeats {"a": and closes around a single 1.
      for (int i = 0; i < 100000; ++i) text += R"({"a":)";
      text += "1" + std::string(100000, '}');
    } else {
      text = Nested(100000, open, close);
    }
    const JsonRead read = ReadJson(text);
    EXPECT_FALSE(read);
    // The 64 is written out, so this text must change together with kMaxJsonNesting.
    EXPECT_NE(read.error.find("nested deeper than 64"), std::string::npos) << read.error;
  }
}

TEST(JsonReaderTest, BracketsInsideStringsDoNotCountAsNesting) {
  // The escaped quote does not end the string, so the four braces after it are still text. Only
  // the outer object counts, which gives depth 1.
  const std::string text = R"({"s":")" + std::string(500, '[') + R"(\"{{{{"})";
  const JsonRead read = ReadJson(text);
  ASSERT_TRUE(read) << read.error;
  EXPECT_EQ(JsonNestingDepth(text, kMaxJsonNesting), 1u);
}

TEST(JsonReaderTest, RefusesWhatTheLibraryWouldThrowOn) {
  struct Case {
    const char* text;
    const char* why;
  };
  const Case cases[] = {
      {R"({"frames":1e400})", "number overflow"},
      {"-1e400", "number overflow"},
      {R"({"a":)", "parse error"},
      {"", "parse error"},
      {"\xff\xfe", "parse error"},
      {R"("\ud800")", "parse error"},
      {"[1]]", "parse error"},
  };
  for (const Case& c : cases) {
    const JsonRead read = ReadJson(c.text);
    EXPECT_FALSE(read) << c.text;
    EXPECT_NE(read.error.find(c.why), std::string::npos) << c.text << ": " << read.error;
    EXPECT_FALSE(ReadOrderedJson(c.text)) << c.text;
  }
}

TEST(JsonReaderTest, OrderedReadKeepsMemberOrder) {
  const OrderedJsonRead read = ReadOrderedJson(R"({"z":1,"a":2,"m":3})");
  ASSERT_TRUE(read) << read.error;
  // A reader that sorted its members would give a, m, z instead.
  EXPECT_EQ(read.value->dump(), R"({"z":1,"a":2,"m":3})");
}

}  // namespace
}  // namespace engine
