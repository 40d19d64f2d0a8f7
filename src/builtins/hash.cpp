// The methods of Hashes. A key is a name: a String is interned, an atom is taken as it is (so
// get(true) finds the entry named true), and nothing else is a key.
#include <string>

#include "builtins/codes.h"
#include "builtins/keys.h"
#include "engine/eval/call.h"
#include "engine/eval/methods.h"
#include "engine/value/arrays.h"
#include "engine/value/names.h"
#include "engine/value/operation.h"
#include "engine/value/pairs.h"
#include "engine/value/strings.h"
#include "engine/value/text_form.h"

namespace morv {
namespace {

// The atom of a key that may be new.
value_word key_to_store(value_word key) {
  if (val_is<tag_string>(key)) return val_string_intern(key);
  if (!val_is<tag_atom>(key)) raise_eval_error(error::bad_hash_key);
  return key;
}

// The atom of a key that is looked for: no_value when no entry can have it.
value_word key_to_find(value_word key) {
  if (val_is<tag_string>(key)) return val_string_find_name(key);
  if (!val_is<tag_atom>(key)) raise_eval_error(error::bad_hash_key);
  return key;
}

value_word* js_hash_find_entry(value_word self, value_word key) {
  const value_word name = key_to_find(key);
  return name == no_value ? nullptr : val_pair_find(self, name);
}

value_word js_hash_keys(value_word self, word_span) { return js_hash_keys_of(self); }

value_word js_hash_to_string(value_word self, word_span) {
  std::string text = "{";
  for (const val_pair& pair : val_pairs(self)) {
    if (text.size() > 1) text += ',';
    text += name_text(pair.key);
    text += ':';
    val_append_text(text, pair.value, quote_mode::quoted);
  }
  text += '}';
  return val_new_string(text);
}

value_word js_hash_clear(value_word self, word_span) {
  val_pairs_truncate(self, 0);
  return atom_undefined;
}

value_word js_hash_delete(value_word self, word_span arguments) {
  const value_word name = key_to_find(arguments[0]);
  return val_boolean(name != no_value && val_pair_remove(self, name));
}

// The value that the Hash holds, which the call hands on.
value_word js_hash_get(value_word self, word_span arguments) {
  const value_word* value = js_hash_find_entry(self, arguments[0]);
  return value != nullptr ? *value : atom_undefined;
}

value_word js_hash_has(value_word self, word_span arguments) {
  return val_boolean(js_hash_find_entry(self, arguments[0]) != nullptr);
}

value_word js_hash_set(value_word self, word_span arguments) {
  val_pair_set(self, key_to_store(arguments[0]), arguments[1]);
  return arguments[1];
}

// The callback takes (value, key, hash), each parameter a plain name.
void check_for_each_callback(value_word callback) {
  if (!val_is<tag_function>(callback) || as_function(callback).parameter_count != 3) {
    raise_eval_error(error::for_each_parameter_count);
  }
  const word_span parameters = function_parameters(as_function(callback));
  if (!val_is<tag_atom>(parameters[0])) raise_eval_error(error::for_each_first_parameter);
  if (!val_is<tag_atom>(parameters[1])) raise_eval_error(error::for_each_second_parameter);
  if (!val_is<tag_atom>(parameters[2])) raise_eval_error(error::for_each_third_parameter);
}

// The callback may add, delete or clear entries. Each call takes the entry now at the next
// position, so that every entry still present is met at most once unless earlier ones go.
value_word js_hash_for_each(value_word self, word_span arguments) {
  const value_word callback = arguments[0];
  check_for_each_callback(callback);
  const value_word self_argument = arguments.size() > 1 ? arguments[1] : atom_undefined;
  for (std::size_t position = 0; position < val_pair_count(self); ++position) {
    const val_pair pair = val_pairs(self)[position];
    const held value{pair.value};
    const held key{val_new_name_string(pair.key)};
    const value_word call_arguments[] = {value, key, self};
    if (const auto result = eval_call_callback(callback, call_arguments, self_argument)) {
      val_drop_temp(*result);
    }
  }
  return atom_undefined;
}

// clang-format off
constexpr method_row hash_rows[] = {
    {"keys",     exactly(0),    js_hash_keys},
    {"toString", exactly(0),    js_hash_to_string},
    {"clear",    exactly(0),    js_hash_clear},
    {"delete",   exactly(1),    js_hash_delete},
    {"get",      exactly(1),    js_hash_get},
    {"has",      exactly(1),    js_hash_has},
    {"set",      exactly(2),    js_hash_set},
    {"forEach",  between(1, 2), js_hash_for_each},
};
// clang-format on

}  // namespace

value_word js_hash_keys_of(value_word hash) {
  held keys{val_new_array(val_pair_count(hash))};
  for (const val_pair& pair : val_pairs(hash)) val_array_push(keys, val_new_name_string(pair.key));
  return keys.hand_back();
}

constexpr method_table hash_method_table{hash_rows, 9, error::no_such_hash_method,
                                         error::hash_too_few, error::hash_too_many};

}  // namespace morv
