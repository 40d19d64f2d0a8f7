/*
 * Carries out var, let and const declarations and manages the storage behind variables. Each
 * declaration works out its value first and then picks the place: a global, a slot that already
 * exists, or a new slot on the shared stack. var looks through the whole innermost call, let and
 * const only through the innermost block.
 */
#include "engine/eval/scope.h"

#include <algorithm>
#include <utility>

#include "engine/eval/handlers.h"

namespace morv {
namespace {

fast_value initial_value(value_word declaration) {
  return val_is<tag_operation>(declaration) ? eval_fast(as_node(declaration).right())
                                            : fast_value{};
}

void eval_declare_lexical(const operation_node& node, bool is_const) {
  if (!scope.in_block) raise_eval_error(error::let_outside_block);
  for (const value_word declaration : node.operands()) {
    const value_word name = declared_name(declaration);
    // Atoms up to `atom_null` are constants and cannot be declared. A bare name is its own
    // declaration, which tells `let null` from `let null = 1`.
    if (!val_is<tag_atom>(name) || name <= atom_null) {
      raise_eval_error(name == declaration ? error::let_of_constant
                                           : error::let_of_constant_with_value);
    }
    // Evaluated before the slot is looked up, so `let x = x + 1` in a block still reads the outer
    // `x`.
    const value_word value = initial_value(declaration).boxed();
    // With `block_base` 5, an `x` in slot 3 is outside and gets hidden by a new slot, while one in
    // slot 6 is this block's own and is overwritten.
    if (const std::uint32_t slot = global_table[name].local; slot >= scope.block_base) {
      val_replace(local_stack[slot].value, value);
      local_stack[slot].is_const = is_const;
    } else {
      local_push(name, value, is_const);
    }
  }
}

}  // namespace

void eval_drop_globals() noexcept {
  // Releasing a value can run no script code, but it can free what other globals hold: each
  // global leaves its place before its value goes.
  for (name_binding& binding : global_table) {
    if (binding.global != no_value) val_release(std::exchange(binding.global, no_value));
  }
}

void local_stack_grow(std::size_t slots) {
  // From size 34, a need of 35 gives max(67, 68) = 68. Pointers into the stack do not survive
  // this.
  local_stack.resize(std::max(slots + 32, 2 * local_stack.size()));
}

fast_value eval_stmt_var(const operation_node& node) {
  for (const value_word declaration : node.operands()) {
    const value_word name = declared_name(declaration);
    if (!val_is<tag_atom>(name)) raise_eval_error(error::bad_variable_name);
    const fast_value value = initial_value(declaration);
    if (!scope.in_call) {
      // Outside a call, var means the global even within a block.
      val_store(global_declare(name), value);
    } else if (const std::uint32_t slot = eval_find_var_slot(name); slot != 0) {
      // A var that repeats a parameter's name assigns to the parameter.
      val_store(local_stack[slot].value, value);
    } else {
      local_push(name, value.boxed());
    }
  }
  return {};
}

fast_value eval_stmt_let(const operation_node& node) {
  eval_declare_lexical(node, false);
  return {};
}

fast_value eval_stmt_const(const operation_node& node) {
  eval_declare_lexical(node, true);
  return {};
}

}  // namespace morv
