// The examples of docs/automation.md, run against the real program: each example session
// (a block of "> request" and "< answer" lines) starts a fresh kitchen as the document's
// first command does, and every documented answer must be what the program answers. An
// answer may hold more fields than the document shows; every field shown must match.
// Examples that elide a part ("...") are illustrations and are left out.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/automation_client.hpp"
#include "tests/support/engine/temp_folder.hpp"
#include "tests/support/env/test_paths.hpp"

namespace {

using testing_support::AutomationClient;
using Json = AutomationClient::Json;

struct Exchange {
  std::string request;
  std::optional<std::string> answer;
};

struct Example {
  int line = 0;  // where the block starts in the document
  std::vector<Exchange> exchanges;
};

// The document's example blocks: "> " starts a request, "< " an answer, and an indented
// line continues the answer above it.
std::vector<Example> ExamplesOf(const std::string& document) {
  std::vector<Example> examples;
  std::istringstream in(document);
  std::string text;
  bool inFence = false, inExample = false, elided = false;
  Example current;
  for (int number = 1; std::getline(in, text); ++number) {
    if (text.starts_with("```")) {
      if (inFence && inExample && !elided && !current.exchanges.empty())
        examples.push_back(current);
      inExample = !inFence && text == "```";  // a shell block names its language
      inFence = !inFence;
      current = {number, {}};
      elided = false;
      continue;
    }
    if (!inExample) continue;
    if (text.find("...") != std::string::npos) elided = true;
    if (text.starts_with("> ")) {
      current.exchanges.push_back({text.substr(2), std::nullopt});
    } else if (text.starts_with("< ") && !current.exchanges.empty()) {
      current.exchanges.back().answer = text.substr(2);
    } else if (text.starts_with("   ") && !current.exchanges.empty() &&
               current.exchanges.back().answer) {
      *current.exchanges.back().answer += text.substr(text.find_first_not_of(' '));
    }
  }
  return examples;
}

// Whether `actual` shows what `documented` says; `where` names the first difference.
bool Shows(const Json& actual, const Json& documented, std::string& where) {
  if (documented.is_object()) {
    if (!actual.is_object()) return where = "not an object", false;
    for (const auto& [key, value] : documented.items()) {
      if (!actual.contains(key)) return where = "no \"" + key + "\"", false;
      if (!Shows(actual[key], value, where)) return where = key + ": " + where, false;
    }
    return true;
  }
  if (documented.is_array()) {
    if (!actual.is_array() || actual.size() != documented.size())
      return where = "a list of " + std::to_string(actual.is_array() ? actual.size() : 0) +
                     ", not " + std::to_string(documented.size()),
             false;
    for (std::size_t i = 0; i < documented.size(); ++i)
      if (!Shows(actual[i], documented[i], where))
        return where = "[" + std::to_string(i) + "]: " + where, false;
    return true;
  }
  if (documented.is_number() && actual.is_number()) {
    const double a = actual.get<double>(), d = documented.get<double>();
    if (std::abs(a - d) <= 1e-4 * std::max(1.0, std::abs(d))) return true;
  } else if (actual == documented) {
    return true;
  }
  return where = actual.dump() + " where the document says " + documented.dump(), false;
}

TEST(DocumentedExamples, EveryAutomationExampleAnswersAsDocumented) {
  std::ifstream file(testing_support::InSource("docs/automation.md"));
  ASSERT_TRUE(file) << "docs/automation.md is missing";
  std::stringstream document;
  document << file.rdbuf();
  const std::vector<Example> examples = ExamplesOf(document.str());
  ASSERT_FALSE(examples.empty()) << "the document's examples were not found";

  for (const Example& example : examples) {
    SCOPED_TRACE("docs/automation.md:" + std::to_string(example.line));
    testing_support::TempFolder data;
    AutomationClient game(
        testing_support::InBuild("marulo"),
        {"--headless", "--automation", "--data-dir", data.path().string(), "--assets",
         testing_support::InSource("assets"), "--scene", "PizzaScene"});
    for (const Exchange& exchange : example.exchanges) {
      SCOPED_TRACE(exchange.request);
      const Json answer = game.SendLine(exchange.request);
      if (!exchange.answer) continue;
      const Json documented = Json::parse(*exchange.answer, nullptr, false);
      ASSERT_FALSE(documented.is_discarded()) << "the documented answer is not JSON";
      std::string where;
      EXPECT_TRUE(Shows(answer, documented, where)) << where << "\nwhole answer: " << answer.dump();
    }
    game.Request({{"cmd", "quit"}});
    EXPECT_EQ(game.WaitForExit(), 0);
  }
}

}  // namespace
