// The numbers of arguments that the built-in constructors and the built-in calls take. The parser
// refuses other numbers, and so does the check of an image.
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

// The constructors, which a script calls with or without `new`, in the order of their atoms.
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

struct builtin_call_row {
  operation_index op;
  std::size_t minimum, maximum;
};

// The calls that are keywords.
// clang-format off
inline constexpr builtin_call_row builtin_call_table[] = {
    {op_eval,                 1, 1},
    {op_parse_int,            0, 2},
    {op_parse_float,          1, 1},
    {op_decode_uri,           1, 1},
    {op_decode_uri_component, 1, 1},
    {op_encode_uri,           1, 1},
    {op_encode_uri_component, 1, 1},
    {op_send_to_front,        1, 2},
    {op_alert_to_front,       1, 1},
    {op_open_db,              3, 3},
    {op_close_db,             1, 2},
    {op_record_map,           3, 3},
    {op_record_hash,          3, 3},
    {op_redis_command,        2, 3},
    {op_redis_aggregate,      3, 4},
    {op_redis_keys,           2, 3},
    {op_redis_get,            2, 3},
    {op_redis_execute,        4, 4},
    {op_redis_delete,         2, 3},
    {op_redis_lremove,        3, 3},
    {op_redis_linsert,        3, 3},
};
// clang-format on

}  // namespace morv
