#pragma once
// Questions the platform services ask about a value's type before they store or convert
// it: is it the same type as another, a whole-number or decimal type, a floating type.
#include <typeindex>
#include <typeinfo>

// A decimal amount, kept apart from the floating types so that it counts as numeric and
// not as a precision type.
struct Decimal {
  long double value = 0;

  friend bool operator==(const Decimal&, const Decimal&) = default;
};

class DataTypeUtils {
 public:
  DataTypeUtils() = delete;

  [[nodiscard]] static bool CmpType(std::type_index originType, std::type_index cmpType);

  // The fixed-width integer types and Decimal. `char`, and on 64-bit Linux `long long`,
  // are types of their own (not std::int8_t, not std::int64_t) and do not count.
  [[nodiscard]] static bool IsNumbericType(std::type_index type);
  // double and float.
  [[nodiscard]] static bool IsPrecisionType(std::type_index type);

  template <typename T>
  [[nodiscard]] static bool IsNumbericType() {
    return IsNumbericType(typeid(T));
  }
  template <typename T>
  [[nodiscard]] static bool IsPrecisionType() {
    return IsPrecisionType(typeid(T));
  }
};
