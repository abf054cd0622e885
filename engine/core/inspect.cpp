/*
 * Holds named reader functions in the order first registered and calls them on every ReadAll, so
 * values are computed at that moment and not stored.
 */
#include "engine/core/inspect.hpp"

#include <algorithm>

namespace engine {
namespace {
std::vector<std::pair<std::string, Inspector::Reader>>& Readers() {
  // Created on first use, so a registration made during static initialisation finds the list
  // ready.
  static std::vector<std::pair<std::string, Inspector::Reader>> readers;
  return readers;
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
