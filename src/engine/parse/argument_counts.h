// The built-in constructors, and the numbers of arguments that they and the built-in calls take.
// The parser refuses other numbers, and so does the check of an image; the call and new operations
// find here what a constructor's name calls.
#pragma once

#include <cstddef>

#include "engine/needs.h"
#include "engine/value/names.h"
#include "engine/value/operation.h"

namespace morv {

// What a constructor's name is when no `new` stands before it.
enum class without_new : std::uint8_t {
  node,       // The parser makes the row's node of the call: Integer(1).
  construct,  // The call operation hands its arguments to the constructor: Number('1').
  name,       // An ordinary name: Hash(1) calls a script function named Hash.
};

// Only a row whose call is a node of its own has an operation, and only an ordinary name lacks a
// constructor: a row that breaks this does not compile.
struct constructor_row {
  consteval constructor_row(value_word name_atom, without_new kind, operation_index node,
                            std::size_t fewest, std::size_t most, global_function& function)
      : name{name_atom},
        plain{kind},
        op{node},
        minimum{fewest},
        maximum{most},
        construct{&function} {
    if (kind == without_new::name) throw "an ordinary name has no constructor";
    if ((node != op_nop) != (kind == without_new::node)) throw "only a node's row has an operation";
  }
  consteval constructor_row(value_word name_atom, without_new kind, operation_index node,
                            std::size_t fewest, std::size_t most, std::nullptr_t)
      : name{name_atom}, plain{kind}, op{node}, minimum{fewest}, maximum{most}, construct{nullptr} {
    if (kind != without_new::name || node != op_nop) throw "a constructor is missing";
  }

  value_word name;
  without_new plain;
  operation_index op;  // The node of a call without `new`; op_nop for the other rows.
  std::size_t minimum, maximum;
  global_function* construct;  // What `new` calls (needs.h); null for a script function.
};

// clang-format off
inline constexpr constructor_row constructor_table[] = {
    {atom("Number"),    without_new::construct, op_nop,       0, 1,   js_number},
    {atom("Integer"),   without_new::node,      op_integer,   0, 1,   js_integer},
    {atom("Float"),     without_new::node,      op_float,     0, 1,   js_float},
    {atom("Date"),      without_new::construct, op_nop,       0, 7,   js_date_construct},
    {atom("Error"),     without_new::node,      op_error,     1, 2,   js_exception},
    {atom("RegExp"),    without_new::node,      op_regexp,    1, 2,   js_regexp_new},
    {atom("String"),    without_new::construct, op_nop,       0, 1,   js_string},
    {atom("Array"),     without_new::node,      op_array,     0, 256, js_array},
    {atom("Hash"),      without_new::name,      op_nop,       0, 256, nullptr},
    {atom("Exception"), without_new::node,      op_exception, 1, 2,   js_exception},
};
// clang-format on

// The row of a class name, or null. A row is found by its atom, so the rows stand in atom order.
constexpr const constructor_row* constructor_for(value_word name) {
  const value_word row = name - constructor_table[0].name;
  return row < std::size(constructor_table) ? &constructor_table[row] : nullptr;
}
static_assert(
    [] {
      for (std::size_t row = 0; row < std::size(constructor_table); ++row) {
        if (constructor_table[row].name != constructor_table[0].name + row) return false;
      }
      return true;
    }(),
    "the constructors' rows must follow their atoms one by one");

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
