// The code tree. A node's operands are literals, names and other nodes; a few nodes also keep the
// address of a side list among them. Module images carry all of it, so it is a file format.
#pragma once

#include "engine/value/records.h"

namespace morv {

// clang-format off
enum operation_index : std::uint8_t {
  op_nop = 100,
  op_post_increment = 101, op_post_decrement = 102, op_pre_increment = 103, op_pre_decrement = 104,
  op_typeof = 105, op_instanceof = 106, op_not = 107, op_and = 108, op_or = 109,
  op_loose_equal = 110, op_strict_equal = 111, op_loose_not_equal = 112, op_strict_not_equal = 113,
  op_ge = 114, op_gt = 115, op_le = 116, op_lt = 117,
  op_add = 118, op_sub = 119, op_mul = 120, op_div = 121, op_mod = 122,
  op_assign = 123, op_add_assign = 124, op_sub_assign = 125, op_mul_assign = 126,
  op_div_assign = 127, op_mod_assign = 128,
  op_and_assign = 129, op_or_assign = 130, op_xor_assign = 131,
  op_bit_and = 132, op_bit_or = 133, op_bit_xor = 134, op_bit_not = 135,
  op_shl = 136, op_shr = 137, op_ushr = 138,
  op_conditional = 139, op_colon = 140,
  op_var = 141, op_let = 142, op_const = 143,
  op_index = 144, op_member = 145, op_comma = 146,
  op_if = 147, op_while = 148, op_do_while = 149, op_for = 150, op_for_of = 151, op_for_in = 152,
  op_try = 153, op_throw = 154, op_block = 155, op_break = 156, op_continue = 157, op_return = 158,
  op_sequence = 159, op_call = 160, op_pow = 161,
  op_bind_placeholder = 162,  // only in code that the redis bridge parses, never in an image
  op_open_db = 167, op_send_to_front = 169, op_switch = 170,
  op_decode_uri = 173, op_decode_uri_component = 174,
  op_encode_uri = 175, op_encode_uri_component = 176,
  op_parse_float = 177, op_parse_int = 178, op_eval = 179, op_close_db = 180,
  op_regexp = 182, op_new = 183, op_exception = 184, op_integer = 186,
  op_float = 187, op_error = 188, op_array = 189, op_assign_text = 190,
  op_alert_to_front = 191, op_record_map = 192, op_record_hash = 193,
  op_redis_get = 220, op_redis_command = 221, op_redis_aggregate = 222, op_redis_keys = 223,
  op_redis_execute = 224, op_redis_delete = 225, op_redis_lremove = 226, op_redis_linsert = 227,
  op_last = 228,
};
// clang-format on

// op_assign_text is never in a module image: it is op_assign whose value may grow its target's
// text where it stands (x = x + t, x = `${x}t`, x = x.concat(t)). The parser and the image loader
// choose it, once, so that nothing on the running path asks.

inline bool is_assignment(operation_index op) { return op == op_assign || op == op_assign_text; }

// In a node's module byte: the debugger never stops before this node.
inline constexpr std::uint8_t no_step_bit = 0x80;

struct operation_node {
  // In place of the count: a block with so many statements that it keeps their number in
  // `position`.
  static constexpr std::uint8_t long_block = 255;

  record_header header;
  std::uint8_t module_byte;  // The module's number, with or without the no_step_bit.
  std::uint8_t count;
  operation_index op;
  value_word words[2];  // One or two operands; for more, the address of their storage.
  source_position position;

  word_span operands() const {
    if (count <= 2) return {words, count};
    return {area_ptr<value_word>(words[0]), count == long_block ? position : count};
  }
  value_word operand(std::size_t index) const {
    return index < 2 && count <= 2 ? words[index] : area_ptr<value_word>(words[0])[index];
  }

  // For the nodes that always have one operand, or always two.
  value_word left() const { return words[0]; }
  value_word right() const { return words[1]; }

  unsigned module() const { return module_byte & ~no_step_bit; }
  bool is_step_point() const { return (module_byte & no_step_bit) == 0; }
};

static_assert(offsetof(operation_node, op) == 3 && offsetof(operation_node, position) == 12);

inline operation_node& as_node(value_word word) { return val_record<operation_node>(word); }

inline bool val_is_node(value_word word, operation_index op) {
  return val_is<tag_operation>(word) && as_node(word).op == op;
}

// Retains the operands. `origin` is the module's number, with the no_step_bit for text in which the
// debugger must never stop. Only a block may have more than limit::node_operands operands.
value_word val_new_operation(operation_index op, word_span operands, source_position position,
                             std::uint8_t origin);

// Storage that holds a reference to each of the words.
area_address val_store_words(word_span words);

// op_call and op_new: the callee, and the address of a count followed by the argument expressions.
area_address val_store_call_arguments(word_span expressions);

inline word_span node_call_arguments(const operation_node& node) {
  const value_word* list = area_ptr<value_word>(node.right());
  return {list + 1, list[0]};
}

// op_for: the address of the clauses, their counts, and the body.
struct for_clauses {
  word_span inits;
  value_word condition;
  word_span steps;
};

// The two counts share one operand, which is kept as a value: it must stay an atom (tag 0), so the
// init count may not reach the tag's bits. The parser's room for the clauses is held to these.
inline constexpr std::size_t for_most_inits = 0xFF;
inline constexpr std::size_t for_most_steps = 0xFFFF;
static_assert(val_tag(static_cast<value_word>(for_most_inits << 16 | for_most_steps)) == tag_atom);

constexpr value_word for_counts(std::size_t inits, std::size_t steps) {
  return static_cast<value_word>(inits << 16 | steps);
}

inline for_clauses node_for_clauses(const operation_node& node) {
  const word_span operands = node.operands();
  const value_word* clauses = area_ptr<value_word>(operands[0]);
  const std::size_t inits = operands[1] >> 16;
  return {{clauses, inits}, clauses[inits], {clauses + inits + 1, operands[1] & 0xFFFF}};
}

// op_for_of and op_for_in: the name, the expression, the body, and one of these.
enum loop_variable_kind : value_word { loop_let = 0, loop_const = 1, loop_var = 2 };

// op_try: the block, the address of this or 0, and perhaps the finally block.
struct catch_clause {
  value_word name;
  value_word block;
};

inline const catch_clause* node_catch_clause(const operation_node& node) {
  return node.operand(1) != 0 ? area_ptr<catch_clause>(node.operand(1)) : nullptr;
}

// op_switch: these are its four operands.
struct switch_block {
  value_word discriminant;
  area_address cases;
  area_address statements;
  std::uint32_t has_default;
};

struct case_entry {
  value_word label;
  std::uint32_t first_statement;
};

// Its case_entry items follow it.
struct case_table {
  static constexpr std::uint32_t header_entries = 2;
  std::uint32_t entry_count;  // This header counts as two.
  std::uint32_t statement_count;
  std::uint32_t zero;
  std::uint32_t default_statement;

  std::span<const case_entry> entries() const {
    return {reinterpret_cast<const case_entry*>(this + 1), entry_count - header_entries};
  }
};

inline const switch_block& node_switch_block(const operation_node& node) {
  return *area_ptr<switch_block>(node.words[0]);
}
inline const case_table& switch_cases(const switch_block& block) {
  return *area_ptr<case_table>(block.cases);
}
inline word_span switch_statements(const switch_block& block) {
  return {area_ptr<value_word>(block.statements), switch_cases(block).statement_count};
}

// A declaration or a parameter is a name, or the node of name = value.
inline value_word declared_name(value_word declaration) {
  return val_is<tag_operation>(declaration) ? as_node(declaration).left() : declaration;
}

inline word_span function_parameters(const val_function_record& function) {
  return {area_ptr<value_word>(function.names), function.parameter_count};
}
inline word_span function_locals(const val_function_record& function) {
  return {area_ptr<value_word>(function.names) + function.parameter_count, function.local_count};
}

}  // namespace morv
