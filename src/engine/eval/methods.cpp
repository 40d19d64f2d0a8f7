/*
 * Runs calls of the form object.name(arguments). The arguments are evaluated first; then the
 * object decides the path: the console, a table chosen by the object's name alone, a function
 * stored in a Hash, or the built-in table for the receiver's tag. Table calls share a cache of
 * earlier name searches, which must be emptied whenever atoms change their meaning. Results leave
 * through one helper that keeps them alive while arguments and receiver are let go, except for a
 * concat that gathers into a text_growth and a stored function, which is given both to look after.
 */
#include "engine/eval/methods.h"

#include "engine/debug_hooks.h"
#include "engine/error/journal.h"
#include "engine/eval/text_growth.h"
#include "engine/value/pairs.h"
#include "engine/value/strings.h"
#include "engine/value/text_form.h"

namespace morv {
namespace {

// One remembered search. It answers only for the same table and the same name together; an empty
// entry has a null table, which matches no lookup.
struct found_method {
  const method_table* table;
  const method_row* row;
  value_word name;
};

// Names that share an index push each other out, which costs a new search but cannot give a wrong
// row, since table and name are both compared.
constinit std::array<found_method, 128> recent_methods{};

// Every row takes up `name_width` characters, so the offset of a match divided by the width is the
// row's number. With width 8, "push" and "concat" become "push    concat  "; "concat" is found at
// 8 and "at" at 12, and both give row 1.
[[gnu::noinline]] const method_row& search_names(const method_table& table, value_word name) {
  std::string names;
  for (const method_row& row : table.rows) {
    // Cannot wrap below zero: the table's constructor accepts only names shorter than
    // `name_width`.
    names.append(row.name).append(table.name_width - row.name.size(), ' ');
  }
  const std::size_t offset = names.find(name_text(name));
  if (offset == std::string::npos) raise_eval_error(table.unknown_name);
  return table.rows[offset / table.name_width];
}

// For a row made with exactly(1), two arguments raise `too_few`; for between(1, 2), three raise
// `too_many`.
void check_arity(const method_table& table, const method_row& row, std::size_t count) {
  if (count < row.arity.minimum) raise_eval_error(table.too_few);
  if (count > row.arity.maximum)
    raise_eval_error(row.arity.is_exact ? table.too_few : table.too_many);
}

// An unknown name is reported before a wrong count, and the handler runs only once the count fits,
// so it can rely on the row's minimum.
value_word call_from_table(const method_table& table, value_word name, value_word self,
                           word_span arguments) {
  const method_row& row = method_find(table, name);
  check_arity(table, row, arguments.size());
  return row.handler(self, arguments);
}

// Whether `self.name(...)` is concat on a String that somebody else holds beside the call, whose
// text may grow into the assignment's place.
[[gnu::noinline]] bool concat_may_grow(value_word self, value_word name, std::size_t count) {
  // The caller's own `held` accounts for one reference, so a count below 2 means that nobody else
  // has the String.
  if (!val_is<tag_string>(self) || val_reference_count(self) < 2) return false;
  const method_row& row = method_find(string_method_table, name);
  // Compares the name of the row found, not the name in the call, because part of a name can
  // select concat too.
  if (row.name != "concat") return false;
  // The growing path does not go through call_from_table, so the count has to be checked here.
  check_arity(string_method_table, row, count);
  return true;
}

// Takes over the call's reference to the receiver, and lets go of the arguments.
[[gnu::noinline]] void concat_into(text_growth& growth, value_word self, argument_list& arguments) {
  growth.start(self);
  // This cannot free the String: concat_may_grow has just seen a second holder.
  val_release(self);
  for (const value_word argument : arguments.words()) {
    if (val_is_container(argument)) growth.take_in_head();
    val_append_text(growth.tail(), argument, quote_mode::plain);
    growth.check_length();
  }
  arguments.clear();
}

// These names are never evaluated as receivers: a variable called Math plays no part.
const method_table* static_table(value_word object) {
  switch (object) {
    case atom("Math"): return &math_method_table;
    case atom("Object"): return &object_method_table;
    case atom("Number"): return &number_method_table;
    case atom("Date"): return &date_static_method_table;
    case atom("String"): return &string_static_method_table;
    default: return nullptr;
  }
}

[[gnu::noinline]] void call_console(std::string_view method, word_span arguments) {
  if (method != "log" && method != "error") raise_eval_error(error::no_such_console_method);
  std::string text;
  for (const value_word argument : arguments) val_append_text(text, argument, quote_mode::quoted);
  // A call without arguments ends here, with nothing printed and nothing added to the journal.
  if (text.empty()) return;
  const std::string_view prefix = method == "log" ? "(L) " : "(E) ";
  // The debugger gets the letter between the parentheses: L for log, E for error.
  if (debugger.console != nullptr) debugger.console(prefix[1], text);
  host_print_console_line(prefix, text);
  journal_append({prefix, text, "\n"});
}

// The name must be toString in full, unlike in the tables, where a part is enough. Arguments are
// not passed on, so their number is not checked.
[[gnu::noinline]] value_word call_on_scalar(value_word self, value_word name) {
  if (name_text(name) != "toString") raise_eval_error(error::no_such_scalar_method);
  return val_new_string(val_to_text(self));
}

// A tag that has no case here gives undefined whatever the method's name is, without an error.
[[gnu::always_inline]] inline value_word call_built_in(value_word self, value_word name,
                                                       word_span arguments) {
  const method_table* table = nullptr;
  switch (val_tag(self)) {
    case tag_string: table = &string_method_table; break;
    case tag_array: table = &array_method_table; break;
    case tag_keyed_array: table = &keyed_array_method_table; break;
    case tag_hash: table = &hash_method_table; break;
    case tag_date: table = &date_method_table; break;
    case tag_regexp: table = &regexp_method_table; break;
    case tag_atom:
    case tag_integer:
    case tag_float:
    case tag_error: return call_on_scalar(self, name);
    default: return atom_undefined;
  }
  return call_from_table(*table, name, self, arguments);
}

// The function that a Hash holds under the name, or no_value.
value_word stored_method(value_word self, value_word name) {
  // An entry that is no function is passed over, so a Hash holding a plain value under a method's
  // name still reaches the built-in method.
  const value_word* entry = val_is<tag_hash>(self) ? val_pair_find(self, name) : nullptr;
  return entry != nullptr && val_is<tag_function>(*entry) ? *entry : no_value;
}

// The result may be an argument or live inside the receiver, and must outlast both.
fast_value hand_back_result(value_word result, argument_list& arguments, held self) {
  // A number without references is a temporary of the handler. Its value must be read out before
  // the record is freed.
  if (val_is_number(result) && val_reference_count(result) == 0) {
    const fast_value number = val_unbox(result);
    val_free_record(result);
    return number;
  }
  // Take an element that only a temporary Array holds, with a count of 1: `kept` makes it 2,
  // letting go of the Array brings it back to 1, and the element survives. Clearing first would
  // free it.
  held kept{result};
  arguments.clear();
  self = {};
  return fast_value::of_word(kept.hand_back());
}

}  // namespace

const method_row& method_find(const method_table& table, value_word name) {
  // Addresses of tables are multiples of the alignment, so dividing drops low bits that carry
  // nothing. With an alignment of 8, tables at 4096 and 4168 give 512 and 521, and the same name
  // lands 9 entries apart.
  const std::size_t table_number = reinterpret_cast<std::uintptr_t>(&table) / alignof(method_table);
  found_method& recent = recent_methods[(name + table_number) % recent_methods.size()];
  if (recent.table != &table || recent.name != name) {
    // If the search raises an error, the old entry stays as it was.
    recent = {&table, &search_names(table, name), name};
  }
  // The row belongs to the table, not to the cache, so the reference outlives the entry.
  return *recent.row;
}

void method_find_forget() { recent_methods = {}; }

namespace {

// With a growth, concat on a String that somebody else holds gathers into it.
[[gnu::always_inline]] inline fast_value method_call(const operation_node& call,
                                                     text_growth* growth) {
  const operation_node& member = as_node(call.left());
  const value_word object = member.left();
  const value_word name = member.right();
  const word_span expressions = node_call_arguments(call);
  argument_list arguments{expressions.size()};
  // Comes before the receiver is evaluated: in `a.f(a = b)` the method runs on the new `a`.
  arguments.evaluate(expressions);

  if (object == atom("console")) {
    // Has to follow the arguments, whose own nodes may have changed the current place.
    eval_name_place(call);
    call_console(name_text(name), arguments.words());
    return {};
  }
  if (const method_table* table = static_table(object)) {
    eval_name_place(call);
    return hand_back_result(call_from_table(*table, name, atom_undefined, arguments.words()),
                            arguments, {});
  }
  held self{eval_value(object)};
  // Looked up before the built-in tables, so a script's function in a Hash hides a built-in method
  // of the same name.
  if (const value_word function = stored_method(self, name); function != no_value) {
    return eval_call_stored_method(function, arguments, std::move(self));
  }
  eval_name_place(call);
  if (growth != nullptr && concat_may_grow(self, name, arguments.words().size())) {
    concat_into(*growth, self.take(), arguments);
    // The text is in `growth`; the returned value carries nothing.
    return {};
  }
  const value_word result = call_built_in(self, name, arguments.words());
  return hand_back_result(result, arguments, std::move(self));
}

}  // namespace

fast_value eval_method_call(const operation_node& call) { return method_call(call, nullptr); }

// Only a concat that concat_may_grow accepts writes to `growth`; any other call leaves it
// untouched and returns its result as usual.
fast_value eval_method_call_growing(const operation_node& call, text_growth& growth) {
  return method_call(call, &growth);
}

}  // namespace morv
