// Bind values in the expression parts of plain key patterns. A value goes into the script text as a
// literal that reads back as exactly that value whatever stands around its placeholder: in
// parentheses, so that it never merges with a name, a digit or a '.' beside it. A sign in front
// where an operand is expected ('-%1', '(+%1') is taken into the literal, since the language has
// no sign operator: with -5, '10-%1' is 10-(-5) and '-%1' is (5). An Array is its elements joined
// by ", " where it is an element of a list, between the brackets of an Array literal or the
// parentheses of a call and the commas of either, so '[%1]' and 'f(%1)' take its elements;
// anywhere else it is an Array literal.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "engine/value/word.h"

namespace morv {

// A stretch of an expression part: text of the pattern, or a placeholder and its number.
struct expression_item {
  std::string_view text;
  std::int32_t bind;  // -1 for text.
};

enum class literal_fault {
  none,
  no_literal,   // NaN, a String holding a NUL, or no number after a sign: nothing to write.
  bad_value,    // A value of a kind that binds do not take (6165).
  bad_element,  // An Array element of such a kind (6160).
};

// Appends the expression part with each placeholder n given the literal of value_of(n). Stops at
// the first value that has no literal there, and says why.
literal_fault rds_write_expression(std::string& out, std::span<const expression_item> items,
                                   const std::function<value_word(std::int32_t)>& value_of);

}  // namespace morv
