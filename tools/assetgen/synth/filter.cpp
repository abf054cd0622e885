#include "tools/assetgen/synth/filter.hpp"

#include <array>
#include <cmath>
#include <numbers>

namespace assetgen {
namespace {

// Two one-pole stages in a row. Each stage's high-pass output is its input less its
// low-pass output, so both kinds fall off at 12 dB per octave past the cutoff.
class TwoPole {
 public:
  TwoPole(FilterKind kind, double cutoffHz, int sampleRate)
      : kind_(kind), coefficient_(Coefficient(cutoffHz, sampleRate)) {}

  void SetCutoff(double cutoffHz, int sampleRate) {
    coefficient_ = Coefficient(cutoffHz, sampleRate);
  }

  double Process(double x) {
    for (double& low : lows_) {
      low += coefficient_ * (x - low);
      x = kind_ == FilterKind::LowPass ? low : x - low;
    }
    return x;
  }

 private:
  static double Coefficient(double cutoffHz, int sampleRate) {
    return 1.0 - std::exp(-2.0 * std::numbers::pi * cutoffHz / sampleRate);
  }

  FilterKind kind_;
  double coefficient_;
  std::array<double, 2> lows_{};
};

}  // namespace

void ApplyFilter(Signal& signal, FilterKind kind, double cutoffHz, int sampleRate, Ending ending) {
  TwoPole filter(kind, cutoffHz, sampleRate);
  if (ending == Ending::Loop)
    for (const float x : signal) static_cast<void>(filter.Process(x));
  for (float& x : signal) x = static_cast<float>(filter.Process(x));
}

void ApplyFilterSweep(Signal& signal, FilterKind kind, const Contour& cutoffHz, int sampleRate) {
  TwoPole filter(kind, cutoffHz.At(0.0), sampleRate);
  for (std::size_t i = 0; i < signal.size(); ++i) {
    filter.SetCutoff(cutoffHz.At(static_cast<double>(i) / sampleRate), sampleRate);
    signal[i] = static_cast<float>(filter.Process(signal[i]));
  }
}

}  // namespace assetgen
