// Feeds arbitrary bytes to the preference file's reader, as the store reads the file at
// every start: it must read the document or refuse it with a reason, never throw, and the
// values it keeps must be written and read back unchanged, so that a save loses nothing.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "engine/prefs/preference_codec.hpp"

namespace {

bool SameValue(const engine::PrefValue& a, const engine::PrefValue& b) {
  if (a.type() != b.type()) return false;
  if (const auto* f = std::get_if<float>(&a.value)) {
    const float g = std::get<float>(b.value);
    // Every NaN is written as "nan"; which NaN it was is not kept.
    if (std::isnan(*f)) return std::isnan(g);
    return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(g);
  }
  return a.value == b.value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const engine::DecodedPreferences first = engine::DecodePreferences(input);
  if (first.readable == !first.problem.empty()) std::abort();
  if (!first.readable) {
    if (!first.values.empty() || !first.skipped.empty()) std::abort();
    return 0;
  }
  for (const auto& [key, value] : first.values) {
    if (!engine::IsEncodableText(key)) std::abort();
    if (const auto* text = std::get_if<std::string>(&value.value))
      if (!engine::IsEncodableText(*text)) std::abort();
  }
  // The entries left out, kept as a document of their own, read back as the same entries
  // left out again: their text was kept whole.
  const engine::DecodedPreferences kept =
      engine::DecodePreferences(engine::EncodeSkippedPreferences(first.skipped));
  if (!kept.readable || !kept.values.empty() || kept.skipped.size() != first.skipped.size())
    std::abort();
  const engine::DecodedPreferences second =
      engine::DecodePreferences(engine::EncodePreferences(first.values));
  if (!second.readable || !second.skipped.empty()) std::abort();
  if (second.values.size() != first.values.size()) std::abort();
  for (const auto& [key, value] : first.values) {
    const auto again = second.values.find(key);
    if (again == second.values.end() || !SameValue(value, again->second)) std::abort();
  }
  return 0;
}
