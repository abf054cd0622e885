#pragma once
// The program's command line as a whole: the engine's options, which LaunchOptions reads,
// and the game's own, which later layers read from its extra words. Every word must be
// one of them: a misspelt option is an error the person typing it sees, never ignored.
#include <string>
#include <vector>

#include "engine/platform/launch_options.hpp"

namespace marulo {

struct CommandLine {
  enum class Action { Run, Help, Version, Error };
  Action action = Action::Run;
  engine::LaunchOptions options;
  std::string text;  // Help: the whole help; Version: its line; Error: the message, the usage
};

// Exit codes: 0 after the help or the version, 2 for a command line that cannot be run.
inline constexpr int kExitUsage = 2;

// `args` without the program's name. A language that is not a language code the game knows,
// a country that is not two letters, and a headless run with nothing to do are errors.
[[nodiscard]] CommandLine ReadCommandLine(const std::vector<std::string>& args);
// Every option, the engine's and the game's, for a program called `program`.
[[nodiscard]] std::string Usage(const std::string& program);

}  // namespace marulo
