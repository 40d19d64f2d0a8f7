/*
 * Reads and stores variables, elements, pairs and built-in members. Plain reads go straight from a
 * node to a value, while eval_resolve turns a target into a value_ptr: the current value plus the
 * container and key that lead back to its word. A store then looks the word up again through
 * eval_place_word, since code run in between may have moved or removed it, and adds one where the
 * place allows it. Stores through a whole target unwrap parentheses and conditionals first and
 * treat an index node apart, because a store beyond an Array's end must replace the Array where it
 * is held.
 */
#include "engine/eval/access.h"

#include <optional>

#include "engine/eval/handlers.h"
#include "engine/eval/methods.h"
#include "engine/eval/text_growth.h"
#include "engine/value/arrays.h"
#include "engine/value/error_value.h"
#include "engine/value/pairs.h"
#include "engine/value/regexp_slot.h"
#include "engine/value/strings.h"

namespace morv {
namespace {

value_word pair_value(value_word table, value_word key) {
  const value_word* found = val_pair_find(table, key);
  return found != nullptr ? *found : atom_undefined;
}

// Null when there is none.
value_word* find_numbered(value_word sequence, std::int32_t index) {
  if (index < 0) raise_eval_error(error::negative_index);
  if (val_is<tag_array>(sequence)) {
    const std::span<value_word> elements = val_elements(sequence);
    return static_cast<std::size_t>(index) < elements.size() ? &elements[index] : nullptr;
  }
  if (!val_is<tag_keyed_array>(sequence)) raise_eval_error(error::index_on_non_sequence);
  return index <= limit::highest_index ? val_pair_find(sequence, index_key(index)) : nullptr;
}

// A String doesn't raise for an index past its end: "ab"[5] gives undefined even with
// when_missing::raise, while [1, 2][5] then raises bad_index.
value_word read_numbered(value_word object, std::int32_t index, when_missing missing) {
  if (val_is<tag_string>(object) && index >= 0) {
    const std::string_view character = val_string_char(object, index);
    return character.empty() ? atom_undefined : val_new_string(character);
  }
  if (const value_word* found = find_numbered(object, index)) return *found;
  if (missing == when_missing::raise) raise_eval_error(error::bad_index);
  return atom_undefined;
}

// The atom that a key other than an Integer stands for. Drops a temporary.
template <value_word NameOf(value_word)>
value_word named_key(value_word object, fast_value key) {
  // Held before the checks, so that a temporary key is released when one of them raises.
  const held_fast kept{key};
  if (!key.is<tag_string, tag_atom>()) raise_eval_error(error::bad_index);
  if (!val_is<tag_hash, tag_keyed_array>(object)) raise_eval_error(error::name_key_on_non_table);
  return key.is<tag_string>() ? NameOf(key.word()) : key.word();
}

// An atom's length is that of its name text, and a keyed array's is its number of pairs, not its
// highest index plus one: pairs at 0 and 7 give 2.
fast_value length_of(value_word object) {
  const auto count = [](std::size_t n) { return fast_value::of_integer(static_cast<int>(n)); };
  switch (val_tag(object)) {
    case tag_array: return count(as_array(object).count);
    case tag_string: return count(as_string(object).length);
    case tag_keyed_array:
    case tag_hash: return count(val_pair_count(object));
    case tag_atom: return count(name_text(object).size());
    default: return {};
  }
}

// A member that is no pair of a Hash.
fast_value read_built_in_member(value_word object, value_word name) {
  if (val_is<tag_error>(object)) {
    if (name != atom("name") && name != atom("message")) raise_eval_error(error::no_such_member);
    return fast_value::of_word(
        val_new_string(name == atom("name") ? val_error_code(object) : val_error_message(object)));
  }
  if (name == atom("length")) return length_of(object);
  if (!val_is<tag_regexp>(object)) raise_eval_error(error::no_such_member);
  return fast_value::of_word(method_find(regexp_property_table, name).handler(object, {}));
}

// h.length counts the pairs and never reads one, while h["length"] goes through the key path and
// does reach a pair of that name.
bool is_hash_member(value_word object, value_word name) {
  return val_is<tag_hash>(object) && name != atom("length");
}

value_ptr resolve_key(value_word object, fast_value key, when_missing missing) {
  value_ptr place{.kind = value_ptr_kind::pair, .container = held{object}, .value = {}};
  if (!key.is_integer()) {
    // Interned because a store may add a pair under this name; eval_op_index, which only reads,
    // merely looks for an existing name.
    place.key = named_key<val_string_intern>(object, key);
    place.value = held{pair_value(object, place.key)};
    return place;
  }
  place.value = held{read_numbered(object, key.integer(), missing)};
  if (val_is<tag_string>(object)) {
    // A character is no place to write to: s[0] = "x" stores nothing and raises nothing, as
    // store_at_index skips this kind.
    place.kind = value_ptr_kind::none;
  } else if (key.integer() > limit::highest_index) {
    raise_eval_error(error::bad_index);
  } else if (val_is<tag_array>(object)) {
    place.kind = value_ptr_kind::element;
    place.key = key.integer();
  } else {
    place.key = index_key(key.integer());
  }
  return place;
}

value_ptr resolve_member(value_word object, value_word name) {
  value_ptr place{.key = name, .container = held{object}, .value = {}};
  if (is_hash_member(object, name)) {
    place.kind = value_ptr_kind::pair;
    place.value = held{pair_value(object, name)};
    return place;
  }
  place.value = held{read_built_in_member(object, name).boxed()};
  if (val_is<tag_regexp>(object) && name != atom("length") &&
      method_find(regexp_property_table, name).name == "lastIndex") {
    place.kind = value_ptr_kind::last_index;
  }
  return place;
}

// Parentheses and the conditional operator pass a place on. Gives the expression they choose.
value_word choose_target(const operation_node& node) {
  // For (a, b.c) = 1 the code below evaluates a, drops its value and returns b.c unevaluated,
  // leaving it to the caller to resolve it as a place.
  const word_span operands = node.operands();
  if (node.op == op_conditional) return operands[eval_condition(operands[0]) ? 1 : 2];
  if (operands.empty()) return atom_undefined;
  for (const value_word operand : operands.first(operands.size() - 1)) {
    val_drop_temp(eval_fast(operand));
  }
  return operands.back();
}

// The value for a store: `make(now)` gives it, with `now` where the place's value is, or null when
// the place does not exist yet. A plain value ignores the place; a text growth is finished there.
struct plain_value {
  fast_value value;
  fast_value operator()(const value_word*) const { return value; }
};

template <class Make>
void store_ref(const value_ptr& place, const Make& make) {
  if (value_word* word = eval_place_word(place)) return val_store(*word, make(word));
  const fast_value value = make(nullptr);
  if (place.kind == value_ptr_kind::pair) {
    val_pair_append(place.container, place.key, value.boxed());
  } else if (place.kind == value_ptr_kind::element) {
    // An element can be added only at the end: with a count of 3, key 3 is pushed and key 5
    // raises. make has already run by now, so this is the count after it.
    if (place.key != as_array(place.container).count) raise_eval_error(error::bad_index);
    val_array_push(place.container, value.boxed());
  } else {
    const fast_value index = value.is_word() ? val_unbox(value.word()) : value;
    if (!index.is_integer()) raise_eval_error(error::assign_refused);
    as_regexp(place.container).last_index = index.integer();
  }
}

// An index beyond the count turns an Array into a keyed array. That is a new value, so it goes to
// the place that held the Array, const or not; other holders keep the Array.
[[gnu::noinline]] void store_beyond_count(const value_ptr& holder, std::int32_t index,
                                          fast_value value) {
  const held table{val_new_keyed_array_from(holder.value)};
  val_pair_append(table, index_key(index), value.boxed());
  // Looked up afresh and compared, since evaluating the key or the value may have put something
  // else there. In that case the new table is just released.
  value_word* place = eval_place_word(holder);
  if (place != nullptr && *place == holder.value) val_replace(*place, table);
}

template <class Make>
void store_at_index(const operation_node& node, const Make& make) {
  eval_enter(node);
  const value_ptr holder = eval_resolve(node.left(), when_missing::undefined);
  // The key is evaluated before the elements are taken, because it may run script that grows the
  // Array.
  const fast_value key = eval_unboxed(node.right());
  if (val_is<tag_array>(holder.value) && key.is_integer() && key.integer() >= 0 &&
      key.integer() <= limit::highest_index) {
    const std::span<value_word> elements = val_elements(holder.value);
    const auto index = static_cast<std::size_t>(key.integer());
    // With a count of 3, index 1 is changed in place, 3 is pushed and 9 turns the Array into a
    // keyed array.
    if (index < elements.size()) return val_store(elements[index], make(&elements[index]));
    if (index == elements.size()) return val_array_push(holder.value, make(nullptr).boxed());
    return store_beyond_count(holder, key.integer(), make(nullptr));
  }
  value_ptr place = resolve_key(holder.value, key, when_missing::undefined);
  place.value = {};
  if (place.kind != value_ptr_kind::none) store_ref(place, make);
}

template <class Make>
void store_target(value_word target, const Make& make) {
  while (val_is_node(target, op_sequence) || val_is_node(target, op_conditional)) {
    eval_enter(as_node(target));
    target = choose_target(as_node(target));
  }
  // Handled apart from the other targets since replacing an Array needs the holder's own place,
  // which the place of an element lacks.
  if (val_is_node(target, op_index)) return store_at_index(as_node(target), make);
  value_ptr place = eval_resolve(target, when_missing::undefined);
  // Only the variable case of eval_resolve fills in is_const, so the contents of a const Array or
  // Hash can still be changed.
  if (place.is_const) raise_eval_error(error::assign_refused);
  place.value = {};  // Or a number there could not be changed where it stands.
  if (place.kind != value_ptr_kind::none) store_ref(place, make);
}

}  // namespace

// A missing number raises, a missing name gives undefined: [1][4] raises bad_index, h["x"] without
// such a pair doesn't. The found value may live inside a temporary object, so it leaves through
// the object's holder.
fast_value eval_op_index(const operation_node& node) {
  held object{eval_value(node.left())};
  const fast_value key = eval_unboxed(node.right());
  const value_word found = key.is_integer()
                               ? read_numbered(object, key.integer(), when_missing::raise)
                               : pair_value(object, named_key<val_string_find_name>(object, key));
  return fast_value::of_word(object.hand_back_part(found));
}

fast_value eval_op_member(const operation_node& node) {
  held object{eval_value(node.left())};
  if (!is_hash_member(object, node.right())) return read_built_in_member(object, node.right());
  return fast_value::of_word(object.hand_back_part(pair_value(object, node.right())));
}

// Evaluates the parts of a target once, so a caller can read the value and store to the same place
// without running index expressions again.
value_ptr eval_resolve(value_word target, when_missing missing) {
  if (val_is_identifier(target)) {
    const var_slot* local = eval_find_local(target);
    return {value_ptr_kind::variable, local != nullptr && local->is_const, target, held{},
            held{eval_lookup_variable(target)}};
  }
  if (val_is<tag_operation>(target)) {
    const operation_node& node = as_node(target);
    if (node.op == op_sequence || node.op == op_conditional) {
      eval_enter(node);
      return eval_resolve(choose_target(node), missing);
    }
    if (node.op == op_index || node.op == op_member) {
      eval_enter(node);
      // Only the value of the left side is kept: for a.b.c the place of a.b is resolved and then
      // dropped, and its value becomes the container.
      const held object = std::move(eval_resolve(node.left(), missing).value);
      if (node.op == op_member) return resolve_member(object, node.right());
      return resolve_key(object, eval_unboxed(node.right()), missing);
    }
  }
  return {.container = {}, .value = held{eval_value(target)}};
}

// Null also for a last index, which is no word; store_ref writes that one itself.
value_word* eval_place_word(const value_ptr& place) {
  switch (place.kind) {
    case value_ptr_kind::variable: return &eval_lookup_variable(place.key);
    case value_ptr_kind::element: return find_numbered(place.container, place.key);
    case value_ptr_kind::pair: return val_pair_find(place.container, place.key);
    default: return nullptr;
  }
}

void eval_store_ref(const value_ptr& place, fast_value value) {
  store_ref(place, plain_value{value});
}

void eval_store_target(value_word target, fast_value value) {
  store_target(target, plain_value{value});
}

fast_value eval_store_growth(value_word target, text_growth& growth) {
  // Held until the store is done, which may still raise; made at the place when it is found.
  std::optional<held_fast> whole;
  store_target(target, [&growth, &whole](const value_word* now) {
    // The finished value serves twice, as what is stored and as the result of the expression.
    return *whole.emplace(growth.into(now));
  });
  // No place took the value, as with a character of a String, so it is finished here for the
  // result alone.
  if (!whole) whole.emplace(growth.into(nullptr));
  return whole->hand_back();
}

}  // namespace morv
