/*
 * Draws one noise value per slot, so the times come out in order and a seed repeats them.
 */
#include "tools/assetgen/synth/scatter.hpp"

#include <stdexcept>

#include "tools/assetgen/synth/noise.hpp"

namespace assetgen {

std::vector<double> ScatterTimes(int count, double fromSeconds, double toSeconds, uint64_t seed) {
  if (count < 0) throw std::invalid_argument("a shower cannot have a negative count");
  if (!(toSeconds > fromSeconds)) throw std::invalid_argument("a shower must end after it starts");
  const double slot = (toSeconds - fromSeconds) / count;
  Noise noise(seed);
  std::vector<double> times;
  times.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    // With 4 slots over 0 to 2 s, a draw of 0 in slot 1 gives 0.5 * 1.5 = 0.75 s.
    const double within = 0.5 + 0.5 * noise.Next();  // [0, 1)
    times.push_back(fromSeconds + slot * (i + within));
  }
  return times;
}

}  // namespace assetgen
