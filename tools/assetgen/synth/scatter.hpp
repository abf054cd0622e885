#pragma once
// When the grains of a shower of little sounds fall: salt, sparkles, crackles.
#include <cstdint>
#include <vector>

namespace assetgen {

// `count` times from `fromSeconds` up to `toSeconds`, in order: the span is cut into
// `count` equal slots and each time falls at a seeded random place in its own slot, so the
// shower sounds irregular yet never bunches into one hit or leaves a long gap. Throws
// std::invalid_argument for a negative count or a span that does not move forward.
[[nodiscard]] std::vector<double> ScatterTimes(int count, double fromSeconds, double toSeconds,
                                               uint64_t seed);

}  // namespace assetgen
