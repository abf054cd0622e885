/*
 * Registers an inspector value whose callback searches the current world at each query, so no
 * pointer to a closed gate is kept.
 */
#include "game/settings/gate_inspection.hpp"

#include <string>

#include "engine/core/inspect.hpp"
#include "engine/core/world.hpp"
#include "game/settings/parental_gate.hpp"

void RegisterGateInspection() {
  engine::Inspector::Register("gateDigits", [] {
    engine::World* world = engine::World::Current();
    const auto gates = world ? world->FindComponents<ParentalGate>() : std::vector<ParentalGate*>{};
    if (gates.empty()) return engine::InspectValue(std::monostate{});
    std::string digits;
    // With several gates found, the last one in the result is read.
    for (int digit : gates.back()->question().digits()) digits += std::to_string(digit);
    return engine::InspectValue(digits);
  });
}
