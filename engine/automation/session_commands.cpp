// help and quit.
#include "engine/automation/command_dispatcher.hpp"

namespace engine::automation {

void AddSessionCommands(CommandDispatcher& dispatcher) {
  // The dispatcher is captured by reference and its list is read when help is asked for, so
  // commands added after this one are listed too.
  dispatcher.Add({"help", R"({"cmd":"help"})", {}, [&dispatcher](const Arguments&, Session&) {
                    Json commands = Json::array();
                    for (const Command& c : dispatcher.commands())
                      commands.push_back(Json{{"cmd", c.name}, {"usage", c.usage}});
                    return Json{{"commands", std::move(commands)}};
                  }});
  dispatcher.Add({"quit", R"({"cmd":"quit"})", {}, [](const Arguments&, Session& session) {
                    // Only marks the session; the answer to this request is still written before
                    // the server ends.
                    session.ending = true;
                    return Json::object();
                  }});
}

}  // namespace engine::automation
