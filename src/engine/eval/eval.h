// The evaluator's core: from a word of the code tree to its value. Every evaluation may run script
// code, which can reassign, grow or free anything that the caller does not hold.
#pragma once

#include <array>

#include "engine/error/stack_check.h"
#include "engine/eval/fast_value.h"
#include "engine/eval/scope.h"
#include "engine/value/operation.h"

namespace morv {

using op_handler = fast_value(const operation_node& node);

// Indexed by operation_index. It is put together in programs/, where all the folders meet.
extern const std::array<op_handler*, op_last + 1> op_handler_table;

// A node is entered the slow way when the stack is below this address. That is the stack limit or,
// while the debugger watches, the highest address: one comparison serves both.
inline constinit std::uintptr_t eval_trap_address = 0;

// Readies the names and the stack limit. Must come before any other use of the engine.
void engine_start();

// Has `hook` called before every node; null ends that.
void eval_watch_nodes(void (*hook)(const operation_node&));

void eval_trap(const operation_node& node);

// Makes the node the one that an error names again, once its operands have entered others.
[[gnu::always_inline]] inline void eval_name_place(const operation_node& node) {
  current_module_byte = node.module_byte;
  current_position = node.position;
}

[[gnu::always_inline]] inline void eval_enter(const operation_node& node) {
  eval_name_place(node);
  if (stack_position() < eval_trap_address) [[unlikely]]
    eval_trap(node);
}

[[gnu::always_inline]] inline fast_value eval_node(const operation_node& node) {
  eval_enter(node);
  return op_handler_table[node.op](node);
}

// Any word but a node or an identifier.
value_word eval_literal(value_word word);

// A number may come with or without a record: one that has a record can be shared when stored.
[[gnu::always_inline]] inline fast_value eval_fast(value_word word) {
  if (val_is_identifier(word)) return fast_value::of_word(eval_lookup_variable(word));
  if (val_is<tag_operation>(word)) return eval_node(as_node(word));
  return fast_value::of_word(val_is_number(word) ? word : eval_literal(word));
}

// A number always comes without a record.
[[gnu::always_inline]] inline fast_value eval_unboxed(value_word word) {
  if (val_is_identifier(word)) return val_unbox(eval_lookup_variable(word));
  if (val_is_number(word)) return val_unbox(word);
  if (!val_is<tag_operation>(word)) return fast_value::of_word(eval_literal(word));
  const fast_value result = eval_node(as_node(word));
  if (result.is_number() || !val_is_number(result.word())) return result;
  const fast_value number = val_unbox(result.word());
  if (val_record<value_record>(result.word()).header < one_reference)
    val_free_record(result.word());
  return number;
}

// A temporary, or a value that somebody else holds.
inline value_word eval_value(value_word word) { return eval_fast(word).boxed(); }

bool eval_truthy(value_word word);

// The truth of an expression.
[[gnu::always_inline]] inline bool eval_condition(value_word word) {
  const fast_value value = eval_fast(word);
  if (value == fast_value::of_boolean(true)) return true;
  if (value == fast_value::of_boolean(false)) return false;
  return value.is_number() ? value.number() != 0 : eval_truthy(held{value.word()});
}

// Evaluates the statements in order and gives the last value; undefined when there is none.
value_word eval_statements(std::span<const held> statements);

}  // namespace morv
