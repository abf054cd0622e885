/*
 * Answers JSON commands line by line, passing each line through a dispatcher filled at the start
 * of Run. One session is shared by all the commands of a run, and a command ends the run by
 * setting its ending flag.
 */
#include "engine/automation/automation_server.hpp"

#include <memory>
#include <optional>
#include <string>

#include "engine/automation/command_dispatcher.hpp"
#include "engine/automation/line_io.hpp"
#include "engine/automation/stdout_guard.hpp"
#include "engine/core/log.hpp"

namespace engine {
namespace {

bool IsBlank(const std::string& line) { return line.find_first_not_of(" \t") == std::string::npos; }

void EchoErrorsOnStderr() {
  Log::SetSink([](const LogLine& line) {
    std::fprintf(stderr, "[%s] %s\n", LogLevelName(line.level).data(), line.text.c_str());
  });
  Log::SetEchoLevel(LogLevel::Error);
}

}  // namespace

int AutomationServer::Run(std::FILE* in, std::FILE* out) {
  using namespace automation;
  EchoErrorsOnStderr();
  // Declared outside the condition so that the guard lives until Run returns; the stream taken
  // from it is used throughout the loop.
  std::optional<StdoutGuard> guard;
  if (out == stdout) out = guard.emplace().answers();

  CommandDispatcher dispatcher;
  AddSessionCommands(dispatcher);
  AddTimeCommands(dispatcher);
  AddInspectionCommands(dispatcher);
  AddInputCommands(dispatcher);
  AddPreferenceCommands(dispatcher);
  AddDiagnosticCommands(dispatcher);
  AddNetworkCommands(dispatcher);
  AddExtensionCommands(dispatcher);

  Session session{game_};
  std::string line;
  // The flag is tested after the answer is written, so the command that ends the session is still
  // answered, and no further line is read.
  while (!session.ending && ReadLine(in, line)) {
    // Blank lines get no answer, so a client must not wait for one.
    if (IsBlank(line)) continue;
    if (!WriteAnswer(out, dispatcher.Answer(line, session))) {
      Log::Error("automation: the answers cannot be written any more; ending");
      return 1;
    }
  }
  return 0;
}

}  // namespace engine
