// The link the game was opened with, read from the application's platform object.
#include "game/services/app/opening_deep_link.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/services/app/lumo_application.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

using Lumora::Util::LumoDeepLinkParser;
using Lumora::Util::ParseOpeningDeepLink;
using Pairs = std::vector<std::pair<std::string, std::string>>;

class OpeningDeepLinkTest : public testing_support::GameTest {
 protected:
  OpeningDeepLinkTest() { options.extra = {"--deeplink", "marulo://open?a=1&amp;b=%C3%A9"}; }
};

TEST_F(OpeningDeepLinkTest, ReadsTheLinkTheGameWasOpenedWith) {
  Lumora::Util::LumoApplication::InitApplication();
  // Before the application's first frame there is no platform object to ask.
  EXPECT_FALSE(ParseOpeningDeepLink().IsVaildAction());
  EXPECT_TRUE(Logged("deep link: the platform object is not set up yet; reading no link"));
  Step();
  const LumoDeepLinkParser parser = ParseOpeningDeepLink();
  EXPECT_TRUE(parser.IsVaildAction());
  EXPECT_EQ(parser.ActionName(), "open");
  EXPECT_EQ(parser.Querys().pairs(), (Pairs{{"a", "1"}, {"b", "\xC3\xA9"}}));
}

}  // namespace
