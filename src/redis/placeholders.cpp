#include "redis/placeholders.h"

#include <algorithm>
#include <vector>

#include "engine/error/stack_check.h"
#include "engine/parse/argument_counts.h"
#include "engine/value/arrays.h"
#include "engine/value/operation.h"
#include "redis/builtins.h"
#include "redis/codes.h"

namespace morv {
namespace {

const bind_source_scope* innermost = nullptr;

// The bind that a placeholder node reads now, from the call whose pattern it belongs to.
const bind_source& source_of(const operation_node& placeholder) {
  const auto is_it = [&placeholder](value_word each) { return &as_node(each) == &placeholder; };
  for (const bind_source_scope* scope = innermost; scope != nullptr; scope = scope->outer) {
    if (std::ranges::any_of(scope->source.placeholders, is_it)) return scope->source;
  }
  raise_eval_error(error::pattern_bind_row_too_short);
}

// Script code of the pattern may have changed the row since the call looked at it, so its length
// is looked at on every read.
value_word placeholder_value(const operation_node& placeholder) {
  const bind_source& source = source_of(placeholder);
  if (!source.is_row) return source.binds;
  const std::int32_t number = val_integer(placeholder.left());
  const std::span<value_word> row = val_elements(source.binds);
  if (number < 1 || static_cast<std::size_t>(number) > row.size()) {
    raise_eval_error(error::pattern_bind_row_too_short);
  }
  return row[number - 1];
}

bool is_whole_placeholder(value_word word) {
  return val_is_node(word, op_bind_placeholder) && as_node(word).count == 1 &&
         val_is<tag_integer>(as_node(word).left());
}

// Element `index` of the Array that a placeholder gave when its call was expanded.
value_word spread_element(const operation_node& node) {
  const operation_node& placeholder = as_node(node.operand(0));
  const value_word value = placeholder_value(placeholder);
  const auto index = static_cast<std::size_t>(val_integer(node.operand(1)));
  if (!val_is<tag_array>(value) || index >= val_elements(value).size()) {
    raise_eval_error(source_of(placeholder).refused);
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
    const value_word value = placeholder_value(as_node(element));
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
  const bind_source* source = nullptr;
  for (const value_word argument : node_call_arguments(call)) {
    const value_word value =
        is_whole_placeholder(argument) ? placeholder_value(as_node(argument)) : 0;
    if (!is_whole_placeholder(argument) || !val_is<tag_array>(value)) {
      arguments.push_back(argument);
      continue;
    }
    source = &source_of(as_node(argument));
    const std::size_t count = val_elements(value).size();
    if (count > most_call_arguments) raise_eval_error(source->refused);
    for (std::size_t index = 0; index < count; ++index) {
      // Each is held as soon as it is made, so that a failing allocation lets it go.
      const held number{val_new_integer(static_cast<std::int32_t>(index))};
      const value_word operands[] = {argument, number};
      held element{
          val_new_operation(op_bind_placeholder, operands, call.position, call.module_byte)};
      elements.push_back(std::move(element));
      arguments.push_back(elements.back());
    }
  }
  if (source != nullptr) {
    const constructor_row* row = call.op == op_new ? constructor_for(call.left()) : nullptr;
    if (arguments.size() > most_call_arguments ||
        (row != nullptr && (arguments.size() < row->minimum || arguments.size() > row->maximum))) {
      raise_eval_error(source->refused);
    }
  }
  const value_word operands[] = {call.left(), val_store_call_arguments(arguments)};
  const held expanded{val_new_operation(call.op, operands, call.position, call.module_byte)};
  elements.clear();
  held_fast result{eval_fast(expanded)};
  return result.hand_back();
}

}  // namespace

bind_source_scope::bind_source_scope(const bind_source& bind)
    : source{bind}, outer{std::exchange(innermost, this)} {}

bind_source_scope::~bind_source_scope() { innermost = outer; }

fast_value js_bind_placeholder(const operation_node& node) {
  check_stack();
  if (node.count == 2) return fast_value::of_word(spread_element(node));
  const value_word operand = node.left();
  if (val_is<tag_integer>(operand)) return fast_value::of_word(placeholder_value(node));
  if (val_is<tag_array>(operand)) return fast_value::of_word(spread_array_literal(operand));
  return spread_call(as_node(operand));
}

}  // namespace morv
