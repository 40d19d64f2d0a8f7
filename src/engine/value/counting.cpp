#include "engine/value/counting.h"

#include "engine/needs.h"
#include "engine/value/children.h"

namespace morv {
namespace {

// Values that hold other values wait for their turn in a chain, linked through a field that their
// destruction does not read.
std::uint32_t& waiting_link(value_word word) {
  switch (val_tag(word)) {
    case tag_regexp: return reinterpret_cast<std::uint32_t&>(as_regexp(word).last_index);
    case tag_function: return reinterpret_cast<std::uint32_t&>(as_function(word).first_line);
    case tag_operation: {
      operation_node& node = as_node(word);
      return node.count == operation_node::long_block ? node.words[1] : node.position;
    }
    case tag_hash: return as_hash(word).class_name;
    case tag_keyed_array: return as_keyed_array(word).capacity;
    default: return as_array(word).capacity;
  }
}

// False, and nothing done, for a value that holds other values.
bool destroy_leaf(value_word word) {
  switch (val_tag(word)) {
    case tag_string: area_free(as_string(word).text); [[fallthrough]];
    case tag_integer:
    case tag_float:
    case tag_date: val_free_record(word); return true;
    case tag_sql_object:
    case tag_error: area_free(val_payload(word)); return true;
    case tag_db_connection: return true;  // The connection table may still point to it.
    default: return false;
  }
}

void free_node_storage(const operation_node& node) {
  if (node.op == op_call || node.op == op_new) area_free(node.operand(1));
  if (node.op == op_for) area_free(node.operand(0));
  if (node.op == op_try) area_free(node.operand(1));
  if (node.op == op_switch) {
    area_free(node_switch_block(node).cases);
    area_free(node_switch_block(node).statements);
  }
  if (node.count > 2) area_free(node.words[0]);
}

void free_shell(value_word word) {
  switch (val_tag(word)) {
    case tag_regexp:
      regex_drop_classes(as_regexp(word));
      area_free(as_regexp(word).nodes);
      area_free(val_payload(word));
      return;
    case tag_function: area_free(as_function(word).names); break;
    case tag_operation: free_node_storage(as_node(word)); break;
    case tag_hash: area_free(as_hash(word).pairs); break;
    case tag_keyed_array: area_free(as_keyed_array(word).pairs); break;
    default: area_free(as_array(word).elements); break;
  }
  val_free_record(word);
}

[[gnu::noinline]] void destroy_holder(value_word first) {
  waiting_link(first) = no_value;
  for (value_word waiting = first; waiting != no_value;) {
    const value_word word = std::exchange(waiting, waiting_link(waiting));
    val_for_each_child(word, [&waiting](value_word child) {
      if (!val_unref(child) || destroy_leaf(child)) return;
      waiting_link(child) = std::exchange(waiting, child);
    });
    free_shell(word);
  }
}

}  // namespace

void val_destroy(value_word word) noexcept {
  if (!destroy_leaf(word)) destroy_holder(word);
}

}  // namespace morv
