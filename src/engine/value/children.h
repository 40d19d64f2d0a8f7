// The values that a value holds.
#pragma once

#include "engine/value/operation.h"
#include "engine/value/regexp_slot.h"

namespace morv {

// Addresses, counts and flags among the operands look like atoms, and are visited as such.
template <class Visit>
void node_for_each_child(const operation_node& node, Visit visit) {
  const auto visit_all = [&visit](word_span words) {
    for (const value_word word : words) visit(word);
  };
  visit_all(node.operands());
  if (node.op == op_call || node.op == op_new) {
    visit_all(node_call_arguments(node));
  } else if (node.op == op_for) {
    const for_clauses clauses = node_for_clauses(node);
    visit_all(clauses.inits);
    visit(clauses.condition);
    visit_all(clauses.steps);
  } else if (node.op == op_try) {
    if (const catch_clause* clause = node_catch_clause(node)) visit(clause->block);
  } else if (node.op == op_switch) {
    const switch_block& block = node_switch_block(node);
    for (const case_entry& entry : switch_cases(block).entries()) visit(entry.label);
    visit_all(switch_statements(block));
  }
}

// Visits every counted reference of the value, and perhaps some atoms too.
template <class Visit>
void val_for_each_child(value_word word, Visit visit) {
  const auto visit_all = [&visit](word_span words) {
    for (const value_word child : words) visit(child);
  };
  const auto visit_pairs = [&visit](const auto& table) {
    for (const val_pair& pair : std::span{area_ptr<val_pair>(table.pairs), table.count}) {
      visit(pair.value);
    }
  };
  switch (val_tag(word)) {
    case tag_array:
      return visit_all({area_ptr<value_word>(as_array(word).elements), as_array(word).count});
    case tag_keyed_array: return visit_pairs(as_keyed_array(word));
    case tag_hash: return visit_pairs(as_hash(word));
    case tag_operation: return node_for_each_child(as_node(word), visit);
    case tag_function:
      visit(as_function(word).body);
      return visit_all(function_parameters(as_function(word)));
    case tag_regexp:
      if (as_regexp(word).is_alternation()) return visit_all(as_regexp(word).alternatives());
      for (const regex_node& node : as_regexp(word).node_list()) visit(node.sub_pattern);
      return;
    default: return;
  }
}

}  // namespace morv
