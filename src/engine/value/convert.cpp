#include "engine/value/convert.h"

#include <utility>

#include "engine/value/container_copy.h"
#include "engine/value/strings.h"
#include "engine/value/visiting.h"

namespace morv {
namespace {

scanned_number scan_signed(value_word string) {
  const char* cursor = val_text(string).data();
  const int sign = text_scan_sign(cursor);
  return text_scan_number(cursor, sign);
}

value_word copy_record(value_word original) {
  const value_word copy = val_new_record(val_tag(original));
  val_record<value_record>(copy) = val_record<value_record>(original);
  val_header(copy) = val_tag(original);
  return copy;
}

}  // namespace

value_word val_new_literal_number(const scanned_number& number) {
  constexpr std::int64_t all_bits = 0xFFFFFFFF;
  const bool is_integer =
      number.form == scanned_number::hexadecimal
          ? number.integer >= -all_bits && number.integer <= all_bits
          : number.form == scanned_number::decimal && std::in_range<std::int32_t>(number.integer);
  return is_integer ? val_new_integer(static_cast<std::int32_t>(number.integer))
                    : val_new_float(number.real);
}

value_word val_to_integer(value_word value) {
  if (val_is_number(value)) return val_new_integer(truncate_to_integer(val_number(value)));
  if (!val_is<tag_string>(value)) raise_eval_error(error::bad_integer_argument);
  const scanned_number number = scan_signed(value);
  if (number.form != scanned_number::fractional) {
    return val_new_integer(static_cast<std::int32_t>(number.integer));
  }
  return fits_integer(number.real) ? val_new_integer(truncate_to_integer(number.real))
                                   : val_new_float(number.real);
}

value_word val_to_float(value_word value) {
  if (val_is_number(value)) return val_new_float(val_number(value));
  if (!val_is<tag_string>(value)) raise_eval_error(error::bad_float_argument);
  return val_new_float(scan_signed(value).real);
}

value_word val_clone(value_word value) {
  if (val_is<tag_integer, tag_float, tag_string, tag_error, tag_regexp>(value)) return value;
  if (val_is<tag_date>(value)) return copy_record(value);
  if (!val_is_container(value)) raise_eval_error(error::not_copyable);
  const container_visit visit{value};
  return val_copy_container(value, val_clone);
}

}  // namespace morv
