#include "engine/automation/automation_server.hpp"

namespace engine {
int AutomationServer::Run(std::FILE*, std::FILE*) { return 0; }
}  // namespace engine
