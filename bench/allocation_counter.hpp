#pragma once
// Counts heap allocations made by the benchmark process, so a benchmark can report how
// many a piece of work made.
#include <cstddef>

namespace bench {
[[nodiscard]] std::size_t AllocationCount();
}
