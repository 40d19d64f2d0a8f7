// The engine's rows of the op_handler_table.
#pragma once

#include "engine/eval/eval.h"

namespace morv {

// eval.cpp
op_handler eval_nop, eval_not_allowed, eval_op_sequence, eval_op_conditional, eval_op_and,
    eval_op_or, eval_op_not;

// scope.cpp
op_handler eval_stmt_var, eval_stmt_let, eval_stmt_const;

// statements.cpp: any statement that can end early, met where a value is wanted.
op_handler eval_statement_as_value;

// compare.cpp
op_handler eval_op_loose_equal, eval_op_loose_not_equal, eval_op_strict_equal,
    eval_op_strict_not_equal, eval_op_ge, eval_op_gt, eval_op_le, eval_op_lt, eval_op_typeof,
    eval_op_instanceof;

// arithmetic.cpp
op_handler eval_op_add, eval_op_sub, eval_op_mul, eval_op_div, eval_op_mod, eval_op_pow,
    eval_op_bit_and, eval_op_bit_or, eval_op_bit_xor, eval_op_bit_not, eval_op_shl, eval_op_shr,
    eval_op_ushr;

// assign.cpp
op_handler eval_op_assign, eval_op_assign_text, eval_op_add_assign, eval_op_sub_assign,
    eval_op_mul_assign, eval_op_div_assign, eval_op_mod_assign, eval_op_and_assign,
    eval_op_or_assign, eval_op_xor_assign, eval_op_post_increment, eval_op_post_decrement,
    eval_op_pre_increment, eval_op_pre_decrement;

// access.cpp
op_handler eval_op_index, eval_op_member;

// call.cpp
op_handler eval_op_call, eval_op_new;

}  // namespace morv
