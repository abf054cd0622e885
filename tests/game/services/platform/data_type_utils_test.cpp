/*
 * Exercises the type questions of DataTypeUtils against one shared table of types and expected
 * answers. The first test asks by std::type_index, the second asks through the template forms, and
 * the last compares the table's types with one another. A type added to the table is therefore
 * covered by both table-driven tests.
 */
#include "game/services/platform/data_type_utils.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <typeindex>
#include <vector>

namespace {

struct TypeCase {
  std::type_index type;
  const char* name;
  bool numeric;
  bool precision;
};

// No type answers yes to both questions. Decimal counts as numeric and not as precision, while
// long double, bool and char count as neither.
const std::vector<TypeCase> kTypes = {
    {typeid(std::int64_t), "int64", true, false},
    {typeid(std::uint64_t), "uint64", true, false},
    {typeid(std::int32_t), "int32", true, false},
    {typeid(std::uint32_t), "uint32", true, false},
    {typeid(std::uint8_t), "uint8", true, false},
    {typeid(std::int8_t), "int8", true, false},
    {typeid(std::int16_t), "int16", true, false},
    {typeid(std::uint16_t), "uint16", true, false},
    {typeid(Decimal), "Decimal", true, false},
    {typeid(double), "double", false, true},
    {typeid(float), "float", false, true},
    {typeid(long double), "long double", false, false},
    {typeid(bool), "bool", false, false},
    {typeid(char), "char", false, false},
    {typeid(std::string), "std::string", false, false},
    {typeid(int*), "int*", false, false},
};

TEST(DataTypes, NumericAndPrecisionTypes) {
  for (const auto& c : kTypes) {
    EXPECT_EQ(DataTypeUtils::IsNumbericType(c.type), c.numeric) << c.name;
    EXPECT_EQ(DataTypeUtils::IsPrecisionType(c.type), c.precision) << c.name;
  }
}

TEST(DataTypes, TemplatedQuestionsAgreeAndIgnoreConst) {
  EXPECT_TRUE(DataTypeUtils::IsNumbericType<std::uint16_t>());
  EXPECT_TRUE(DataTypeUtils::IsNumbericType<const std::int32_t>());
  EXPECT_TRUE(DataTypeUtils::IsNumbericType<Decimal>());
  EXPECT_FALSE(DataTypeUtils::IsNumbericType<float>());
  EXPECT_TRUE(DataTypeUtils::IsPrecisionType<const double>());
  EXPECT_FALSE(DataTypeUtils::IsPrecisionType<Decimal>());
  EXPECT_FALSE(DataTypeUtils::IsPrecisionType<int>());
}

TEST(DataTypes, SameTypeOnlyWhenIdentical) {
  // All 256 ordered pairs of the 16 entries are compared, with the name standing for the type's
  // identity. Names must therefore stay unique, and no type may be listed twice under different
  // names, such as int beside int32.
  for (const auto& a : kTypes)
    for (const auto& b : kTypes)
      EXPECT_EQ(DataTypeUtils::CmpType(a.type, b.type), std::string(a.name) == b.name)
          << a.name << " vs " << b.name;
  EXPECT_TRUE(DataTypeUtils::CmpType(typeid(int), typeid(std::int32_t)));
  // typeid drops top-level const, so both sides are already the same type_index here.
  EXPECT_TRUE(DataTypeUtils::CmpType(typeid(const int), typeid(int)));
}

}  // namespace
