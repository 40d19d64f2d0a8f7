#include "engine/text/number.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/error/raise.h"
#include "engine/text/ascii.h"
#include "engine/text/utf8.h"

namespace morv {
namespace {

[[noreturn]] void refuse_number(const char* cursor) {
  raise_parse_error(error::bad_number_text, text_line_excerpt(cursor, 120));
}

bool skip_digits(const char*& cursor) {
  const char* start = cursor;
  while (is_digit(*cursor)) ++cursor;
  return cursor != start;
}

bool is_exponent_mark(char c) { return c == 'e' || c == 'E'; }

scanned_number scan_hexadecimal(const char*& cursor, int sign) {
  std::uint64_t bits = 0;
  for (; is_hex_digit(*cursor); ++cursor) bits = bits << 4 | digit_value(*cursor);
  const auto integer = static_cast<std::int64_t>(sign < 0 ? 0 - bits : bits);
  return {scanned_number::hexadecimal, integer, static_cast<double>(integer)};
}

double nearest_double(const char* start, const char* end) {
  double number = 0;
  if (std::from_chars(start, end, number).ec != std::errc::result_out_of_range) return number;
  return std::strtod(std::string{start, end}.c_str(), nullptr);
}

}  // namespace

scanned_number text_scan_number(const char*& cursor, int sign) {
  if (cursor[0] == '0' && cursor[1] == 'x') return scan_hexadecimal(cursor += 2, sign);

  const char* start = cursor;
  if (*cursor == '.') {
    if (!skip_digits(++cursor) || *cursor == '.') refuse_number(cursor);
  } else {
    skip_digits(cursor);
    if (*cursor != '.' && !is_exponent_mark(*cursor)) {
      std::int64_t integer = 0;
      if (std::from_chars(start, cursor, integer).ec != std::errc::result_out_of_range) {
        return {scanned_number::decimal, sign * integer, static_cast<double>(sign * integer)};
      }
    }
    // Each further point makes the digits before it the integer part: 1.2.3 reads as 2.3.
    for (const char* digits = start; *cursor == '.'; skip_digits(cursor)) {
      start = digits;
      digits = ++cursor;
    }
  }
  if (is_exponent_mark(*cursor)) {
    text_scan_sign(++cursor);
    if (!skip_digits(cursor) || *cursor == '.' || is_exponent_mark(*cursor)) refuse_number(cursor);
  }
  return {scanned_number::fractional, 0, sign * nearest_double(start, cursor)};
}

int text_scan_sign(const char*& cursor) {
  if (*cursor != '+' && *cursor != '-') return 1;
  return *cursor++ == '-' ? -1 : 1;
}

std::optional<double> text_to_real(std::string_view text) {
  const std::string terminated{text};
  char* end = nullptr;
  const double number = std::strtod(terminated.c_str(), &end);
  if (end != terminated.c_str() + terminated.size()) return {};
  return number;
}

std::string_view number_text::write(std::int32_t number) {
  length_ = static_cast<std::size_t>(std::to_chars(bytes_, std::end(bytes_), number).ptr - bytes_);
  return view();
}

std::string_view number_text::write(double number) {
  // The sign of a NaN is an accident of the processor.
  if (std::isnan(number)) number = std::fabs(number);
  const char* end =
      std::to_chars(bytes_, std::end(bytes_), number, std::chars_format::fixed, 10).ptr;
  while (end[-1] == '0' && end[-2] != '.') --end;
  length_ = static_cast<std::size_t>(end - bytes_);
  return view();
}

}  // namespace morv
