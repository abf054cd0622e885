#include "engine/core/inspect.hpp"

#include <algorithm>

#include "engine/core/run_context.hpp"

namespace engine {
namespace {
// The run's named values, registered at the start of the run by the program (or a test).
struct InspectorReaders {
  std::vector<std::pair<std::string, Inspector::Reader>> readers;
};

std::vector<std::pair<std::string, Inspector::Reader>>& Readers() {
  return RunState<InspectorReaders>().readers;
}
}  // namespace

void Inspector::Register(std::string name, Reader reader) {
  auto& readers = Readers();
  auto it = std::find_if(readers.begin(), readers.end(), [&](auto& r) { return r.first == name; });
  if (it != readers.end())
    it->second = std::move(reader);
  else
    readers.emplace_back(std::move(name), std::move(reader));
}

std::vector<std::pair<std::string, InspectValue>> Inspector::ReadAll() {
  std::vector<std::pair<std::string, InspectValue>> out;
  for (auto& [name, reader] : Readers()) out.emplace_back(name, reader());
  return out;
}

}  // namespace engine
