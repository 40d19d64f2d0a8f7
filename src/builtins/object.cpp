// Object.keys, String.fromCharCode and String.fromCodePoint.
#include "builtins/codes.h"
#include "builtins/keys.h"
#include "engine/eval/methods.h"
#include "engine/text/utf8.h"
#include "engine/value/strings.h"

namespace morv {
namespace {

value_word js_object_keys(word_span arguments) {
  const value_word x = arguments[0];
  switch (val_tag(x)) {
    case tag_array: return js_array_keys_of(x);
    case tag_keyed_array: return js_keyed_array_keys_of(x);
    case tag_hash: return js_hash_keys_of(x);
    default: raise_eval_error(error::keys_of_non_container);
  }
}

// Each code becomes its UTF-8 bytes; a surrogate is encoded on its own, as three bytes.
template <std::uint32_t Highest, const error::plain& NotInteger, const error::plain& OutOfRange>
value_word js_string_from_codes(word_span arguments) {
  std::string text;
  text.reserve(arguments.size() * 3);
  for (const value_word argument : arguments) {
    if (!val_is<tag_integer>(argument)) raise_eval_error(NotInteger);
    const auto code = static_cast<std::uint32_t>(val_integer(argument));
    if (code > Highest) raise_eval_error(OutOfRange);
    text_utf8_append(text, code);
  }
  return val_new_string(text);
}

constexpr method_row object_rows[] = {
    {"keys", exactly(1), without_receiver<js_object_keys>},
};

constexpr method_row string_static_rows[] = {
    {"fromCharCode", at_least(1),
     without_receiver<js_string_from_codes<0xFFFF, error::char_code_not_integer,
                                           error::char_code_out_of_range>>},
    {"fromCodePoint", at_least(1),
     without_receiver<js_string_from_codes<0x10FFFF, error::code_point_not_integer,
                                           error::code_point_out_of_range>>},
};

}  // namespace

constexpr method_table object_method_table{object_rows, 14, error::no_such_object_method,
                                           error::object_too_few, error::object_too_many};
constexpr method_table string_static_method_table{
    string_static_rows, 14, error::no_such_string_static, error::string_static_too_few,
    error::string_static_too_many};

}  // namespace morv
