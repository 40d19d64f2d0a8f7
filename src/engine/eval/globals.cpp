#include "engine/eval/globals.h"

#include "engine/eval/call.h"
#include "engine/needs.h"
#include "engine/parse/parse.h"
#include "engine/text/percent.h"
#include "engine/value/arrays.h"
#include "engine/value/convert.h"
#include "engine/value/error_value.h"
#include "engine/value/strings.h"
#include "engine/value/text_form.h"

namespace morv {
namespace {

held eval_string(value_word expression, error::plain otherwise) {
  held value{eval_value(expression)};
  if (!val_is<tag_string>(value)) raise_eval_error(otherwise);
  return value;
}

value_word js_uri_decode(value_word expression, std::string_view keep) {
  const held text = eval_string(expression, error::decode_non_string);
  return val_new_string(text_percent_decode(val_text(text), keep));
}

value_word js_uri_encode(value_word expression, const byte_set& plain) {
  const held text = eval_string(expression, error::encode_non_string);
  std::string encoded;
  text_percent_encode(encoded, val_text(text), plain);
  return val_new_string(encoded);
}

// A missing first argument is undefined.
value_word parse_with(value_word (*parse)(word_span), word_span expressions) {
  argument_list arguments{expressions.size() + 1};
  arguments.evaluate(expressions);
  if (expressions.empty()) arguments.push(atom_undefined);
  return parse(arguments.words());
}

}  // namespace

// What Number(x) and new Number(x) make.
value_word js_number(word_span expressions) {
  if (expressions.empty()) return val_new_integer(0);
  held value{eval_value(expressions[0])};
  if (val_is_number(value)) return value.hand_back();
  if (!val_is<tag_string>(value)) raise_eval_error(error::bad_number_argument);
  const std::string_view text = val_text(value);
  const char* cursor = text.data();
  const int sign = text_scan_sign(cursor);
  const scanned_number number = text_scan_number(cursor, sign);
  if (cursor != text.data() + text.size()) raise_eval_error(error::bad_number_argument);
  return val_new_literal_number(number);
}

value_word js_string(word_span expressions) {
  if (expressions.empty()) return val_new_string("");
  held value{eval_value(expressions[0])};
  return val_is<tag_string>(value) ? value.hand_back() : val_new_string(val_to_text(value));
}

value_word js_integer(word_span expressions) {
  if (expressions.size() > 1) raise_eval_error(error::integer_argument_count);
  return expressions.empty() ? val_new_integer(0)
                             : val_to_integer(held{eval_value(expressions[0])});
}

value_word js_float(word_span expressions) {
  if (expressions.size() > 1) raise_eval_error(error::float_argument_count);
  return expressions.empty() ? val_new_float(0) : val_to_float(held{eval_value(expressions[0])});
}

value_word js_array(word_span expressions) {
  held array{val_new_array(expressions.size())};
  for (const value_word expression : expressions) {
    const held original{eval_value(expression)};
    val_array_push(array, val_clone(original));
  }
  return array.hand_back();
}

value_word js_exception(word_span expressions) {
  if (expressions.empty()) raise_eval_error(error::bad_exception_argument);
  const held message = eval_string(expressions[0], error::bad_exception_argument);
  if (expressions.size() == 1) return val_new_error(error_code_kind::none, "", val_text(message));
  const held code{eval_value(expressions[1])};
  if (!val_is<tag_string, tag_integer>(code)) raise_eval_error(error::bad_exception_argument);
  const auto kind = val_is<tag_string>(code) ? error_code_kind::string : error_code_kind::integer;
  return val_new_error(kind, val_to_text(code), val_text(message));
}

value_word js_parse_int(word_span expressions) {
  return parse_with(js_number_parse_int, expressions);
}

value_word js_parse_float(word_span expressions) {
  return parse_with(js_number_parse_float, expressions);
}

value_word js_decode_uri(word_span expressions) {
  return js_uri_decode(expressions[0], ";,/?:@&=+$#");
}

value_word js_decode_uri_component(word_span expressions) {
  return js_uri_decode(expressions[0], "");
}

value_word js_encode_uri(word_span expressions) {
  static constexpr byte_set plain{letters_and_digits, ";,/?:@&=+$-_.!~*'()#"};
  return js_uri_encode(expressions[0], plain);
}

value_word js_encode_uri_component(word_span expressions) {
  static constexpr byte_set plain{letters_and_digits, "-_.!~*'()"};
  return js_uri_encode(expressions[0], plain);
}

value_word js_eval(word_span expressions) {
  held result = eval_string(expressions[0], error::eval_non_string);
  if (as_string(result).length > limit::eval_text_bytes)
    raise_eval_error(error::eval_text_too_long);
  // The result may be a literal of this code, so it is held until the code is gone.
  if (const statement_list code = parse_run_time_text(std::string{val_text(result)});
      !code.empty()) {
    result = held{eval_statements(code)};
  }
  return result.hand_back();
}

}  // namespace morv
