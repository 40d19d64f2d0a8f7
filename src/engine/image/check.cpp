// Every word that an image's statements reach is checked where it will run: its tag, the record or
// storage it names, and for a node its operation, its operand count and what each operand must be.
// The code tree may share parts but may not contain itself. The walk keeps its own list, so a deep
// image cannot exhaust the stack.
#include "engine/image/check.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/image/codes.h"
#include "engine/needs.h"
#include "engine/parse/argument_counts.h"
#include "engine/parse/text_shapes.h"
#include "engine/value/names.h"
#include "engine/value/operation.h"
#include "engine/value/regexp_slot.h"

namespace morv {
namespace {

// What an operand of a node must be.
enum class operand : std::uint8_t {
  any_value,        // any value
  name_atom,        // an atom
  declaration,      // an atom, or the node name = value
  argument_list,    // the address of a count and that many expressions
  clause_list,      // the address of the clauses of a for; the next operand counts them
  clause_counts,    // init count << 16 | step count
  catch_address,    // the address of a name and a block, or 0
  case_list,        // the case table of a switch; the next operand holds its statements
  case_statements,  // checked with the case table
  zero_or_one,      // 0 or 1
  loop_kind_word,   // 0, 1 or 2
};

// The forms that the parser builds. More than 254 operands only a block and Array() can have.
struct operation_form {
  bool exists = false;
  std::uint16_t fewest = 0, most = 0;
  std::array<operand, 4> first{};  // The kinds of the first four; the others are expressions.
};

constexpr std::uint16_t many = limit::node_operands;
using enum operand;

constexpr auto operation_forms = [] {
  std::array<operation_form, op_last + 1> forms{};
  const auto set = [&forms](int op, int fewest, int most, std::array<operand, 4> first = {}) {
    forms[op] = {true, static_cast<std::uint16_t>(fewest), static_cast<std::uint16_t>(most), first};
  };
  const auto set_range = [&set](int from, int to, int fewest, int most) {
    for (int op = from; op <= to; ++op) set(op, fewest, most);
  };
  set(op_nop, 0, 2);
  set_range(op_post_increment, op_typeof, 1, 1);
  set(op_instanceof, 2, 2, {any_value, name_atom});
  set(op_not, 1, 1);
  set_range(op_and, op_or, 2, many);
  set_range(op_loose_equal, op_lt, 2, 2);
  set_range(op_add, op_mod, 2, many);
  set_range(op_assign, op_xor_assign, 2, 2);
  set_range(op_bit_and, op_bit_xor, 2, many);
  set(op_bit_not, 1, 1);
  set_range(op_shl, op_ushr, 2, 2);
  set(op_conditional, 3, 3);  // As a place to assign to it needs both branches.
  for (const int op : {op_var, op_let, op_const}) {
    set(op, 0, many, {declaration, declaration, declaration, declaration});
  }
  set(op_index, 2, 2);
  set(op_member, 2, 2, {any_value, name_atom});
  set(op_if, 2, 3);
  set_range(op_while, op_do_while, 2, 2);
  set(op_for, 3, 3, {clause_list, clause_counts, any_value});
  set_range(op_for_of, op_for_in, 4, 4);
  forms[op_for_of].first =
      forms[op_for_in].first = {name_atom, any_value, any_value, loop_kind_word};
  set(op_try, 2, 3, {any_value, catch_address, any_value});
  set(op_throw, 1, 1);
  set(op_block, 0, UINT16_MAX);
  set_range(op_break, op_continue, 0, 0);
  set(op_return, 0, 1);
  set(op_sequence, 0, many);
  set(op_call, 2, 2, {any_value, argument_list});
  set(op_pow, 2, 2);
  set(op_switch, 4, 4, {any_value, case_list, case_statements, zero_or_one});
  set(op_new, 2, 2, {name_atom, argument_list});
  for (const constructor_row& row : constructor_table) {
    if (row.plain == without_new::node)
      set(row.op, static_cast<int>(row.minimum), static_cast<int>(row.maximum));
  }
  for (const builtin_call_row& row : builtin_call_table) {
    set(row.op, static_cast<int>(row.minimum), static_cast<int>(row.maximum));
  }
  return forms;
}();

constexpr std::uint32_t most_call_arguments = 256;

class code_check {
 public:
  explicit code_check(const image_extent& extent)
      : extent_{extent}, state_(std::size_t{extent.records} + extent.words) {
    ranges_.reserve(extent.records);
  }

  void statement(value_word word) {
    expression(word);
    walk();
  }

  // Run after every statement was walked. Only then is every node that a shape may reach known to
  // be sound.
  void finish() {
    refuse_shared_patterns();
    for (operation_node* node : assignments_) parse_mark_text_growth(*node);
  }

  // Depth first: an item is on the path from its entry until all it reaches is checked, and an
  // item that reaches one on its path contains itself.
  void walk() {
    while (!pending_.empty()) {
      const std::uint32_t item = pending_.back();
      pending_.pop_back();
      if ((item & leaving) != 0) {
        state_[item & ~leaving] = checked;
        continue;
      }
      if (state_[item] != unseen) continue;
      state_[item] = on_path;
      pending_.push_back(item | leaving);
      if (item < extent_.records) {
        check_record(extent_.first_record + item);
      } else {
        check_regexp(extent_.first_word + item - extent_.records);
      }
    }
  }

 private:
  enum item_state : std::uint8_t { unseen, on_path, checked };
  static constexpr std::uint32_t leaving = 0x80000000;

  // A record is item (index - first record); a pattern slot is records + its word in the image.
  void reach(std::uint32_t item) {
    if (state_[item] == on_path) image_refuse("code that contains itself");
    if (state_[item] == unseen) pending_.push_back(item);
  }

  void check_atom(value_word word) const {
    if (!val_is<tag_atom>(word) || word >= extent_.names) image_refuse("atom");
  }

  std::uint32_t record_item(value_word word, value_tag tag) const {
    const std::uint32_t index = val_payload(word);
    if (val_tag(word) != tag || index - extent_.first_record >= extent_.records) {
      image_refuse("record word");
    }
    if ((record_area[index].header & 0xF) != tag) image_refuse("record header");
    return index - extent_.first_record;
  }

  // Words of storage, all inside the image's load blocks.
  template <class Item = value_word>
  Item* storage(area_address address, std::uint64_t bytes, bool is_pattern = false) {
    const std::uint64_t word = address - std::uint64_t{extent_.first_word};
    const std::uint64_t words = (bytes + 3) / 4;
    // Empty storage may have the address 0, which names no storage of an image.
    if (address != 0 || words != 0) {
      if (address >> 20 != 0 || address < extent_.first_word || word + words > extent_.words) {
        image_refuse("storage address");
      }
    }
    if (words > 0)
      ranges_.push_back({address, static_cast<std::uint32_t>(address + words), is_pattern});
    return reinterpret_cast<Item*>(&load_area[address]);
  }

  void expression(value_word word) {
    switch (val_tag(word)) {
      case tag_atom: return check_atom(word);
      case tag_integer:
      case tag_float:
      case tag_string:
      case tag_array:
      case tag_keyed_array:
      case tag_hash:
      case tag_operation:
      case tag_function: return reach(record_item(word, val_tag(word)));
      case tag_regexp: return pattern(word);
      default: image_refuse("value tag");
    }
  }

  void pattern(value_word word) {
    storage_address(val_payload(word), sizeof(val_regexp_slot));
    reach(extent_.records + val_payload(word) - extent_.first_word);
  }

  void expressions(const value_word* words, std::size_t count) {
    for (std::size_t at = 0; at < count; ++at) expression(words[at]);
  }

  void check_record(std::uint32_t index) {
    value_record& record = record_area[index];
    record.header |= permanent_count;
    switch (record.header & 0xF) {
      case tag_string: return check_string(reinterpret_cast<val_string_record&>(record));
      case tag_array: return check_array(reinterpret_cast<val_array_record&>(record));
      case tag_keyed_array:
        return check_keyed_array(reinterpret_cast<val_keyed_array_record&>(record));
      case tag_hash: return check_hash(reinterpret_cast<val_hash_record&>(record));
      case tag_operation: return check_node(reinterpret_cast<operation_node&>(record));
      case tag_function: return check_function(reinterpret_cast<val_function_record&>(record));
      default: return;
    }
  }

  void check_string(val_string_record& string) {
    string.notes = 0;
    if (string.flags != 0 && string.flags != string_template_flag) image_refuse("string flags");
    const char* text = storage<char>(string.text, std::uint64_t{string.length} + 1);
    if (text[string.length] != '\0') image_refuse("string text");
  }

  // An empty container needs no storage, and a literal no room to grow: evaluating it copies it.
  template <class Table>
  const val_pair* pairs_of(Table& table) {
    table.notes = 0;
    table.holes = 0;
    table.capacity = table.count;
    if (table.count == 0) table.pairs = 0;
    return storage<val_pair>(table.pairs, std::uint64_t{table.count} * sizeof(val_pair));
  }

  void check_array(val_array_record& array) {
    array.notes = 0;
    array.capacity = array.count;
    if (array.count == 0) array.elements = 0;
    const value_word* elements =
        storage(array.elements, std::uint64_t{array.count} * sizeof(value_word));
    expressions(elements, array.count);
  }

  void check_keyed_array(val_keyed_array_record& table) {
    const val_pair* pairs = pairs_of(table);
    for (std::uint32_t at = 0; at < table.count; ++at) {
      if (!val_is<tag_index_key>(pairs[at].key)) check_atom(pairs[at].key);
      expression(pairs[at].value);
    }
  }

  void check_hash(val_hash_record& table) {
    const val_pair* pairs = pairs_of(table);
    check_atom(table.class_name);
    for (std::uint32_t at = 0; at < table.count; ++at) {
      check_atom(pairs[at].key);
      expression(pairs[at].value);
    }
  }

  // Whether the word names a node of the image with this operation. The record is read only once
  // it is known to be the image's own.
  bool is_node(value_word word, operation_index op) const {
    const std::uint32_t index = val_payload(word);
    return val_is<tag_operation>(word) && index - extent_.first_record < extent_.records &&
           (record_area[index].header & 0xF) == tag_operation && as_node(word).op == op;
  }

  void check_function(val_function_record& function) {
    const std::size_t names = std::size_t{function.parameter_count} + function.local_count;
    if (names == 0) function.names = 0;
    const value_word* words = storage(function.names, names * sizeof(value_word));
    for (std::size_t at = 0; at < names; ++at) {
      if (at < function.parameter_count && is_node(words[at], op_assign)) {
        if (as_node(words[at]).count != 2) image_refuse("parameter");
        check_atom(as_node(words[at]).left());
        expression(words[at]);
      } else {
        check_atom(words[at]);
      }
    }
    if (!is_node(function.body, op_block)) image_refuse("function body");
    expression(function.body);
  }

  void check_node(operation_node& node) {
    const operation_form& form = operation_forms[node.op <= op_last ? node.op : 0];
    if (node.op > op_last || !form.exists) image_refuse("operation");
    const bool long_list = node.count == operation_node::long_block;
    const std::size_t count = long_list ? node.position : node.count;
    if (count < form.fewest || count > form.most || (long_list && count < node.count)) {
      image_refuse("operand count");
    }
    const value_word* operands =
        node.count <= 2 ? node.words : storage(node.words[0], count * sizeof(value_word));
    for (std::size_t at = 0; at < count; ++at) {
      check_operand(at < 4 ? form.first[at] : operand::any_value, operands, at);
    }
    if (node.op == op_send_to_front && count == 1 && !val_is<tag_string, tag_atom>(operands[0])) {
      image_refuse("sendToFront");
    }
    if (node.op == op_new) check_constructor(operands);
    if (node.op == op_assign) assignments_.push_back(&node);
  }

  void check_operand(operand kind, const value_word* operands, std::size_t at) {
    const value_word word = operands[at];
    switch (kind) {
      case operand::any_value: return expression(word);
      case operand::name_atom: return check_atom(word);
      case operand::declaration:
        // The evaluator takes the name from any node that stands here.
        if (val_is<tag_operation>(word)) {
          if (!is_node(word, op_assign)) image_refuse("declaration");
          check_atom(as_node(word).left());
        }
        return expression(word);
      case operand::argument_list: {
        const value_word* list = storage(word, sizeof(value_word));
        if (list[0] > most_call_arguments) image_refuse("argument count");
        storage(word, (std::uint64_t{list[0]} + 1) * sizeof(value_word));
        return expressions(list + 1, list[0]);
      }
      case operand::clause_list: {
        const value_word counts = operands[at + 1];
        const std::uint64_t clauses = std::uint64_t{counts >> 16} + 1 + (counts & 0xFFFF);
        return expressions(storage(word, clauses * sizeof(value_word)), clauses);
      }
      case operand::catch_address:
        if (word == 0) return;
        check_atom(storage<catch_clause>(word, sizeof(catch_clause))->name);
        return expression(area_ptr<catch_clause>(word)->block);
      case operand::case_list: return check_cases(word, operands[at + 1]);
      case operand::zero_or_one:
        if (word > 1) image_refuse("flag");
        return;
      case operand::loop_kind_word:
        if (word > loop_var) image_refuse("loop kind");
        return;
      case operand::clause_counts:
        if (word >> 24 != 0) image_refuse("for counts");
        return;
      case operand::case_statements: return;
    }
  }

  void check_cases(area_address cases, area_address statements) {
    const case_table& table = *storage<case_table>(cases, sizeof(case_table));
    if (table.entry_count < case_table::header_entries) image_refuse("case table");
    const std::uint64_t entries = table.entry_count - case_table::header_entries;
    storage(cases, sizeof(case_table) + entries * sizeof(case_entry));
    if (table.default_statement > table.statement_count) image_refuse("case table");
    for (const case_entry& entry : table.entries()) {
      if (entry.first_statement > table.statement_count) image_refuse("case table");
      expression(entry.label);
    }
    const std::uint64_t count = table.statement_count;
    expressions(storage(statements, count * sizeof(value_word)), count);
  }

  void check_constructor(const value_word* operands) const {
    const std::uint32_t count = area_ptr<value_word>(operands[1])[0];
    for (const constructor_row& form : constructor_table) {
      if (operands[0] == form.name && (count < form.minimum || count > form.maximum)) {
        image_refuse("constructor arguments");
      }
    }
  }

  void check_regexp(area_address address) {
    auto& slot = *area_ptr<val_regexp_slot>(address);
    if ((slot.header & 0xF) != tag_regexp) image_refuse("pattern header");
    slot.header |= permanent_count;
    storage(address, offsetof(val_regexp_slot, pool_length) + 2 + 2 * std::size_t{slot.pool_length},
            true);
    if (slot.is_alternation()) {
      const value_word* alternatives = storage(slot.nodes, slot.node_count * sizeof(value_word));
      for (std::size_t at = 0; at < slot.node_count; ++at) {
        if (!val_is<tag_regexp>(alternatives[at])) image_refuse("pattern alternative");
        pattern(alternatives[at]);
      }
      return;
    }
    const auto* nodes = storage<regex_node>(slot.nodes, slot.node_count * sizeof(regex_node));
    for (std::size_t at = 0; at < slot.node_count; ++at) {
      const regex_node& node = nodes[at];
      if (node.sub_pattern != 0) {
        if (!val_is<tag_regexp>(node.sub_pattern)) image_refuse("pattern node");
        pattern(node.sub_pattern);
      }
      if (node.group_name != 0) check_atom(node.group_name);
      // Literal runs (10, 11) and classes (20, 21) hold text in the pool. A backreference (31)
      // names an earlier group node (60) by its index; other kinds leave the pool unread.
      const bool holds_text =
          node.kind == 10 || node.kind == 11 || node.kind == 20 || node.kind == 21;
      if (holds_text && std::uint32_t{node.pool_offset} + node.text_length > slot.pool_length) {
        image_refuse("pattern text");
      }
      if (node.kind == 31 && (node.pool_offset >= at || nodes[node.pool_offset].kind != 60)) {
        image_refuse("pattern node");
      }
    }
    regex_index_classes(slot);  // the matcher's side index of wide classes
  }

  // Checks an address without noting its storage as used.
  void storage_address(area_address address, std::uint64_t bytes) {
    storage(address, bytes);
    ranges_.pop_back();
  }

  // A running script changes a pattern's slot, so no other value may share its storage.
  void refuse_shared_patterns() {
    std::ranges::sort(ranges_, {}, &storage_range::begin);
    std::uint32_t end_before = 0;
    for (std::size_t at = 0; at < ranges_.size(); ++at) {
      const storage_range& range = ranges_[at];
      if (range.is_pattern && (range.begin < end_before ||
                               (at + 1 < ranges_.size() && ranges_[at + 1].begin < range.end))) {
        image_refuse("shared pattern storage");
      }
      end_before = std::max(end_before, range.end);
    }
  }

  struct storage_range {
    std::uint32_t begin, end;  // Load-area words.
    bool is_pattern;
  };

  const image_extent& extent_;
  std::vector<item_state> state_;
  std::vector<std::uint32_t> pending_;
  std::vector<storage_range> ranges_;
  std::vector<operation_node*> assignments_;
};

}  // namespace

void image_check_code(const image_extent& extent, std::span<const value_word> statements) {
  code_check check{extent};
  for (const value_word statement : statements) check.statement(statement);
  check.finish();
}

}  // namespace morv
