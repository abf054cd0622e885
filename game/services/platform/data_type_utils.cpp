/*
 * Compares type identities through std::type_index, so a type counts only when it is exactly one
 * of those listed: bool or an enumeration is not numeric, whatever it is stored as.
 */
#include "game/services/platform/data_type_utils.hpp"

#include <algorithm>
#include <array>
#include <cstdint>

bool DataTypeUtils::CmpType(std::type_index originType, std::type_index cmpType) {
  return originType == cmpType;
}

bool DataTypeUtils::IsNumbericType(std::type_index type) {
  // Built once, at the first call.
  static const std::array<std::type_index, 9> kNumericTypes = {
      typeid(std::int64_t),  typeid(std::uint64_t), typeid(std::int32_t),
      typeid(std::uint32_t), typeid(std::uint8_t),  typeid(std::int8_t),
      typeid(std::int16_t),  typeid(std::uint16_t), typeid(Decimal)};
  return std::ranges::find(kNumericTypes, type) != kNumericTypes.end();
}

bool DataTypeUtils::IsPrecisionType(std::type_index type) {
  return type == typeid(double) || type == typeid(float);
}
