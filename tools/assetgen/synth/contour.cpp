/*
 * Checks a list of timed points once, when it is built, and then reads values between them. At
 * leans on those checks: rising times keep its division away from zero, and positive values keep
 * the exponential ratio valid. Scaled builds its result through the same constructor, so a scaled
 * path obeys the same rules.
 */
#include "tools/assetgen/synth/contour.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

namespace assetgen {

Contour::Contour(std::vector<ContourPoint> points, Interpolation interpolation)
    : points_(std::move(points)), interpolation_(interpolation) {
  if (points_.empty()) throw std::invalid_argument("a contour needs at least one point");
  for (std::size_t i = 0; i < points_.size(); ++i) {
    // Written as a negated comparison so that a NaN time is refused too, as are equal times.
    if (i > 0 && !(points_[i].seconds > points_[i - 1].seconds))
      throw std::invalid_argument("contour point " + std::to_string(i) +
                                  " is not later than the one before it");
    if (interpolation_ == Interpolation::Exponential && !(points_[i].value > 0.0))
      throw std::invalid_argument("exponential contour point " + std::to_string(i) +
                                  " is not above zero");
  }
}

double Contour::At(double seconds) const {
  // These two returns leave only times strictly inside the path, so the search below finds a point
  // that has another before it.
  if (seconds <= points_.front().seconds) return points_.front().value;
  if (seconds >= points_.back().seconds) return points_.back().value;
  const auto after =
      std::upper_bound(points_.begin(), points_.end(), seconds,
                       [](double t, const ContourPoint& point) { return t < point.seconds; });
  const ContourPoint& to = *after;
  const ContourPoint& from = *(after - 1);
  const double along = (seconds - from.seconds) / (to.seconds - from.seconds);
  if (interpolation_ == Interpolation::Linear) return from.value + (to.value - from.value) * along;
  // Halfway from 200 to 800 this gives 200 * 4^0.5 = 400, where a straight line would give 500.
  return from.value * std::pow(to.value / from.value, along);
}

Contour Contour::Scaled(double factor) const {
  std::vector<ContourPoint> scaled = points_;
  for (ContourPoint& point : scaled) point.value *= factor;
  return Contour(std::move(scaled), interpolation_);
}

}  // namespace assetgen
