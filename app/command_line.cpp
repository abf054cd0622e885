#include "app/command_line.hpp"

#include <algorithm>
#include <string_view>

namespace marulo {
namespace {

constexpr const char* kProgram = "marulo";

// The options the game's layers read from the extra words.
struct GameOption {
  std::string_view name;
  std::string_view value;  // empty: a switch
  std::string_view what;
};

constexpr GameOption kGameOptions[] = {
    {"--fullscreen", "", "the window fills the screen"},
    {"--skip-intro", "", "start without the intro video (a first start still asks for the terms)"},
    {"--content-server", "URL", "the content server to fetch versions and content from"},
    {"--probe-host", "HOST[:PORT]", "the host (and port) that tells whether there is internet"},
    {"--mute-event-log", "", "send no usage events"},
    {"--test-mode", "", "run the game's test mode"},
    {"--device", "NAME", "behave as a simulated device (its profile)"},
    {"--deeplink", "URL", "open the game as a link to it would"},
};

const GameOption* FindGameOption(std::string_view word) {
  for (const GameOption& o : kGameOptions)
    if (o.name == word) return &o;
  return nullptr;
}

bool AsksForHelp(const std::vector<std::string>& args) {
  return std::any_of(args.begin(), args.end(),
                     [](const std::string& a) { return a == "--help" || a == "-h"; });
}

CommandLine Failed(std::string message) {
  return {CommandLine::Action::Error, {}, message + "\n" + Usage(kProgram)};
}

}  // namespace

std::string Usage(const std::string& program) {
  std::string text = engine::LaunchOptions::Usage(program);
  const std::string indent = engine::LaunchOptions::UsageIndent(program);
  text += indent + "[--help]\n\ngame options:\n";
  for (const GameOption& o : kGameOptions) {
    std::string left = "  " + std::string(o.name);
    if (!o.value.empty()) left += " " + std::string(o.value);
    left.resize(std::max<std::size_t>(left.size() + 2, 26), ' ');
    text += left + std::string(o.what) + "\n";
  }
  return text;
}

CommandLine ReadCommandLine(const std::vector<std::string>& args) {
  if (AsksForHelp(args)) return {CommandLine::Action::Help, {}, Usage(kProgram)};
  auto parsed = engine::LaunchOptions::Parse(args);
  if (!parsed) return Failed(parsed.error);
  const std::vector<std::string>& extra = parsed.value->extra;
  for (std::size_t i = 0; i < extra.size(); ++i) {
    const GameOption* option = FindGameOption(extra[i]);
    if (!option) {
      if (extra[i].starts_with("--")) return Failed("unknown option: " + extra[i]);
      return Failed("unexpected argument: " + extra[i]);
    }
    const bool hasValue = i + 1 < extra.size() && !extra[i + 1].starts_with("--");
    if (!option->value.empty()) {
      if (!hasValue)
        return Failed(std::string(option->name) + " needs " + std::string(option->value));
      ++i;
    }
  }
  return {CommandLine::Action::Run, std::move(*parsed.value), {}};
}

}  // namespace marulo
