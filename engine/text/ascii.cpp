/*
 * Builds the string case changes by running the single-character overloads over a copy of the
 * input.
 */
#include "engine/text/ascii.hpp"

namespace engine {

std::string AsciiLower(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) c = AsciiLower(c);
  return lowered;
}

std::string AsciiUpper(std::string_view text) {
  std::string raised(text);
  for (char& c : raised) c = AsciiUpper(c);
  return raised;
}

}  // namespace engine
