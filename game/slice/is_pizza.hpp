#pragma once
// Marks an object as a pizza (or a piece of one): nothing more.
#include "engine/core/component.hpp"

class IsPizza : public engine::Component {};
