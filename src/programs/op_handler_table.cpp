// The table that joins the evaluator to the folders built on it.
#include "engine/eval/globals.h"
#include "engine/eval/handlers.h"
#include "engine/needs.h"
#include "host/response.h"
#include "redis/builtins.h"

namespace morv {
namespace {

// Adapts a function that takes the operands and gives a value word to the form the table needs.
// Function is a template argument, so each one gets a plain function of its own whose address can
// stand in a row, and no pointer has to be carried along at run time. op_error and op_exception
// both name js_exception and so share one.
template <global_function Function>
fast_value with_operands(const operation_node& node) {
  // Nothing is evaluated here: Function receives what node.operands() gives, and only its result
  // is wrapped.
  return fast_value::of_word(Function(node.operands()));
}

// Joins one operation code to its handler. The rows may stand in any order, since each is placed
// by its code and not by its position. Several codes may share a handler, as op_if and
// op_conditional do. If two rows named the same code, the later one would win without a message. A
// code that gets no row still compiles, but is refused when it is run.
struct handler_row {
  operation_index op;
  // Handlers that take the whole node, such as js_redis_aggregate, stand here directly; those that
  // take only operands go through with_operands.
  op_handler* handler;
};

// clang-format off
constexpr handler_row handler_rows[] = {
    {op_nop,                  eval_nop},
    {op_colon,                eval_nop},
    {op_comma,                eval_nop},

    {op_post_increment,       eval_op_post_increment},
    {op_post_decrement,       eval_op_post_decrement},
    {op_pre_increment,        eval_op_pre_increment},
    {op_pre_decrement,        eval_op_pre_decrement},
    {op_typeof,               eval_op_typeof},
    {op_instanceof,           eval_op_instanceof},
    {op_not,                  eval_op_not},
    {op_and,                  eval_op_and},
    {op_or,                   eval_op_or},
    {op_loose_equal,          eval_op_loose_equal},
    {op_strict_equal,         eval_op_strict_equal},
    {op_loose_not_equal,      eval_op_loose_not_equal},
    {op_strict_not_equal,     eval_op_strict_not_equal},
    {op_ge,                   eval_op_ge},
    {op_gt,                   eval_op_gt},
    {op_le,                   eval_op_le},
    {op_lt,                   eval_op_lt},
    {op_add,                  eval_op_add},
    {op_sub,                  eval_op_sub},
    {op_mul,                  eval_op_mul},
    {op_div,                  eval_op_div},
    {op_mod,                  eval_op_mod},
    {op_pow,                  eval_op_pow},
    {op_assign,               eval_op_assign},
    {op_assign_text,          eval_op_assign_text},
    {op_add_assign,           eval_op_add_assign},
    {op_sub_assign,           eval_op_sub_assign},
    {op_mul_assign,           eval_op_mul_assign},
    {op_div_assign,           eval_op_div_assign},
    {op_mod_assign,           eval_op_mod_assign},
    {op_and_assign,           eval_op_and_assign},
    {op_or_assign,            eval_op_or_assign},
    {op_xor_assign,           eval_op_xor_assign},
    {op_bit_and,              eval_op_bit_and},
    {op_bit_or,               eval_op_bit_or},
    {op_bit_xor,              eval_op_bit_xor},
    {op_bit_not,              eval_op_bit_not},
    {op_shl,                  eval_op_shl},
    {op_shr,                  eval_op_shr},
    {op_ushr,                 eval_op_ushr},
    {op_conditional,          eval_op_conditional},
    {op_sequence,             eval_op_sequence},
    {op_index,                eval_op_index},
    {op_member,               eval_op_member},
    {op_call,                 eval_op_call},
    {op_new,                  eval_op_new},

    {op_var,                  eval_stmt_var},
    {op_let,                  eval_stmt_let},
    {op_const,                eval_stmt_const},
    {op_if,                   eval_op_conditional},
    {op_block,                eval_statement_as_value},
    {op_while,                eval_statement_as_value},
    {op_do_while,             eval_statement_as_value},
    {op_for,                  eval_statement_as_value},
    {op_for_of,               eval_statement_as_value},
    {op_for_in,               eval_statement_as_value},
    {op_switch,               eval_statement_as_value},
    {op_try,                  eval_statement_as_value},
    {op_throw,                eval_statement_as_value},
    {op_break,                eval_statement_as_value},
    {op_continue,             eval_statement_as_value},
    {op_return,               eval_statement_as_value},

    {op_integer,              with_operands<js_integer>},
    {op_float,                with_operands<js_float>},
    {op_array,                with_operands<js_array>},
    {op_error,                with_operands<js_exception>},
    {op_exception,            with_operands<js_exception>},
    {op_regexp,               with_operands<js_regexp_new>},
    {op_parse_int,            with_operands<js_parse_int>},
    {op_parse_float,          with_operands<js_parse_float>},
    {op_decode_uri,           with_operands<js_decode_uri>},
    {op_decode_uri_component, with_operands<js_decode_uri_component>},
    {op_encode_uri,           with_operands<js_encode_uri>},
    {op_encode_uri_component, with_operands<js_encode_uri_component>},
    {op_eval,                 with_operands<js_eval>},

    {op_send_to_front,        js_send_to_front},
    {op_alert_to_front,       js_alert_to_front},

    {op_open_db,              js_open_db},
    {op_close_db,             js_close_db},
    {op_redis_command,        js_redis_command},
    {op_redis_get,            js_redis_get},
    {op_record_hash,          js_record_hash},
    {op_record_map,           js_record_map},
    {op_redis_keys,           js_redis_keys},
    {op_redis_delete,         js_redis_delete},
    {op_redis_aggregate,      js_redis_aggregate},
    {op_redis_execute,        js_redis_execute},
    {op_redis_lremove,        js_redis_lremove},
    {op_redis_linsert,        js_redis_linsert},
    {op_bind_placeholder,     js_bind_placeholder},
};
// clang-format on

}  // namespace

// The reserved codes are refused.
constexpr std::array<op_handler*, op_last + 1> op_handler_table = [] {
  // The code itself is the index, so finding a handler takes one array access and no search. The
  // size is op_last + 1 because op_last needs a slot too. The whole table is computed at compile
  // time and needs no set-up at start.
  std::array<op_handler*, op_last + 1> table{};
  // The fill must come before the rows, or it would wipe out their handlers. It also leaves no
  // slot null, so a code without a row reaches eval_not_allowed instead of a null call.
  table.fill(eval_not_allowed);
  // Each op must lie between 0 and op_last. As this runs during constant evaluation, a row beyond
  // the end stops the build instead of writing past the table.
  for (const auto [op, handler] : handler_rows) table[op] = handler;
  return table;
}();

}  // namespace morv
