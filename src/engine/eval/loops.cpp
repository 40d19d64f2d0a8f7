// The loops: while, do-while, for, for-of and for-in. A break or a continue that crosses a call
// ends up in the loop it belongs to.
#include "engine/eval/statements.h"
#include "engine/value/arrays.h"
#include "engine/value/container_copy.h"
#include "engine/value/pairs.h"
#include "engine/value/strings.h"

namespace morv {
namespace {

// A body that is no node enters none, and the header may enter none either (`while (1) 1;`), so
// here the loop stands in for the pass: whoever watches every node sees every pass too. A body
// that is a node makes the same comparison when it is entered.
[[gnu::noinline, gnu::cold]] completion pass_without_node(const operation_node& loop,
                                                          value_word body) {
  if (stack_position() < eval_trap_address) eval_trap(loop);
  return eval_statement(body);
}

// `begin_pass(first)` readies a pass and says whether there is one. A break or a continue that
// comes out of a call, in the body or in the loop's header, belongs to this loop too.
template <class BeginPass>
[[gnu::always_inline]] inline completion run_loop(const operation_node& loop, value_word body,
                                                  BeginPass begin_pass) {
  for (bool first = true;; first = false) {
    completion end;
    try {
      if (!begin_pass(first)) return {};
      end = val_is<tag_operation>(body) ? eval_statement(body) : pass_without_node(loop, body);
    } catch (pending_completion& crossing) {
      end = crossing.resume();
    }
    if (end.is_normal() || end.is(completion::signal_continue)) continue;
    return end.is(completion::signal_break) ? completion{} : end;
  }
}

[[gnu::always_inline]] inline void run_clauses(word_span clauses) {
  for (const value_word clause : clauses) val_drop_temp(eval_fast(clause));
}

// The variable of a for-of or a for-in.
class loop_variable {
 public:
  loop_variable(const operation_node& node, error::plain not_found) : name_{node.operand(0)} {
    scope.in_block = true;
    if (node.operand(3) != loop_var) {
      local_push(name_, atom_undefined, node.operand(3) == loop_const);
      slot_ = scope.local_top;
    } else if (scope.in_call) {
      slot_ = eval_find_var_slot(name_);
      if (slot_ == 0 || slot_ - scope.local_frame_base >= scope.call_slot_count) {
        raise_eval_error(not_found);
      }
    } else if (!global_exists(name_)) {
      raise_eval_error(not_found);
    }
  }

  void set(fast_value value) const {
    val_store(slot_ != 0 ? local_stack[slot_].value : global_declare(name_), value);
  }

 private:
  value_word name_;
  std::uint32_t slot_ = 0;  // 0 for a global.
};

std::size_t item_count(value_word walked) {
  if (val_is<tag_array>(walked)) return as_array(walked).count;
  return val_is<tag_string>(walked) ? as_string(walked).length : val_pair_count(walked);
}

// The number of passes is fixed at the start; the loop ends sooner if the container shrinks.
template <class Item>
completion walk(const operation_node& node, const loop_variable& variable, value_word walked,
                Item item) {
  const std::size_t passes = item_count(walked);
  std::size_t next = 0;
  return run_loop(node, node.operand(2), [&](bool) {
    if (next == passes || next >= item_count(walked)) return false;
    variable.set(item(next++));
    return true;
  });
}

}  // namespace

completion eval_stmt_while(const operation_node& node) {
  const scope_guard locals;
  return run_loop(node, node.right(), [&node](bool) { return eval_condition(node.left()); });
}

completion eval_stmt_do_while(const operation_node& node) {
  const scope_guard locals;
  return run_loop(node, node.left(),
                  [&node](bool first) { return first || eval_condition(node.right()); });
}

completion eval_stmt_for(const operation_node& node) {
  const scope_guard locals;
  scope.in_block = true;
  scope.block_base = scope.local_top + 1;  // A let of the header is new, whatever is outside.
  const for_clauses clauses = node_for_clauses(node);
  return run_loop(node, node.operand(2), [&clauses](bool first) {
    run_clauses(first ? clauses.inits : clauses.steps);
    return eval_condition(clauses.condition);
  });
}

completion eval_stmt_for_of(const operation_node& node) {
  const scope_guard locals;
  const loop_variable variable{node, error::for_of_without_variable};
  const held walked{eval_value(node.operand(1))};
  if (!val_is<tag_array, tag_keyed_array, tag_string>(walked)) {
    raise_eval_error(error::for_of_non_sequence);
  }
  return walk(node, variable, walked, [&walked](std::size_t index) {
    if (val_is<tag_array>(walked)) return fast_value::of_word(val_elements(walked)[index]);
    if (val_is<tag_keyed_array>(walked)) return fast_value::of_word(val_pairs(walked)[index].value);
    return fast_value::of_word(val_new_string(val_text(walked).substr(index, 1)));
  });
}

completion eval_stmt_for_in(const operation_node& node) {
  const scope_guard locals;
  const loop_variable variable{node, error::for_in_without_variable};
  const held walked{eval_value(node.operand(1))};
  if (!val_is_container(walked)) raise_eval_error(error::for_in_non_container);
  return walk(node, variable, walked, [&walked](std::size_t index) {
    if (val_is<tag_array>(walked)) return fast_value::of_integer(static_cast<int>(index));
    return fast_value::of_word(val_new_key_value(val_pairs(walked)[index].key));
  });
}

}  // namespace morv
