// Number.parseInt, Number.parseFloat and Number.isInteger; the first two are also the global
// functions. Bad input gives NaN or false, never an error.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "builtins/codes.h"
#include "engine/eval/methods.h"
#include "engine/text/ascii.h"
#include "engine/value/strings.h"
#include "engine/value/text_form.h"

namespace morv {
namespace {

// The longest text of a String that the two parsers look at.
constexpr std::size_t parsed_text_bytes = 4095;

bool is_space_or_tab(char c) { return c == ' ' || c == '\t'; }

// The argument's text with the blanks and tabs around it removed. A NUL ends it, as in C.
std::string parsed_text(value_word argument) {
  std::string text = val_is<tag_string>(argument)
                         ? std::string{val_text(argument).substr(0, parsed_text_bytes)}
                         : val_to_text(argument);
  if (const std::size_t nul = text.find('\0'); nul != std::string::npos) text.resize(nul);
  std::size_t start = 0;
  while (start < text.size() && is_space_or_tab(text[start])) ++start;
  std::size_t end = text.size();
  while (end > start && is_space_or_tab(text[end - 1])) --end;
  return text.substr(start, end - start);
}

}  // namespace

value_word js_number_parse_int(word_span arguments) {
  const std::string text = parsed_text(arguments[0]);
  std::string_view rest = text;
  const bool is_negative = rest.starts_with('-');
  if (is_negative || rest.starts_with('+')) rest.remove_prefix(1);
  int radix = 10;
  if (arguments.size() <= 1) {
    if (rest.starts_with("0x") || rest.starts_with("0X")) {
      rest.remove_prefix(2);
      radix = 16;
    }
  } else {
    if (!val_is<tag_integer>(arguments[1])) return atom_nan;
    radix = val_integer(arguments[1]) & 0xFF;
    if (radix < 2 || radix > 36) return atom_nan;
  }
  // Digits wrap in 32 bits, as they always have.
  std::uint32_t value = 0;
  std::size_t digits = 0;
  for (; digits < rest.size() && digit_value(rest[digits]) < radix; ++digits) {
    value = value * static_cast<std::uint32_t>(radix) + digit_value(rest[digits]);
  }
  if (digits == 0) return atom_nan;
  return val_new_integer(static_cast<std::int32_t>(is_negative ? 0U - value : value));
}

value_word js_number_parse_float(word_span arguments) {
  const std::string text = parsed_text(arguments[0]);
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (end == text.c_str()) return atom_nan;
  return val_new_float(value);
}

namespace {

// A Float is whole when it is whole after rounding to ten decimals. NaN and the infinities are not
// whole, though their texts have no '.' either.
value_word js_number_is_integer(word_span arguments) {
  const value_word x = arguments[0];
  if (val_is<tag_integer>(x)) return atom_true;
  if (!val_is<tag_float>(x) || !std::isfinite(val_float(x))) return atom_false;
  char text[30];
  std::snprintf(text, sizeof text, "%.10f", val_float(x));
  const std::string_view digits = text;
  const std::size_t point = digits.find('.');
  if (point == std::string_view::npos) return atom_true;
  return val_boolean(digits.find_first_not_of('0', point + 1) == std::string_view::npos);
}

constexpr method_row number_rows[] = {
    {"parseInt", between(1, 2), without_receiver<js_number_parse_int>},
    {"parseFloat", exactly(1), without_receiver<js_number_parse_float>},
    {"isInteger", exactly(1), without_receiver<js_number_is_integer>},
};

}  // namespace

constexpr method_table number_method_table{number_rows, 12, error::no_such_number_method,
                                           error::number_too_few, error::number_too_many};

}  // namespace morv
