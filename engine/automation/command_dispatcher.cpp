#include "engine/automation/command_dispatcher.hpp"

#include <algorithm>
#include <exception>

#include "engine/core/log.hpp"
#include "engine/json/json_reader.hpp"

namespace engine::automation {
namespace {

// A refusal quotes what it refused (a command name, a key, the parser's last token), and
// the log keeps every line for the whole run: a client sending huge lines must not grow it.
constexpr std::size_t kMaxRefusalBytes = 1024;

std::string Bounded(std::string text) {
  if (text.size() <= kMaxRefusalBytes) return text;
  const std::string tail = "... (" + std::to_string(text.size()) + " bytes in all)";
  std::size_t cut = kMaxRefusalBytes - tail.size();
  // Cut before a character, not inside one.
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  text.resize(cut);
  return text + tail;
}

Json Refusal(const std::string& error) {
  const std::string bounded = Bounded(error);
  // Kept in the log so that a session's refusals can be read back with "log".
  Log::Warning("automation: " + bounded);
  return Json{{"ok", false}, {"error", bounded}};
}

}  // namespace

void CommandDispatcher::Add(Command command) { commands_.push_back(std::move(command)); }

const Command* CommandDispatcher::FindCommand(std::string_view name) const {
  auto it = std::find_if(commands_.begin(), commands_.end(),
                         [&](const Command& c) { return c.name == name; });
  return it == commands_.end() ? nullptr : &*it;
}

Json CommandDispatcher::Answer(std::string_view line, Session& session) const {
  // The parser would stop quietly at a NUL and take the text before it for the request.
  if (line.find('\0') != std::string_view::npos)
    return Refusal("a request line cannot hold a NUL byte");
  const OrderedJsonRead request = ReadOrderedJson(line);
  if (!request) return Refusal("malformed JSON: " + request.error);
  try {
    return Run(*request.value, session);
  } catch (const CommandError& e) {
    return Refusal(e.what());
  } catch (const std::exception& e) {
    // A fault inside the game while frames ran; the session stays usable.
    return Refusal(std::string("command failed: ") + e.what());
  }
}

Json CommandDispatcher::Run(const Json& request, Session& session) const {
  if (!request.is_object()) throw CommandError("a command must be a JSON object");
  auto name = request.find("cmd");
  if (name == request.end() || !name->is_string())
    throw CommandError("missing \"cmd\" (a string; \"help\" lists the commands)");
  const Command* command = FindCommand(name->get_ref<const std::string&>());
  if (!command)
    throw CommandError("unknown command \"" + name->get<std::string>() +
                       "\" (\"help\" lists the commands)");
  for (const auto& [key, value] : request.items()) {
    if (key == "cmd") continue;
    if (std::find(command->arguments.begin(), command->arguments.end(), key) ==
        command->arguments.end())
      throw CommandError("\"" + command->name + "\" takes no argument \"" + key +
                         "\"; usage: " + command->usage);
  }
  Json fields = command->run(Arguments(request), session);
  Json answer{{"ok", true}};
  for (auto& [key, value] : fields.items())
    if (key != "ok" && key != "error") answer[key] = std::move(value);
  return answer;
}

}  // namespace engine::automation
