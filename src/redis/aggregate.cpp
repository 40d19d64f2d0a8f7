// redis_aggregate: counts, sums, maxima, minima and averages over the keys of a pattern, by rows
// (key columns) and groups (group columns), without making a script value of each stored value.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>
#include <utility>

#include "engine/text/number.h"
#include "engine/value/arrays.h"
#include "engine/value/names.h"
#include "engine/value/pairs.h"
#include "engine/value/strings.h"
#include "redis/builtins.h"
#include "redis/codes.h"
#include "redis/keys.h"

namespace morv {
namespace {

// Room asked for beyond the expected elements. The arrays are filled by pushing, so it does not
// change how many elements they hold.
constexpr std::size_t spare_elements = 10;
// Limits the columns of one measure, and also the operations of all measures together.
constexpr std::size_t max_aggregate_columns = 511;
constexpr std::size_t max_number_text_bytes = 255;
// The starting values of max and min, kept by a group that sees no number.
constexpr std::int32_t max_start = -2147483632;
constexpr std::int32_t min_start = 2147483632;

enum class cell_kind : std::uint8_t { unset, integer, real, text, null };

// One stored value or key part. kind tells which of the other fields counts; the rest keep their
// defaults.
struct cell {
  cell_kind kind = cell_kind::unset;
  std::int32_t integer = 0;
  double real = 0;
  std::string text;

  // Only the field that kind selects is compared, and kinds are not converted: the integer 1 and
  // the text "1" differ, while two nulls are equal. follow_row relies on this to tell one row from
  // the next.
  bool operator==(const cell& other) const {
    if (kind != other.kind) return false;
    switch (kind) {
      case cell_kind::integer: return integer == other.integer;
      case cell_kind::real: return real == other.real;
      case cell_kind::text: return text == other.text;
      default: return true;
    }
  }
};

cell real_cell(double number) {
  cell one;
  one.kind = cell_kind::real;
  one.real = number;
  return one;
}

// A whole number outside 32 bits becomes a real one rather than wrap.
cell integer_cell(std::int64_t number) {
  if (!std::in_range<std::int32_t>(number)) return real_cell(static_cast<double>(number));
  cell one;
  one.kind = cell_kind::integer;
  one.integer = static_cast<std::int32_t>(number);
  return one;
}

cell text_cell(std::string_view text) {
  cell one;
  one.kind = cell_kind::text;
  one.text = text;
  return one;
}

cell null_cell() {
  cell one;
  one.kind = cell_kind::null;
  return one;
}

// Null and unset cells add nothing. These texts also identify groups, so two cells that print
// alike fall into the same group.
void append_cell_text(std::string& out, const cell& one) {
  switch (one.kind) {
    case cell_kind::integer: out += number_text{one.integer}.view(); break;
    case cell_kind::real: {
      char digits[32];
      // %g keeps six significant digits: 1234567.0 is written as 1.23457e+06. Its longest output
      // fits well within the 32 bytes.
      out.append(digits, std::snprintf(digits, sizeof digits, "%g", one.real));
      break;
    }
    case cell_kind::text: out += one.text; break;
    default: break;
  }
}

// A cell as a number: none for a text that is no number.
std::optional<cell> cell_number(const cell& one) {
  switch (one.kind) {
    case cell_kind::integer:
    case cell_kind::real:
    // Null is passed through as null, not as 0, so callers must test for it before they calculate.
    case cell_kind::null: return one;
    case cell_kind::text: break;
    default: raise_eval_error(error::bad_aggregate_cell);
  }
  const std::optional<double> number =
      text_to_real(std::string_view{one.text}.substr(0, max_number_text_bytes));
  // A text longer than the limit is no number, even when its beginning reads as one.
  if (!number || one.text.size() > max_number_text_bytes) return {};
  const double magnitude = std::fabs(*number);
  // A fraction below a millionth is dropped: 3.0000004 becomes the integer 3, but 2.9999999 stays
  // real because its floor is 2. Using the magnitude makes -3.0000004 behave alike and become -3.
  if (magnitude - std::floor(magnitude) < 1e-6 && fits_integer(*number)) {
    return integer_cell(static_cast<std::int64_t>(*number));
  }
  return real_cell(*number);
}

// Meant for integer and real cells only; a null cell would read as 0, so callers sort nulls out
// first.
double as_double(const cell& number) {
  return number.kind == cell_kind::integer ? number.integer : number.real;
}

// Adds one cell to a running sum that was started with integer_cell(0). The sum stays an integer
// as long as it can and, once real, stays real. Null adds nothing, and a text that is no number
// raises an error.
void add_to_sum(cell& sum, const cell& one) {
  const std::optional<cell> number = cell_number(one);
  if (!number) raise_eval_error(error::bad_sum_value);
  if (number->kind == cell_kind::null) return;
  if (sum.kind == cell_kind::integer && number->kind == cell_kind::integer) {
    // Added in 64 bits, so 2147483647 + 1 gives 2147483648, which integer_cell then turns into a
    // real cell.
    sum = integer_cell(std::int64_t{sum.integer} + number->integer);
  } else if (sum.kind == cell_kind::integer || sum.kind == cell_kind::real) {
    sum = real_cell(as_double(sum) + as_double(*number));
  } else {
    raise_eval_error(error::bad_sum_value);
  }
}

value_word cell_value(const cell& one) {
  switch (one.kind) {
    case cell_kind::integer: return val_new_integer(one.integer);
    case cell_kind::real: return val_new_float(one.real);
    case cell_kind::text: return val_new_string(one.text);
    default: return atom_null;
  }
}

enum class operation : std::uint8_t { count, sum, max, min, average };

// Column 0 is the stored value and column n is part n of the key, as read_cells lays them out.
struct operation_column {
  operation op;
  std::uint32_t column;
};

// One accumulator of a group.
struct accumulator {
  // The running sum for sum and average, the best number so far for max and min; count leaves it
  // alone.
  cell value;
  std::int32_t count = 0;
  // Used by max and min only, to tell the starting value from a real number.
  bool has_number = false;
};

// What one call carries from key to key. The fields down to wants_total_count hold the request,
// which is read once. The others hold the row being collected and start afresh with each new row,
// except that listed groups keep their texts and places.
struct aggregate_state {
  std::vector<operation_column> operations;
  std::vector<column> key_columns;
  std::vector<column> group_columns;
  // Negative when no total is wanted, because 0 is a valid column.
  std::int32_t total_column = -1;
  bool wants_total_count = false;

  bool listed_groups = false;
  // The text at an index names the accumulators at the same index of groups, and group_places
  // finds that index. All three must grow together.
  std::vector<std::string> group_texts;
  std::unordered_map<std::string, std::size_t> group_places;  // The first of equal texts.
  // The inner index is that of operations. Without group columns there is a single group, and it
  // has no text.
  std::vector<std::vector<accumulator>> groups;

  bool has_saved_key = false;
  // The key cells of the row being collected, meaningful only once has_saved_key is set.
  std::vector<cell> saved_key;
  cell total;
  std::int32_t total_count = 0;
};

// Makes one accumulator for each operation in the same order, so that apply and result_of can be
// called with a shared index.
std::vector<accumulator> fresh_accumulators(const aggregate_state& state) {
  std::vector<accumulator> group;
  for (const operation_column& each : state.operations) {
    accumulator start{.value = integer_cell(0), .count = 0, .has_number = false};
    if (each.op == operation::max) start.value = integer_cell(max_start);
    if (each.op == operation::min) start.value = integer_cell(min_start);
    group.push_back(start);
  }
  return group;
}

void reset_groups(aggregate_state& state) {
  if (state.listed_groups) {
    // Listed groups survive from row to row, so every row has the same entries in the same places,
    // including groups without keys.
    for (auto& group : state.groups) group = fresh_accumulators(state);
  } else if (!state.group_columns.empty()) {
    // Groups found on the way are forgotten, so each row names only those that occur in it.
    state.group_texts.clear();
    state.group_places.clear();
    state.groups.clear();
  } else {
    state.groups.assign(1, fresh_accumulators(state));
  }
}

void reset_totals(aggregate_state& state) {
  state.total = integer_cell(0);
  state.total_count = 0;
}

// The columns of one entry of the measures: one column_index, or an Array of them.
std::vector<column> read_measure_columns(value_word value, std::size_t part_count) {
  std::vector<column> columns;
  if (val_is<tag_array>(value)) {
    if (val_elements(value).size() > max_aggregate_columns) {
      raise_eval_error(error::too_many_aggregate_columns);
    }
    for (const value_word selector : val_elements(value)) {
      columns.push_back(rds_parse_column_index(selector, true, part_count));
    }
  } else {
    columns.push_back(rds_parse_column_index(value, true, part_count));
  }
  return columns;
}

// Fills the state from the measures and returns the order in which the keys should arrive. It
// needs the number of key parts to resolve columns, so it runs from within parse_sorted, once the
// pattern is known.
std::vector<expansion_entry> read_measures(aggregate_state& state, value_word measures,
                                           std::size_t part_count) {
  // The loop runs over a copy of the pairs and does not depend on the hash's storage staying where
  // it is.
  for (const val_pair& pair :
       std::vector<val_pair>(val_pairs(measures).begin(), val_pairs(measures).end())) {
    const auto add_operations = [&](operation op) {
      for (const column& each : read_measure_columns(pair.value, part_count)) {
        state.operations.push_back({op, each.part});
      }
    };
    switch (pair.key) {
      // Count looks at no column, so 0 only fills the field, and the value given with the name is
      // not read.
      case atom("count"): state.operations.push_back({operation::count, 0}); break;
      case atom("sum"): add_operations(operation::sum); break;
      case atom("max"): add_operations(operation::max); break;
      case atom("min"): add_operations(operation::min); break;
      case atom("average"): add_operations(operation::average); break;
      case atom("key"): state.key_columns = read_measure_columns(pair.value, part_count); break;
      case atom("group"): state.group_columns = read_measure_columns(pair.value, part_count); break;
      case atom("total"):
        state.total_column =
            static_cast<std::int32_t>(rds_parse_column_index(pair.value, true, part_count).part);
        break;
      case atom("total_count"): state.wants_total_count = true; break;
      default: raise_eval_error(error::bad_aggregate_key);
    }
    // Each measure was limited by itself, but several can still add up to too many.
    if (state.operations.size() > max_aggregate_columns) {
      raise_eval_error(error::too_many_aggregate_columns);
    }
  }
  // The key columns come first, so that the keys of one row come one after another.
  std::vector<expansion_entry> order;
  for (const auto* columns : {&state.key_columns, &state.group_columns}) {
    for (const column& each : *columns) {
      // Column 0 is the stored value and no part of the key, so the keys cannot be ordered by it.
      // With key column 2 and group column 1 the order is part 2, then part 1.
      if (each.part != 0) order.push_back({each.part, each.order});
    }
  }
  return order;
}

// Builds the texts exactly as group_of does, or no key would find its group: the Array ["a", "b"]
// and the string "a:b" both give "(a:b)".
void read_group_order(aggregate_state& state, value_word group_order) {
  if (!val_is<tag_array>(group_order)) {
    raise_eval_error(error::group_order_not_array, static_cast<int>(group_order));
  }
  if (state.group_columns.empty()) raise_eval_error(error::group_order_without_group);
  for (const value_word entry : val_elements(group_order)) {
    std::string text = "(";
    if (val_is<tag_string>(entry)) {
      text += val_text(entry);
    } else if (val_is<tag_array>(entry)) {
      const std::span<value_word> parts = val_elements(entry);
      for (std::size_t index = 0; index < parts.size(); ++index) {
        if (!val_is<tag_string>(parts[index])) raise_eval_error(error::bad_group_part);
        if (index > 0) text += ':';
        text += val_text(parts[index]);
      }
    } else {
      raise_eval_error(error::bad_group_entry);
    }
    // emplace keeps the first place of equal texts. For "x", "y", "x" all keys of x go to place 0,
    // and place 2 still appears in the result with its starting values.
    state.group_places.emplace(text + ")", state.group_texts.size());
    state.group_texts.push_back(text + ")");
  }
  state.listed_groups = true;
  // The groups are still empty here; reset_groups must fill them before the first key arrives.
  state.groups.resize(state.group_texts.size());
}

value_word result_of(const operation_column& each, const accumulator& one) {
  switch (each.op) {
    case operation::count: return val_new_integer(one.count);
    case operation::average:
      // A group without values divides its sum of 0 by 1 and gives 0. The average is a float even
      // when it comes out whole.
      return val_new_float(as_double(one.value) / (one.count == 0 ? 1 : one.count));
    default: return cell_value(one.value);
  }
}

// Appends the finished row to rows as three elements: key text, group texts and results. It
// changes nothing in the state, so the caller must reset it before the next row.
void emit_row(aggregate_state& state, value_word rows) {
  // With key columns there is no row before the first key, and none at all when no key matched.
  if (!state.key_columns.empty() && !state.has_saved_key) return;
  std::string key_text;
  // Parts are joined without a separator, so "a" and "b" give "ab"; group texts keep their
  // parentheses, as in "(a)(b)".
  for (const cell& each : state.saved_key) append_cell_text(key_text, each);
  std::string group_text;
  for (const std::string& each : state.group_texts) group_text += each;

  held entries{val_new_array(state.groups.size() + spare_elements)};
  const auto results_of = [&](const std::vector<accumulator>& group, value_word into) {
    for (std::size_t index = 0; index < state.operations.size(); ++index) {
      val_array_push(into, result_of(state.operations[index], group[index]));
    }
  };
  if (state.group_columns.empty()) {
    if (!state.groups.empty()) results_of(state.groups[0], entries);
  } else {
    for (const auto& group : state.groups) {
      // With a single operation each group is a plain value, as in [3, 5]; with two, each is an
      // Array, as in [[3, 2], [5, 1]].
      if (state.operations.size() == 1) {
        results_of(group, entries);
      } else {
        held results{val_new_array(state.operations.size() + spare_elements)};
        results_of(group, results);
        val_array_push(entries, results);
      }
    }
  }
  // Totals follow the groups, the count before the sum, so their places are counted from the end.
  if (state.wants_total_count) val_array_push(entries, val_new_integer(state.total_count));
  if (state.total_column >= 0) val_array_push(entries, cell_value(state.total));

  held row{val_new_array(3)};
  val_array_push(row, val_new_string(key_text));
  val_array_push(row, val_new_string(group_text));
  // A lone entry is not wrapped: one sum for key "k" without groups gives ["k", "", 7], not ["k",
  // "", [7]].
  if (val_elements(entries).size() == 1) {
    val_array_push(row, val_elements(entries)[0]);
  } else {
    val_array_push(row, entries);
  }
  val_array_push(rows, row);
}

// Cell 0 is the stored value, cell n the text of part n.
std::vector<cell> read_cells(const key_expansion& keys, std::span<const text_ref> current,
                             const redis_reply& stored) {
  // current must not be empty, since cell 0 is written in any case.
  std::vector<cell> cells(current.size());
  switch (reply_kind(stored)) {
    case reply_string: cells[0] = text_cell(reply_text(stored)); break;
    case reply_integer: cells[0] = integer_cell(reply_number(stored)); break;
    case reply_nil: cells[0] = null_cell(); break;
    case reply_double: cells[0] = real_cell(reply_real(stored)); break;
    default: raise_eval_error(error::bad_aggregate_reply);
  }
  for (std::size_t part = 1; part < current.size(); ++part) {
    // Key parts stay texts even when they look like numbers; cell_number converts them when an
    // operation needs it.
    cells[part] = text_cell(keys.text(current[part]));
  }
  return cells;
}

// A new row starts when the key columns change.
void follow_row(aggregate_state& state, const std::vector<cell>& cells, value_word rows) {
  if (state.key_columns.empty()) return;
  std::vector<cell> key;
  for (const column& each : state.key_columns) key.push_back(cells[each.part]);
  // Only the previous key is compared, which is why read_measures puts the key columns first in
  // the order. A key that came back later would open a second row.
  if (state.has_saved_key && key == state.saved_key) return;
  // The old row goes out before the resets and before saved_key changes, because it is built from
  // both. For the very first key nothing is emitted, but reset_groups still has to create the
  // groups.
  emit_row(state, rows);
  reset_groups(state);
  reset_totals(state);
  state.saved_key = std::move(key);
  state.has_saved_key = true;
}

// The accumulators of the key's group; none for a group that is not listed.
std::vector<accumulator>* group_of(aggregate_state& state, const std::vector<cell>& cells) {
  if (state.group_columns.empty()) return state.groups.empty() ? nullptr : &state.groups[0];
  std::string text = "(";
  for (std::size_t index = 0; index < state.group_columns.size(); ++index) {
    if (index > 0) text += ':';
    append_cell_text(text, cells[state.group_columns[index].part]);
  }
  text += ')';
  // The whole text is compared, so a text that holds parentheses finds its own group.
  const auto found = state.group_places.find(text);
  if (found != state.group_places.end()) return &state.groups[found->second];
  // The key belongs to a group the caller did not list, so no accumulator takes it.
  if (state.listed_groups) return nullptr;
  state.group_places.emplace(text, state.group_texts.size());
  state.group_texts.push_back(text);
  // Growing groups may move its elements, so a pointer returned earlier is valid only until the
  // next call.
  state.groups.push_back(fresh_accumulators(state));
  return &state.groups.back();
}

void apply(const operation_column& each, accumulator& into, const cell& one) {
  // Counts every key, even one whose value is null, unlike average: for 4, null and 8 the count is
  // 3, but the average is 12 / 2 = 6.
  if (each.op == operation::count) {
    ++into.count;
    return;
  }
  if (one.kind == cell_kind::null) return;
  if (each.op == operation::sum) {
    add_to_sum(into.value, one);
  } else if (each.op == operation::average) {
    ++into.count;
    add_to_sum(into.value, one);
  } else {
    const bool is_max = each.op == operation::max;
    const std::optional<cell> number = cell_number(one);
    if (!number) raise_eval_error(is_max ? error::bad_max_value : error::bad_min_value);
    // Compared as doubles, which hold every 32-bit integer exactly, so integers and reals mix. On
    // a tie the earlier number stays.
    const bool better = is_max ? as_double(*number) > as_double(into.value)
                               : as_double(*number) < as_double(into.value);
    // The first number replaces the starting value, whatever it is.
    if (!into.has_number || better) into.value = *number;
    into.has_number = true;
  }
}

void accumulate(aggregate_state& state, const key_expansion& keys,
                std::span<const text_ref> current, const redis_reply& stored, value_word rows) {
  const std::vector<cell> cells = read_cells(keys, current, stored);
  // This must come first: it closes the previous row, and anything added before it would be
  // counted there.
  follow_row(state, cells, rows);
  // Totals are taken before the group is looked up, so they include keys whose group is not
  // listed.
  if (state.total_column >= 0) add_to_sum(state.total, cells[state.total_column]);
  ++state.total_count;
  std::vector<accumulator>* group = group_of(state, cells);
  if (group == nullptr) return;
  for (std::size_t index = 0; index < state.operations.size(); ++index) {
    const operation_column& each = state.operations[index];
    apply(each, (*group)[index], cells[each.column]);
  }
}

}  // namespace

// Operand 0 is the connection, 1 the pattern, 2 the measures and 3 the optional group order. The
// measures are evaluated and checked before the pattern is evaluated. Each stored value then
// passes through accumulate, which emits a row whenever the key columns change.
fast_value js_redis_aggregate(const operation_node& node) {
  const connection_ref connection = rds_check_connection(held{eval_value(node.operand(0))},
                                                         error::redis_aggregate_without_connection);
  const held measures{eval_value(node.operand(2))};
  if (!val_is<tag_hash>(measures)) raise_eval_error(error::measures_not_hash);
  const held pattern{eval_value(node.operand(1))};

  aggregate_state state;
  key_expansion keys{connection};
  const key_expansion::order_reader reader = [&](std::size_t part_count) {
    return read_measures(state, measures, part_count);
  };
  // Calls the reader during parsing, so the operations and columns are known only after this line.
  keys.parse_sorted(pattern, &reader);
  // Comes after the parsing because read_group_order requires the group columns.
  if (node.count > 3) read_group_order(state, held{eval_value(node.operand(3))});
  // Key and group columns alone only arrange results and ask for none.
  if (state.operations.empty() && state.total_column < 0 && !state.wants_total_count) {
    raise_eval_error(error::nothing_to_aggregate);
  }
  // Groups that are found while expanding, and those of rows, are made as keys arrive.
  if (state.listed_groups || (state.group_columns.empty() && state.key_columns.empty())) {
    reset_groups(state);
  }
  // The total must start as the integer 0, since add_to_sum refuses an unset cell, and without key
  // columns follow_row does not reset it.
  reset_totals(state);

  held rows{val_new_array(spare_elements)};
  keys.enumerate_stored([&](std::span<const text_ref> current, const redis_reply& stored) {
    accumulate(state, keys, current, stored, rows);
  });
  // No later key closes the last row, so it is emitted here. Without key columns it is the only
  // row, and it appears even when no key matched.
  emit_row(state, rows);
  return fast_value::of_word(rows.hand_back());
}

}  // namespace morv
