/*
 * Runs statements and reports how each one ended: normally, or early by break, continue or return.
 * Handlers are picked from a table by the node's op and return a completion, which enclosing
 * statements either consume or pass outwards. Where a statement stands in place of a value, an
 * early end travels as a C++ exception until a loop, switch or try turns it back into a
 * completion. Script errors are exceptions too, and try converts raised engine errors into values
 * that a script can hold.
 */
#include "engine/eval/statements.h"

#include <new>

#include "engine/eval/compare.h"
#include "engine/eval/handlers.h"
#include "engine/value/error_value.h"

namespace morv {
namespace {

// The first statement that does not end normally stops the rest, and its completion goes to the
// caller. An empty list ends normally.
[[gnu::always_inline]] inline completion run_in_order(word_span statements) {
  for (const value_word statement : statements) {
    if (const completion end = eval_statement(statement); !end.is_normal()) return end;
  }
  return {};
}

completion eval_stmt_block(const operation_node& node) {
  // Must come before the changes to `scope`, since it restores the copy it takes here.
  const scope_guard block;
  // With `local_top` at 4 the block starts at slot 5, so a let of a name in slot 3 makes a new
  // variable.
  scope.block_base = scope.local_top + 1;
  scope.in_block = true;
  return run_in_order(node.operands());
}

completion eval_stmt_if(const operation_node& node) {
  const word_span operands = node.operands();
  const std::size_t branch = eval_condition(operands[0]) ? 1 : 2;
  // A false condition picks operand 2; without an else there are just two operands, and the
  // statement ends normally.
  return branch < operands.size() ? eval_statement(operands[branch]) : completion{};
}

completion eval_stmt_break(const operation_node&) { return completion::signal_break; }
completion eval_stmt_continue(const operation_node&) { return completion::signal_continue; }

completion eval_stmt_return(const operation_node& node) {
  if (node.count == 0) return completion::signal_return_none;
  return completion::returning(eval_fast(node.left()));
}

completion eval_stmt_throw(const operation_node& node) {
  // The `held` keeps the value alive while unwinding releases the locals it may have come from.
  throw thrown_value{held{eval_value(node.left())}};
}

// A raised error arrives as an error value, but only once the TOP call runs.
completion run_try_block(value_word block, std::optional<held>& thrown) {
  // Carries the error out of its handler, so that the error value is built after the C++ exception
  // is gone.
  raised_error raised{};
  try {
    return catching_completions([block] { return eval_statement(block); });
  } catch (thrown_value& exception) {
    thrown = std::move(exception.value);
    return {};
  } catch (const raised_error& exception) {
    // Parse errors, and errors raised while no script is running, pass through and cannot be
    // caught by the script.
    if (exception.stage == error_stage::parse || !script_running) throw;
    raised = exception;
  } catch (const std::bad_alloc&) {
    if (!script_running) throw;
    raised = error_report_out_of_memory();
  }
  thrown = held{val_new_error(raised)};
  return {};
}

completion run_catch_block(const catch_clause& clause, held thrown) {
  const scope_guard variable;
  // local_push_owned needs the room to be there. If growing the stack fails, `thrown` still owns
  // the value and releases it.
  local_reserve(1);
  local_push_owned(clause.name, thrown.take());
  return eval_statement(clause.block);
}

// Whatever leaves the catch block early skips the finally block.
completion eval_stmt_try(const operation_node& node) {
  std::optional<held> thrown;
  // The try block's own completion waits here while the catch and finally blocks run.
  pending_completion pending{run_try_block(node.operand(0), thrown)};
  if (const catch_clause* clause = node_catch_clause(node); thrown && clause != nullptr) {
    // Empties `thrown`, so a caught value is not thrown again further down.
    const completion end = run_catch_block(*clause, *std::exchange(thrown, {}));
    if (!end.is_normal()) return end;
  }
  if (node.count == 3) {
    // A finally block that ends early wins: the waiting throw or return is dropped.
    if (const completion end = eval_statement(node.operand(2)); !end.is_normal()) return end;
  }
  // Reached with a value only when there is no catch clause, after any finally block has run.
  if (thrown) throw thrown_value{*std::move(thrown)};
  return pending.resume();
}

// The statements from the chosen label to the end; none when no label is chosen.
word_span choose_case(const switch_block& block) {
  const case_table& table = switch_cases(block);
  const held_fast discriminant{eval_unboxed(block.discriminant)};
  // Labels are evaluated in order up to the first match; later ones are not run.
  for (const case_entry& entry : table.entries()) {
    const held_fast label{eval_unboxed(entry.label)};
    if (eval_strict_equal(*discriminant, *label)) {
      // The span runs on past the next label, which gives the fall-through: with five statements
      // and a match starting at 2, the last three run.
      return switch_statements(block).subspan(entry.first_statement);
    }
  }
  if (block.has_default == 0) return {};
  return switch_statements(block).subspan(table.default_statement);
}

completion eval_stmt_switch(const operation_node& node) {
  const completion end =
      catching_completions([&node] { return run_in_order(choose_case(node_switch_block(node))); });
  // Only break ends here; a continue or return goes on to the loop or call around the switch.
  return end.is(completion::signal_break) ? completion{} : end;
}

}  // namespace

// Ops that are no statements keep a null entry, and eval_statement_as_value calls its entry
// unchecked, so a new statement op needs its row here before it is routed there.
constexpr std::array<statement_handler*, op_last + 1> statement_handler_table = [] {
  std::array<statement_handler*, op_last + 1> table{};
  table[op_block] = eval_stmt_block;
  table[op_if] = eval_stmt_if;
  table[op_while] = eval_stmt_while;
  table[op_do_while] = eval_stmt_do_while;
  table[op_for] = eval_stmt_for;
  table[op_for_of] = eval_stmt_for_of;
  table[op_for_in] = eval_stmt_for_in;
  table[op_switch] = eval_stmt_switch;
  table[op_try] = eval_stmt_try;
  table[op_throw] = eval_stmt_throw;
  table[op_break] = eval_stmt_break;
  table[op_continue] = eval_stmt_continue;
  table[op_return] = eval_stmt_return;
  return table;
}();

fast_value eval_statement_as_value(const operation_node& node) {
  const completion end = statement_handler_table[node.op](node);
  // A value's place has no way to return a completion, so it is thrown, for run_loop or
  // catching_completions to pick up.
  if (!end.is_normal()) throw pending_completion{end};
  return {};
}

}  // namespace morv
