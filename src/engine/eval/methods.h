// Built-in methods: the tables that list them, and the calls that go through those.
#pragma once

#include <span>
#include <string_view>

#include "engine/eval/call.h"
#include "engine/needs.h"

namespace morv {

// The receiver and the arguments are held while a handler runs. Its result is a temporary or a
// value that somebody holds: the receiver, an argument, or something inside them.
using method_handler = value_word (*)(value_word self, word_span arguments);
using static_method_handler = value_word (*)(word_span arguments);

template <static_method_handler Handler>
value_word without_receiver(value_word, word_span arguments) {
  return Handler(arguments);
}

struct arity_code {
  std::uint16_t minimum, maximum;
  bool is_exact;  // Too many arguments then raise the error for too few.
};

constexpr arity_code exactly(std::uint16_t count) { return {count, count, true}; }
constexpr arity_code between(std::uint16_t minimum, std::uint16_t maximum) {
  return {minimum, maximum, false};
}
constexpr arity_code at_least(std::uint16_t minimum) { return between(minimum, UINT16_MAX); }

struct method_row {
  std::string_view name;
  arity_code arity;
  method_handler handler;
};

// A name selects the row in which its first occurrence starts, in the text of all the names padded
// with blanks to `name_width`. So part of a name will do: on an Array, `at` is concat.
struct method_table {
  // Every name leaves at least one blank before the next row, or it would run into it. A table
  // that breaks this does not compile.
  consteval method_table(std::span<const method_row> all, std::size_t width, error::plain unknown,
                         error::plain few, error::plain many)
      : rows{all}, name_width{width}, unknown_name{unknown}, too_few{few}, too_many{many} {
    for (const method_row& row : rows) {
      if (row.name.size() >= name_width) throw "a method name is as wide as its table's rows";
    }
  }

  std::span<const method_row> rows;
  std::size_t name_width;
  error::plain unknown_name;
  error::plain too_few;
  error::plain too_many;
};

const method_row& method_find(const method_table& table, value_word name);

// Forgets the rows it has found by name: once the name table starts anew, an atom may name another.
void method_find_forget();

// object.name(arguments): a call whose callee is a member node. Errors of the dispatch and of the
// method name the call's own place, whatever its receiver and arguments entered.
fast_value eval_method_call(const operation_node& call);

}  // namespace morv
