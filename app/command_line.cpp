/*
 * Turns the argument words into one CommandLine that says whether to run, print text or stop with
 * an error. Help and version are answered first; then the engine's parser takes its own options
 * and leaves the rest in `extra`, which is checked word by word against one table. The same table
 * prints the game's part of the usage. The extra words are only checked here, not acted on: they
 * stay in the returned options for the caller to search.
 */
#include "app/command_line.hpp"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "app/product_identity.hpp"
#include "engine/platform/system_language.hpp"

namespace marulo {
namespace {

constexpr const char* kProgram = "marulo";

// The options the game's layers read from the extra words.
struct GameOption {
  std::string_view name;
  std::string_view value;  // empty: a switch
  std::string_view what;
};

// A row here is both accepted by ReadCommandLine and printed by Usage; a non-empty `value` also
// makes the reader demand and consume one more word.
constexpr GameOption kGameOptions[] = {
    {"--fullscreen", "", "the window fills the screen"},
    {"--skip-intro", "", "start without the intro video (a first start still asks for the terms)"},
    {"--content-server", "URL", "the content server to fetch versions and content from"},
    {"--probe-host", "HOST[:PORT]", "the host (and port) that tells whether there is internet"},
    {"--mute-event-log", "", "send no usage events"},
    {"--test-mode", "", "run the game's test mode"},
    {"--device", "NAME", "behave as a simulated device (its profile)"},
    {"--deeplink", "URL", "open the game as a link to it would"},
    {"--verbose", "", "show every log line, not only warnings (all go to marulo.log)"},
};

const GameOption* FindGameOption(std::string_view word) {
  for (const GameOption& o : kGameOptions)
    if (o.name == word) return &o;
  return nullptr;
}

bool Asks(const std::vector<std::string>& args, std::string_view option,
          std::string_view shortOption = {}) {
  // Without the empty check, an empty argument would equal the default `shortOption`, and
  // `--version` would seem to be asked for.
  return std::any_of(args.begin(), args.end(), [&](const std::string& a) {
    return a == option || (!shortOption.empty() && a == shortOption);
  });
}

// Why `code` cannot be the device's language, or empty when it can. The game speaks four
// languages; a device whose system language is another one (ja) plays in English, as it
// does on such a phone, so every language code the platform knows is a device language.
std::string LanguageProblem(const std::string& code) {
  // The size test comes first so that the indexing stays in range; the casts are needed because
  // isalpha is undefined for negative char values.
  const bool plain = code.size() == 2 && std::isalpha(static_cast<unsigned char>(code[0])) &&
                     std::isalpha(static_cast<unsigned char>(code[1]));
  if (plain && engine::SystemLanguageFromCode(code) != engine::SystemLanguage::Unknown) return {};
  return "--lang " + code +
         ": not a language code; the game plays in ko (Korean), en (English), pt (Portuguese) "
         "and es (Spanish), and another system language's code (ja, fr, ...) plays in English";
}

std::string CountryProblem(const std::string& code) {
  // Only the shape is tested, so ZZ passes as well as KR.
  const bool letters = code.size() == 2 && std::isalpha(static_cast<unsigned char>(code[0])) &&
                       std::isalpha(static_cast<unsigned char>(code[1]));
  if (letters) return {};
  return "--country " + code + ": not a country code; give two letters, such as KR or BR";
}

CommandLine Failed(std::string message) {
  return {CommandLine::Action::Error, {}, message + "\n" + Usage(kProgram)};
}

}  // namespace

std::string Usage(const std::string& program) {
  std::string text = engine::LaunchOptions::Usage(program);
  const std::string indent = engine::LaunchOptions::UsageIndent(program);
  text += indent + "[--help] [--version]\n\ngame options:\n";
  for (const GameOption& o : kGameOptions) {
    std::string left = "  " + std::string(o.name);
    if (!o.value.empty()) left += " " + std::string(o.value);
    // Descriptions line up after 26 characters, or two spaces after a longer left part:
    // `--fullscreen` with its indent is 14 wide and is padded to 26, while `--probe-host
    // HOST[:PORT]` is already 26 and grows to 28.
    left.resize(std::max<std::size_t>(left.size() + 2, 26), ' ');
    text += left + std::string(o.what) + "\n";
  }
  return text;
}

CommandLine ReadCommandLine(const std::vector<std::string>& args) {
  // Looked for before parsing, so help is given even when other words are wrong.
  if (Asks(args, "--help", "-h")) return {CommandLine::Action::Help, {}, Usage(kProgram)};
  if (Asks(args, "--version"))
    return {
        CommandLine::Action::Version, {}, std::string(kProgram) + " " + Product().version + "\n"};
  auto parsed = engine::LaunchOptions::Parse(args);
  if (!parsed) return Failed(parsed.error);
  // A reference, so the case changes below reach the options that are returned.
  engine::LaunchOptions& options = *parsed.value;
  if (!options.language.empty()) {
    if (std::string problem = LanguageProblem(options.language); !problem.empty())
      return Failed(problem);
    // Done after the check, so that an error quotes the code as it was typed.
    for (char& c : options.language)
      c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  if (!options.country.empty()) {
    if (std::string problem = CountryProblem(options.country); !problem.empty())
      return Failed(problem);
    for (char& c : options.country)
      c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  const std::vector<std::string>& extra = parsed.value->extra;
  for (std::size_t i = 0; i < extra.size(); ++i) {
    const GameOption* option = FindGameOption(extra[i]);
    if (!option) {
      if (extra[i].starts_with("--")) return Failed("unknown option: " + extra[i]);
      return Failed("unexpected argument: " + extra[i]);
    }
    // A word that begins with two dashes is not taken as a value, so `--device --verbose` fails
    // with "--device needs NAME".
    const bool hasValue = i + 1 < extra.size() && !extra[i + 1].starts_with("--");
    if (!option->value.empty()) {
      if (!hasValue)
        return Failed(std::string(option->name) + " needs " + std::string(option->value));
      // Steps over the value, which would otherwise be looked up as an option: in `--device x
      // --verbose` the index goes from 0 to 2.
      ++i;
    }
  }
  // Negative `frames` means no limit, so such a run could go on without end; 0 is accepted and
  // steps no frame.
  if (options.headless && !options.automation && options.frames < 0)
    return Failed(
        "--headless runs without a window: add --automation to drive it through standard input "
        "(one JSON request a line), or --frames N to run N frames and end");
  return {CommandLine::Action::Run, std::move(*parsed.value), {}};
}

}  // namespace marulo
