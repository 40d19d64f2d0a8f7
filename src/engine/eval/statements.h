// Running statements.
#pragma once

#include "engine/eval/completion.h"
#include "engine/eval/eval.h"

namespace morv {

using statement_handler = completion(const operation_node& node);

// By operation_index: the statements that can end early. Null for everything else.
extern const std::array<statement_handler*, op_last + 1> statement_handler_table;

// Runs any word as a statement and drops its value.
[[gnu::always_inline]] inline completion eval_statement(value_word word) {
  if (!val_is<tag_operation>(word)) [[unlikely]] {
    val_drop_temp(eval_value(word));
    return {};
  }
  const operation_node& node = as_node(word);
  eval_enter(node);
  if (statement_handler* handler = statement_handler_table[node.op]) return handler(node);
  val_drop_temp(op_handler_table[node.op](node));
  return {};
}

// loops.cpp
statement_handler eval_stmt_while, eval_stmt_do_while, eval_stmt_for, eval_stmt_for_of,
    eval_stmt_for_in;

}  // namespace morv
