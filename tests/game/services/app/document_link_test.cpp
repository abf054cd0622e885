// Where a document's page in another language is looked for.
#include "game/services/app/document_link.hpp"

#include <gtest/gtest.h>

namespace {

TEST(DocumentLink, TheLanguageFolderGoesBeforeThePagesName) {
  const struct {
    const char* url;
    const char* code;
    const char* expected;
  } cases[] = {
      {"http://127.0.0.1:8765/docs/privacy", "ko", "http://127.0.0.1:8765/docs/ko/privacy"},
      {"http://127.0.0.1:8765/docs/licenses/android", "es",
       "http://127.0.0.1:8765/docs/licenses/es/android"},
      {"https://example.org/terms.html?v=2#top", "pt", "https://example.org/pt/terms.html?v=2#top"},
      {"https://example.org/", "ko", ""},  // no page name
      {"https://example.org", "ko", ""},   // no path at all
      {"http://127.0.0.1:8765/docs/privacy", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(DocumentLink::InLanguage(c.url, c.code), c.expected);
  }
}

}  // namespace
