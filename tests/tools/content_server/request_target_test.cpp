// A request's path as the server reads it from the request line: decoded, and refused when
// it holds a byte that names no file.
#include "tools/content-server/request_target.hpp"

#include <gtest/gtest.h>

namespace {

using content_server::DecodedPath;

// Each target goes through DecodedPath, and the result must match byte for byte. The second case
// carries %00 in its query and is still accepted, because the query is dropped and its escapes are
// not held against the path. A plus sign stays a plus: only %20 gives a space.
TEST(DecodedPath, DecodesEscapesAndDropsTheQuery) {
  struct Case {
    const char* target;
    std::string path;
  };
  // Decoding happens once: "100%25.txt" gives "100%.txt", and the new percent sign is not read as
  // the start of another escape.
  for (const Case& c : {
           Case{"/content/101_KO.txt", "/content/101_KO.txt"},
           Case{"/docs/privacy?lang=ko&x=%00", "/docs/privacy"},
           Case{"/content/my%20card+1.txt", "/content/my card+1.txt"},
           Case{"/%2e%2e/%2E%2E/etc", "/../../etc"},  // the data folder refuses it later
           Case{"/content/%EB%A7%88%EB%A3%B0%EB%A1%9C.txt",
                "/content/\xEB\xA7\x88\xEB\xA3\xB0\xEB\xA1\x9C.txt"},
           Case{"/popup/%F0%9F%8D%95.png", "/popup/\xF0\x9F\x8D\x95.png"},
           Case{"/content/100%25.txt", "/content/100%.txt"},
       }) {
    SCOPED_TRACE(c.target);
    const auto path = DecodedPath(c.target);
    // This has to stop the case on failure, since the next line dereferences the value.
    ASSERT_TRUE(path) << path.error;
    EXPECT_EQ(*path.value, c.path);
  }
}

// A refusal must also give its reason. The message names the byte in upper-case hex whatever the
// target used, and names the first one met: "a%0d%0aSet-Cookie:x" reports %0D, not %0A.
TEST(DecodedPath, RefusesBytesThatNameNoFile) {
  struct Case {
    const char* target;
    const char* why;
  };
  // The target with the raw control byte is written as two literals because a hex escape takes
  // every hex digit after it: "\x01b" would be the single byte 0x1B.
  for (const Case& c : {
           Case{"/content/101_KO.txt%00.png", "a control byte (%00)"},
           Case{"/content/101_KO.txt%00", "a control byte (%00)"},
           Case{"/content/a%0d%0aSet-Cookie:x", "a control byte (%0D)"},
           Case{"/content/a%09b", "a control byte (%09)"},
           Case{"/content/a%7Fb", "a control byte (%7F)"},
           Case{"/content/a\x01"
                "b",
                "a control byte (%01)"},
           Case{"/content%5c101_KO.txt", "a backslash"},
           Case{"/content/..%5C..%5Cetc", "a backslash"},
           Case{"/content/%C0%AE%C0%AE/x", "not UTF-8"},  // an overlong "."
           Case{"/content/%C0%AFetc", "not UTF-8"},       // an overlong "/"
           Case{"/content/%ED%A0%80.txt", "not UTF-8"},   // a surrogate
           Case{"/content/%F4%90%80%80", "not UTF-8"},    // past U+10FFFF
           Case{"/content/%FF.txt", "not UTF-8"},
           Case{"/content/%E2%82", "not UTF-8"},  // cut short
           Case{"/content/a%zz", "two hex digits"},
           Case{"/content/a%4", "two hex digits"},
           Case{"/content/a%", "two hex digits"},
       }) {
    SCOPED_TRACE(c.target);
    const auto path = DecodedPath(c.target);
    EXPECT_FALSE(path);
    EXPECT_NE(path.error.find(c.why), std::string::npos) << path.error;
  }
}

}  // namespace
