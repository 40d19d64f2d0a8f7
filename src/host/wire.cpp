#include "host/wire.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/text/ascii.h"
#include "engine/text/number.h"
#include "engine/text/percent.h"
#include "engine/value/strings.h"
#include "host/codes.h"

namespace morv {
namespace {

constexpr byte_set plain_set{letters_and_digits, ";,/?:@&=+$-_.*'()#"};

std::size_t digit_count(std::uint64_t number) {
  std::size_t count = 1;
  while (number >= 10) {
    number /= 10;
    ++count;
  }
  return count;
}

void append_number(std::string& out, std::uint64_t number) {
  char digits[24];
  out.append(digits, std::to_chars(digits, std::end(digits), number).ptr);
}

bool reads_back(const char* text, double number) {
  const std::optional<double> read = text_to_real(text);
  return read && (*read == number || (std::isnan(*read) && std::isnan(number)));
}

constexpr std::size_t longest_real_text = 13;

// The shorter of the fixed and the exponent form of a number that `scientific` writes as C's "%e"
// does, without its trailing zeros. The exponent goes without '+' and without leading zeros.
std::string real_text_from(std::string_view scientific) {
  const bool negative = scientific.starts_with('-');
  if (negative) scientific.remove_prefix(1);
  const std::size_t mark = scientific.find('e');
  std::string digits;
  for (const char c : scientific.substr(0, mark)) {
    if (c != '.') digits += c;
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  int exponent = 0;
  std::string_view power = scientific.substr(mark + 1);
  if (power.starts_with('+')) power.remove_prefix(1);
  std::from_chars(power.data(), power.data() + power.size(), exponent);

  std::string fixed = negative ? "-" : "";
  if (exponent < 0) {
    fixed.append("0.").append(static_cast<std::size_t>(-exponent - 1), '0').append(digits);
  } else {
    const auto whole = static_cast<std::size_t>(exponent) + 1;  // The digits before the point.
    if (digits.size() <= whole) {
      fixed.append(digits).append(whole - digits.size(), '0');
    } else {
      fixed.append(digits, 0, whole).append(".").append(digits, whole);
    }
  }
  std::string power_form = negative ? "-" : "";
  power_form += digits.front();
  if (digits.size() > 1) power_form.append(".").append(digits, 1);
  power_form.append("e").append(std::to_string(exponent));
  return fixed.size() <= power_form.size() ? fixed : power_form;
}

}  // namespace

void wire_append_token(std::string& out, std::string_view text) {
  const std::size_t length = text_percent_encoded_size(text, plain_set);
  out += static_cast<char>((length == text.size() ? '0' : 'A') + digit_count(length));
  append_number(out, length);
  text_percent_encode(out, text, plain_set);
}

void wire_append_count(std::string& out, std::uint64_t number) {
  out += static_cast<char>('0' + digit_count(number));
  append_number(out, number);
}

std::string wire_real_text(double number) {
  char text[40];
  std::snprintf(text, sizeof text, "%g", number);
  if (reads_back(text, number) || !std::isfinite(number)) return text;
  const auto shortest = std::to_chars(text, std::end(text), number, std::chars_format::scientific);
  std::string exact = real_text_from({text, shortest.ptr});
  if (exact.size() <= longest_real_text) return exact;
  // No exact text fits: the most digits that do are the closest.
  for (int digits = longest_real_text;; --digits) {
    std::snprintf(text, sizeof text, "%.*e", digits - 1, number);
    std::string rounded = real_text_from(text);
    // One digit always fits: "-5e-324" is as long as it gets.
    if (rounded.size() <= longest_real_text || digits == 1) return rounded;
  }
}

void temporary_table::add(std::uint32_t number, value_word value) {
  held kept{value};
  if (entries_.size() == capacity) raise_eval_error(error::too_many_temporaries);
  entries_.push_back({number, std::move(kept)});
}

value_word temporary_table::take(std::uint32_t number) {
  for (std::size_t at = entries_.size(); at-- > 0;) {
    if (entries_[at].number != number) continue;
    held value = std::move(entries_[at].value);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
    return value.hand_back();
  }
  return no_value;
}

bool wire_temporary_number(std::string_view name, bool any_kind, std::uint32_t& number) {
  if (name.size() != 8 || name[0] != '^') return false;
  if (!any_kind && name[1] != 'A' && name[1] != 'H') return false;
  number = 0;
  for (const char c : name.substr(2)) {
    if (!is_digit(c)) return false;
    number = number * 10 + static_cast<std::uint32_t>(c - '0');
  }
  return true;
}

char wire_reader::take_letter() {
  const char letter = rest_.front();
  rest_.remove_prefix(1);
  return letter;
}

std::string_view wire_reader::take(std::size_t count, error::plain too_short) {
  if (count > rest_.size()) raise_eval_error(too_short);
  const std::string_view taken = rest_.substr(0, count);
  rest_.remove_prefix(count);
  return taken;
}

std::uint64_t wire_reader::read_digits(std::size_t count, error::plain bad_digit) {
  std::uint64_t number = 0;
  for (const char c : take(count, bad_digit)) {
    if (!is_digit(c)) raise_eval_error(bad_digit);
    number = number * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return number;
}

std::uint32_t wire_reader::read_count() {
  const char form = at_end() ? '\0' : take_letter();
  if (form < '0' || form > '=') raise_eval_error(error::bad_count_form);
  const std::uint64_t count =
      read_digits(static_cast<std::size_t>(form - '0'), error::bad_count_digit);
  if (count > UINT32_MAX) raise_eval_error(error::bad_count_digit);
  return static_cast<std::uint32_t>(count);
}

std::size_t wire_reader::read_length() {
  const char form = at_end() ? '\0' : rest_.front();
  std::size_t digits = 0;
  if (form >= '0' && form <= '9') {
    digits = static_cast<std::size_t>(form - '0');
  } else if (form >= 'A' && form <= 'J') {
    digits = static_cast<std::size_t>(form - 'A');
  } else {
    raise_eval_error(error::bad_length_form, rest_);
  }
  rest_.remove_prefix(1);
  const std::uint64_t length = read_digits(digits, error::bad_length_digit);
  if (length > rest_.size()) raise_eval_error(error::bad_length_digit);
  return static_cast<std::size_t>(length);
}

wire_reader::token_bytes wire_reader::read_token(error::plain bad_form, error::plain bad_digit) {
  const char form = at_end() ? '\0' : take_letter();
  const bool encoded = form >= 'A' && form <= 'M';
  if (!encoded && (form < '0' || form > '=')) raise_eval_error(bad_form);
  const std::uint64_t length =
      read_digits(static_cast<std::size_t>(form - (encoded ? 'A' : '0')), bad_digit);
  return {take(static_cast<std::size_t>(length), bad_digit), encoded};
}

std::string wire_reader::read_name() {
  const auto [body, encoded] = read_token(error::bad_name_form, error::bad_name_digit);
  return encoded ? text_percent_decode(body) : std::string{body};
}

std::string wire_reader::read_text() {
  const auto [body, encoded] = read_token(error::bad_text_form, error::bad_text_digit);
  return encoded ? text_percent_decode_range(body) : std::string{body};
}

std::int32_t wire_reader::read_integer() {
  const char form = at_end() ? '\0' : take_letter();
  if (form < '0' || form > ':') raise_eval_error(error::bad_integer_count);
  std::string_view digits = take(static_cast<std::size_t>(form - '0'), error::bad_integer_digit);
  const bool negative = !digits.empty() && digits.front() == '-';
  if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
  std::int64_t number = 0;
  for (const char c : digits) {
    if (!is_digit(c)) raise_eval_error(error::bad_integer_digit);
    number = number * 10 + (c - '0');
  }
  if (negative) number = -number;
  if (number < INT32_MIN || number > INT32_MAX) raise_eval_error(error::bad_integer_digit);
  return static_cast<std::int32_t>(number);
}

value_word wire_reader::read_value(temporary_table& temporaries) {
  const char form = at_end() ? '\0' : take_letter();
  if (form >= 'N' && form <= '`') {
    const std::uint64_t number =
        read_digits(static_cast<std::size_t>(form - 'N'), error::bad_value_digit);
    if (number > INT32_MAX) raise_eval_error(error::bad_value_digit);
    return val_new_integer(static_cast<std::int32_t>(number));
  }
  const bool encoded = form >= 'A' && form <= 'M';
  const bool real = form >= 'a' && form <= 'o';
  if (!encoded && !real && (form < '0' || form > '=')) raise_eval_error(error::bad_value_form);
  const char base = encoded ? 'A' : real ? 'a' : '0';
  const std::uint64_t length =
      read_digits(static_cast<std::size_t>(form - base), error::bad_value_digit);
  const std::string_view body = take(static_cast<std::size_t>(length), error::bad_value_digit);
  if (real) {
    const std::optional<double> number = text_to_real(body);
    if (!number) raise_eval_error(error::bad_real_value);
    return val_new_float(*number);
  }
  if (encoded) return val_new_string(text_percent_decode_range(body));
  if (std::uint32_t number = 0; wire_temporary_number(body, true, number)) {
    const value_word found = temporaries.take(number);
    if (found == no_value) raise_eval_error(error::unknown_temporary);
    return found;
  }
  return val_new_string(body);
}

wire_reader wire_reader::split(std::size_t length) {
  return wire_reader{take(length, error::bad_length_digit)};
}

}  // namespace morv
