// The built-in constructors, which a script calls with or without `new`, and the numbers of
// arguments they take. The parser refuses other numbers, and so does the check of an image.
#pragma once

#include <cstddef>

#include "engine/value/names.h"
#include "engine/value/operation.h"

namespace morv {

struct constructor_row {
  value_word name;
  operation_index op;  // op_nop: without `new` the name is an ordinary identifier.
  std::size_t minimum, maximum;
};

// In the order of their atoms.
// clang-format off
inline constexpr constructor_row constructor_table[] = {
    {atom("Number"),    op_nop,       0, 1},
    {atom("Integer"),   op_integer,   0, 1},
    {atom("Float"),     op_float,     0, 1},
    {atom("Date"),      op_nop,       0, 7},
    {atom("Error"),     op_error,     1, 2},
    {atom("RegExp"),    op_regexp,    1, 2},
    {atom("String"),    op_nop,       0, 1},
    {atom("Array"),     op_array,     0, 256},
    {atom("Hash"),      op_nop,       0, 256},
    {atom("Exception"), op_exception, 1, 2},
};
// clang-format on

}  // namespace morv
