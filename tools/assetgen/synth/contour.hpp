#pragma once
// A value that moves through points in time: a pitch that glides, a filter that opens and
// closes, a level that swells and dies. Before its first point and after its last it holds
// still.
#include <vector>

namespace assetgen {

struct ContourPoint {
  double seconds;
  double value;
};

enum class Interpolation {
  Linear,       // straight lines: for levels, which must be able to reach zero
  Exponential,  // equal ratios in equal times: for pitches and cutoffs, heard by ratio
};

class Contour {
 public:
  // Throws std::invalid_argument for no points, for times that do not rise from point to
  // point, and, in an exponential contour, for a value that is not above zero.
  Contour(std::vector<ContourPoint> points, Interpolation interpolation);

  [[nodiscard]] double At(double seconds) const;
  // The same path with every value multiplied by `factor` (above zero for an exponential
  // contour): the edges of a band that follows a centre, an octave above a melody.
  [[nodiscard]] Contour Scaled(double factor) const;

 private:
  std::vector<ContourPoint> points_;
  Interpolation interpolation_;
};

}  // namespace assetgen
