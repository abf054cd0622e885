#pragma once
// The name=value pairs of a form body or a query string ("a=1&b=x%20y"), decoded.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace content_server {

// "%41" is "A" and "+" a space; a "%" not followed by two hex digits stays as it is.
[[nodiscard]] std::string PercentDecoded(std::string_view text);

using FormFields = std::vector<std::pair<std::string, std::string>>;

// Every pair in order, names and values decoded; a part without "=" is a name with an
// empty value, and empty parts ("a=1&&b=2") are skipped.
[[nodiscard]] FormFields ParseFormFields(std::string_view text);

// The value of the first field named `name`, nothing when there is none.
[[nodiscard]] std::optional<std::string> FieldValue(const FormFields& fields,
                                                    std::string_view name);

}  // namespace content_server
