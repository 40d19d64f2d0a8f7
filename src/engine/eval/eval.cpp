#include "engine/eval/eval.h"

#include "engine/debug_hooks.h"
#include "engine/eval/handlers.h"

namespace morv {

void engine_start() {
  stack_limit_init();
  eval_watch_nodes(nullptr);
  name_table_init();
}

void eval_watch_nodes(void (*hook)(const operation_node&)) {
  debugger.before_node = hook;
  eval_trap_address = hook != nullptr ? UINTPTR_MAX : stack_limit;
}

void eval_trap(const operation_node& node) {
  // Without a hook this was the limit itself, and our own frame lies lower still.
  check_stack();
  if (debugger.before_node != nullptr) debugger.before_node(node);
}

value_word eval_statements(std::span<const held> statements) {
  if (statements.empty()) return atom_undefined;
  for (const held& statement : statements.first(statements.size() - 1)) {
    val_drop_temp(eval_fast(statement));
  }
  return eval_value(statements.back());
}

fast_value eval_nop(const operation_node&) { return {}; }

fast_value eval_not_allowed(const operation_node&) {
  raise_eval_error(error::operation_not_allowed);
}

fast_value eval_op_sequence(const operation_node& node) {
  if (node.count == 0) return {};
  const word_span operands = node.operands();
  for (const value_word operand : operands.first(operands.size() - 1)) {
    val_drop_temp(eval_fast(operand));
  }
  return eval_fast(operands.back());
}

// As an expression, `if` is the conditional operator with an optional third operand.
fast_value eval_op_conditional(const operation_node& node) {
  const word_span operands = node.operands();
  if (eval_condition(operands[0])) return eval_fast(operands[1]);
  return operands.size() > 2 ? eval_fast(operands[2]) : fast_value{};
}

fast_value eval_op_and(const operation_node& node) {
  for (const value_word operand : node.operands()) {
    if (!eval_condition(operand)) return fast_value::of_boolean(false);
  }
  return fast_value::of_boolean(true);
}

fast_value eval_op_or(const operation_node& node) {
  for (const value_word operand : node.operands()) {
    if (eval_condition(operand)) return fast_value::of_boolean(true);
  }
  return fast_value::of_boolean(false);
}

fast_value eval_op_not(const operation_node& node) {
  return fast_value::of_boolean(!eval_condition(node.left()));
}

}  // namespace morv
