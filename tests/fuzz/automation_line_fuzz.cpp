// Feeds arbitrary bytes to the automation server's line handling as its standard input,
// one request per line as a tool sends them, on a headless game with no scene open: each
// line is read, answered by the game's own command table and the answer written, as the
// server does. No line may throw or abort; a bad one is refused with a reason and the
// next one is served.
//
// Only the first two lines of an input are served: the most a line may ask for, a million
// frames, takes seconds here, and more such lines would be taken for a hang.
//
// "screenshot" is left out of the table: it writes a picture wherever its line says,
// which a fuzzer running as a developer would scatter over the machine.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/automation/command_dispatcher.hpp"
#include "engine/automation/line_io.hpp"
#include "engine/backend/headless/headless_game.hpp"
#include "engine/platform/launch_options.hpp"
#include "tests/fuzz/support/scratch_folder.hpp"

namespace {

namespace fs = std::filesystem;
using namespace engine::automation;

engine::HeadlessGame& TheGame() {
  static engine::HeadlessGame* game = [] {
    engine::LaunchOptions options;
    options.headless = true;
    options.automation = true;
    options.dataDir = fuzz_support::ScratchFolder() / "automation";
    fs::create_directories(options.dataDir);
    return new engine::HeadlessGame(options);
  }();
  return *game;
}

// The commands in the order the server adds them, "screenshot" left out. The whole table
// stays alive: "help" lists it.
const CommandDispatcher& TheCommands() {
  static const CommandDispatcher* commands = [] {
    auto* all = new CommandDispatcher();
    AddSessionCommands(*all);
    AddTimeCommands(*all);
    AddInspectionCommands(*all);
    AddInputCommands(*all);
    AddPreferenceCommands(*all);
    AddDiagnosticCommands(*all);
    AddNetworkCommands(*all);
    AddExtensionCommands(*all);
    auto* kept = new CommandDispatcher();
    for (const Command& command : all->commands())
      if (command.name != "screenshot") kept->Add(command);
    return kept;
  }();
  return *commands;
}

constexpr int kLinesPerInput = 2;

bool IsBlank(const std::string& line) { return line.find_first_not_of(" \t") == std::string::npos; }

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Session session{TheGame()};
  const CommandDispatcher& commands = TheCommands();
  // fmemopen cannot open an empty buffer for reading; an empty input is no line at all.
  if (size == 0) return 0;
  std::string input(reinterpret_cast<const char*>(data), size);
  const File in(fmemopen(input.data(), input.size(), "r"));
  const File out(std::fopen("/dev/null", "w"));
  if (!in || !out) std::abort();
  std::string line;
  int served = 0;
  while (!session.ending && served < kLinesPerInput && ReadLine(in.get(), line)) {
    if (IsBlank(line)) continue;
    ++served;
    const Json answer = commands.Answer(line, session);
    const auto ok = answer.find("ok");
    if (ok == answer.end() || !ok->is_boolean()) std::abort();
    if (!ok->get<bool>() && !answer.contains("error")) std::abort();
    if (!WriteAnswer(out.get(), answer)) std::abort();
  }
  return 0;
}
