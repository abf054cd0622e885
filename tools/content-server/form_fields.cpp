/*
 * Splits form text into name and value pairs in the order sent and decodes each part.
 * PercentDecoded() also works alone, on text that is not a list of fields.
 */
#include "tools/content-server/form_fields.hpp"

#include "engine/text/ascii.hpp"

namespace content_server {

// A "%" without two hex digits after it stays as it is, so "%41+%4" becomes "A %4".
std::string PercentDecoded(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%' && i + 2 < text.size() && engine::HexDigitValue(text[i + 1]) &&
               engine::HexDigitValue(text[i + 2])) {
      out += static_cast<char>(*engine::HexDigitValue(text[i + 1]) * 16 +
                               *engine::HexDigitValue(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Splitting comes before decoding, so an encoded "%26" in a value does not start a new field.
// "a=1&&b" gives a as "1" and b as empty text.
FormFields ParseFormFields(std::string_view text) {
  FormFields fields;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('&', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view part = text.substr(start, end - start);
    start = end + 1;
    if (part.empty()) continue;
    const std::size_t equals = part.find('=');
    const std::string_view name = part.substr(0, equals);
    const std::string_view value =
        equals == std::string_view::npos ? std::string_view() : part.substr(equals + 1);
    fields.emplace_back(PercentDecoded(name), PercentDecoded(value));
  }
  return fields;
}

// Repeated names are all kept in the list; the first one wins here.
std::optional<std::string> FieldValue(const FormFields& fields, std::string_view name) {
  for (const auto& [fieldName, value] : fields) {
    if (fieldName == name) return value;
  }
  return std::nullopt;
}

}  // namespace content_server
