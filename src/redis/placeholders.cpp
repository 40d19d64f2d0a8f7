#include "redis/placeholders.h"

#include <vector>

#include "engine/error/stack_check.h"
#include "engine/parse/argument_counts.h"
#include "engine/value/arrays.h"
#include "engine/value/operation.h"
#include "redis/builtins.h"
#include "redis/codes.h"

namespace morv {
namespace {

const bind_source* current_source = nullptr;

// The bind that placeholder n reads now: script code of the pattern may have changed the row since
// the call looked at it, so its length is looked at on every read.
value_word placeholder_value(std::int32_t number) {
  if (current_source == nullptr) raise_eval_error(error::pattern_bind_row_too_short);
  if (!current_source->is_row) return current_source->binds;
  const std::span<value_word> row = val_elements(current_source->binds);
  if (number < 1 || static_cast<std::size_t>(number) > row.size()) {
    raise_eval_error(error::pattern_bind_row_too_short);
  }
  return row[number - 1];
}

bool is_whole_placeholder(value_word word) {
  return val_is_node(word, op_bind_placeholder) && as_node(word).count == 1 &&
         val_is<tag_integer>(as_node(word).left());
}

std::int32_t placeholder_number(value_word word) { return val_integer(as_node(word).left()); }

// Element `index` of the Array that placeholder n gave when its call was expanded.
value_word spread_element(const operation_node& node) {
  const value_word value = placeholder_value(val_integer(node.operand(0)));
  const auto index = static_cast<std::size_t>(val_integer(node.operand(1)));
  if (!val_is<tag_array>(value) || index >= val_elements(value).size()) {
    raise_eval_error(current_source->refused);
  }
  return val_elements(value)[index];
}

value_word spread_array_literal(value_word literal) {
  held array{val_new_array(val_elements(literal).size())};
  for (std::size_t index = 0; index < val_elements(literal).size(); ++index) {
    const value_word element = val_elements(literal)[index];
    if (!is_whole_placeholder(element)) {
      val_array_push(array, eval_value(element));
      continue;
    }
    const value_word value = placeholder_value(placeholder_number(element));
    if (!val_is<tag_array>(value)) {
      val_array_push(array, value);
      continue;
    }
    for (const value_word each : val_elements(value)) val_array_push(array, each);
  }
  return array.hand_back();
}

constexpr std::size_t most_call_arguments = 255;

// The call with each whole placeholder whose value is an Array given as that many arguments, each
// an operand that reads its element when the call evaluates it.
fast_value spread_call(const operation_node& call) {
  std::vector<value_word> arguments;
  std::vector<held> elements;
  for (const value_word argument : node_call_arguments(call)) {
    const value_word value =
        is_whole_placeholder(argument) ? placeholder_value(placeholder_number(argument)) : 0;
    if (!is_whole_placeholder(argument) || !val_is<tag_array>(value)) {
      arguments.push_back(argument);
      continue;
    }
    const std::size_t count = val_elements(value).size();
    if (count > most_call_arguments) raise_eval_error(current_source->refused);
    for (std::size_t index = 0; index < count; ++index) {
      const value_word operands[] = {val_new_integer(placeholder_number(argument)),
                                     val_new_integer(static_cast<std::int32_t>(index))};
      elements.emplace_back(
          val_new_operation(op_bind_placeholder, operands, call.position, call.module_byte));
      arguments.push_back(elements.back());
    }
  }
  if (arguments.size() > most_call_arguments) raise_eval_error(current_source->refused);
  if (call.op == op_new) {
    const constructor_row* row = constructor_for(call.left());
    if (row != nullptr && (arguments.size() < row->minimum || arguments.size() > row->maximum)) {
      raise_eval_error(current_source->refused);
    }
  }
  const value_word operands[] = {call.left(), val_store_call_arguments(arguments)};
  const held expanded{val_new_operation(call.op, operands, call.position, call.module_byte)};
  elements.clear();
  held_fast result{eval_fast(expanded)};
  return result.hand_back();
}

}  // namespace

bind_source_scope::bind_source_scope(const bind_source& source)
    : outer_{std::exchange(current_source, &source)} {}

bind_source_scope::~bind_source_scope() { current_source = outer_; }

fast_value js_bind_placeholder(const operation_node& node) {
  check_stack();
  if (node.count == 2) return fast_value::of_word(spread_element(node));
  const value_word operand = node.left();
  if (val_is<tag_integer>(operand))
    return fast_value::of_word(placeholder_value(val_integer(operand)));
  if (val_is<tag_array>(operand)) return fast_value::of_word(spread_array_literal(operand));
  return spread_call(as_node(operand));
}

}  // namespace morv
