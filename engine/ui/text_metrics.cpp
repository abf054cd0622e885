#include "engine/ui/text_metrics.hpp"

#include <utility>

#include "engine/core/run_context.hpp"
#include "engine/ui/graphic.hpp"

namespace engine {
namespace {

// The measurer the run's renderer installed; empty: the estimate.
struct InstalledMeasurer {
  TextMetrics::Measurer measure;
};

TextMetrics::Measurer& Installed() { return RunState<InstalledMeasurer>().measure; }

}  // namespace

void TextMetrics::SetMeasurer(Measurer measurer) { Installed() = std::move(measurer); }

float TextMetrics::PreferredWidth(std::string_view utf8, int fontSize, bool bold) {
  if (const Measurer& measure = Installed()) return measure(utf8, fontSize, bold);
  return EstimatedWidth(utf8, fontSize);
}

float TextMetrics::PreferredWidth(const Text& text) {
  return PreferredWidth(text.text, text.fontSize, text.bold);
}

float TextMetrics::EstimatedWidth(std::string_view utf8, int fontSize) {
  float width = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    // The lead byte alone gives the sequence length. At font size 100, "A" adds 56 and a kana adds
    // 100; lead byte 0xE2 (punctuation and symbols) counts as narrow despite its three bytes.
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // Three-byte sequences from U+1100 on are Hangul, kana and Han: a full square each.
    const bool wide = length >= 3 && !(length == 3 && lead == 0xE2);
    width += static_cast<float>(fontSize) * (wide ? 1.0f : 0.56f);
    i += length;
  }
  return width;
}

}  // namespace engine
