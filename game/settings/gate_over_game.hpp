#pragma once
// The parental gate for a decision that has no popup of its own for the gate to cover (a
// link offered by an event popup that has already closed): the gate on a canvas of its
// own over everything of the scene, the canvas removed with the answer. A scene load
// meanwhile takes it away unanswered, which is a fail.
#include "game/settings/parental_gate.hpp"

namespace GateOverGame {

// Above the scenes' canvases, the break and the event popup's picture; below the
// system-style dialogs.
inline constexpr int kSortingOrder = 1000;

// Shows the gate; `answered` is called exactly once, as ParentalGate promises (at once
// with a fail when the gate cannot be shown).
ParentalGate* Ask(ParentalGate::Answer answered);

}  // namespace GateOverGame
