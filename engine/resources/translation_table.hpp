#pragma once
// Text by term key and language code, read from a JSON object of terms:
//   {"exit_program": {"ko": "...", "en": "...", "pt": "...", "es": "..."}, ...}
// Whatever cannot be read is reported in the log and left out, so a screen always has
// something to show: a term the table cannot answer shows its own key.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/assets.hpp"

namespace engine {

class TranslationTable {
 public:
  static constexpr std::string_view kDefaultPath = "text/translations";

  TranslationTable() = default;

  // `source` names the text in log lines. A text that is not a JSON object gives an empty
  // table; a term that is not an object of texts, or a text that is not a string, is
  // left out. Each problem is an error line.
  [[nodiscard]] static TranslationTable Parse(std::string_view json, std::string_view source);
  // The table in the text resource at `path`; empty, with an error line, when it is absent.
  [[nodiscard]] static TranslationTable Load(std::string_view path = kDefaultPath);
  // True when the resource it was loaded from now reads differently: another assets
  // folder, or the resource cache was cleared.
  [[nodiscard]] bool Stale() const;

  // The term's text in `language`, else in `fallback`, else the key itself. A key the
  // table cannot answer is a warning the first time it is asked for. For the main thread.
  [[nodiscard]] std::string Text(std::string_view key, std::string_view language,
                                 std::string_view fallback) const;
  [[nodiscard]] std::optional<std::string> Find(std::string_view key,
                                                std::string_view language) const;

  [[nodiscard]] bool empty() const { return terms_.empty(); }
  [[nodiscard]] std::vector<std::string> keys() const;
  // The language codes the term has a text for, in code order.
  [[nodiscard]] std::vector<std::string> LanguagesOf(std::string_view key) const;

 private:
  using Texts = std::map<std::string, std::string, std::less<>>;

  std::map<std::string, Texts, std::less<>> terms_;
  std::string path_;  // the resource it was loaded from, when it was
  std::shared_ptr<TextAsset> source_;
  mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace engine
