// The methods of Strings. Positions and lengths count UTF-8 characters, each as long as its lead
// byte says; searches compare bytes. A method that would return its receiver unchanged returns
// the receiver itself. Also the statics String.fromCharCode and String.fromCodePoint.
#include <cmath>
#include <cstring>
#include <string>

#include "builtins/arguments.h"
#include "builtins/string_patterns.h"
#include "engine/eval/methods.h"
#include "engine/text/ascii.h"
#include "engine/text/utf8.h"
#include "engine/value/strings.h"
#include "engine/value/text_form.h"

namespace morv {
namespace {

std::size_t char_count(value_word self) { return val_string_char_count(self); }
std::size_t char_offset(value_word self, std::size_t index) {
  return val_string_char_offset(self, index);
}

// `count` characters from the character `start`; both lie within the text.
value_word val_new_substring(value_word self, std::size_t start, std::size_t count) {
  const std::size_t from = char_offset(self, start);
  const std::size_t to = char_offset(self, start + count);
  return val_new_string(val_text(self).substr(from, to - from));
}

// The first argument when it is an Integer, else 0.
std::int64_t index_or_zero(word_span arguments, std::size_t which) {
  if (arguments.size() <= which || !val_is<tag_integer>(arguments[which])) return 0;
  return val_integer(arguments[which]);
}

// Makes sure that a String of this many bytes can be made before its bytes are gathered.
void require_string_bytes(double bytes) {
  if (bytes > static_cast<double>(limit::string_bytes)) raise_eval_error(error::out_of_memory);
}

// The character at an index, or an empty view when there is none.
std::string_view char_at(value_word self, word_span arguments) {
  const std::int64_t index = index_or_zero(arguments, 0);
  if (index < 0) return {};
  return val_string_char(self, static_cast<std::size_t>(index));
}

value_word js_string_char_at(value_word self, word_span arguments) {
  return val_new_string(char_at(self, arguments));
}

value_word js_string_char_code_at(value_word self, word_span arguments) {
  const std::string_view character = char_at(self, arguments);
  if (character.empty()) return atom_nan;
  std::u16string units;
  MultiToWide(units, character);
  return val_new_integer(units.empty() ? 0 : units[0]);
}

value_word js_string_concat(value_word self, word_span arguments) {
  std::string text{val_text(self)};
  for (const value_word argument : arguments) val_append_text(text, argument, quote_mode::plain);
  return val_new_string(text);
}

// An Integer clamped to 0..count; the default when the argument is missing.
std::size_t from_argument(word_span arguments, std::size_t count, std::size_t otherwise,
                          error::plain refusal) {
  if (arguments.size() < 2) return otherwise;
  const std::int32_t from = integer_argument(arguments[1], refusal);
  return static_cast<std::size_t>(std::clamp<std::int64_t>(from, 0, count));
}

value_word js_string_index_of(value_word self, word_span arguments) {
  const std::size_t count = char_count(self);
  const std::size_t from = from_argument(arguments, count, 0, error::index_of_from_not_integer);
  const std::string search = val_to_text(arguments[0]);
  if (search.empty()) return val_new_integer(static_cast<std::int32_t>(from));
  if (count < from + text_utf8_count_chars(search)) return val_new_integer(-1);
  const std::string_view text = val_text(self);
  const std::size_t start = char_offset(self, from);
  const std::size_t found = text.find(search, start);
  if (found == std::string_view::npos) return val_new_integer(-1);
  const std::size_t skipped = text_utf8_count_chars(text.substr(start, found - start));
  return val_new_integer(static_cast<std::int32_t>(from + skipped));
}

// Occurrences are found from the start and never overlap: 'aaa'.lastIndexOf('aa') is 0.
value_word js_string_last_index_of(value_word self, word_span arguments) {
  const std::size_t count = char_count(self);
  const std::size_t from =
      from_argument(arguments, count, count, error::last_index_of_from_not_integer);
  const std::string search = val_to_text(arguments[0]);
  if (search.empty()) return val_new_integer(static_cast<std::int32_t>(from));
  const std::string_view text = val_text(self);
  const std::size_t limit = char_offset(self, from);
  std::int64_t last = -1;
  std::size_t chars_before = 0;
  std::size_t counted_to = 0;
  for (std::size_t at = 0; at <= limit;) {
    const std::size_t found = text.find(search, at);
    if (found == std::string_view::npos || found > limit) break;
    chars_before += text_utf8_count_chars(text.substr(counted_to, found - counted_to));
    counted_to = found;
    last = static_cast<std::int64_t>(chars_before);
    at = found + search.size();
  }
  return val_new_integer(static_cast<std::int32_t>(last));
}

value_word js_string_slice(value_word self, word_span arguments) {
  const auto count = static_cast<std::int64_t>(char_count(self));
  std::int64_t end = count;
  if (arguments.size() > 1) end = integer_argument(arguments[1], error::slice_end_not_integer);
  std::int64_t start = integer_argument(arguments[0], error::slice_start_not_integer);
  end = std::min(end, count);
  if (start < 0) start = std::max<std::int64_t>(start + count, 0);
  if (end < 0) end += count;
  if (end - start <= 0) return val_new_string("");
  return val_new_substring(self, static_cast<std::size_t>(start),
                           static_cast<std::size_t>(end - start));
}

value_word js_string_substr(value_word self, word_span arguments) {
  const auto count = static_cast<std::int64_t>(char_count(self));
  std::int64_t start = index_or_zero(arguments, 0);
  if (start < 0) start = std::max<std::int64_t>(start + count, 0);
  start = std::min(start, count);
  std::int64_t length = arguments.size() > 1 ? index_or_zero(arguments, 1) : count;
  length = std::min({length, count, count - start});
  if (length <= 0) return val_new_string("");
  return val_new_substring(self, static_cast<std::size_t>(start), static_cast<std::size_t>(length));
}

// Reversed bounds are swapped.
value_word js_string_substring(value_word self, word_span arguments) {
  const auto count = static_cast<std::int64_t>(char_count(self));
  std::int64_t start = std::clamp<std::int64_t>(index_or_zero(arguments, 0), 0, count);
  std::int64_t end = arguments.size() > 1
                         ? std::clamp<std::int64_t>(index_or_zero(arguments, 1), 0, count)
                         : count;
  if (start > end) std::swap(start, end);
  if (end == start) return val_new_string("");
  return val_new_substring(self, static_cast<std::size_t>(start),
                           static_cast<std::size_t>(end - start));
}

// Only the ASCII letters change.
template <char (*Convert)(char)>
value_word js_string_change_case(value_word self, word_span) {
  const std::string_view text = val_text(self);
  char* bytes = nullptr;
  const value_word result = val_new_blank_string(text.size(), bytes);
  for (const char c : text) *bytes++ = Convert(c);
  return result;
}

// Fills `length` bytes with copies of `pattern`; each copy doubles what is there.
void fill_with_copies(char* bytes, std::size_t length, std::string_view pattern) {
  std::size_t done = std::min(length, pattern.size());
  pattern.copy(bytes, done);
  while (done < length) {
    const std::size_t more = std::min(done, length - done);
    std::memcpy(bytes + done, bytes, more);
    done += more;
  }
}

// The padding is whole copies of the filler as long as one fits, then its first characters.
template <bool AtEnd, const error::plain& LengthRefusal, const error::plain& FillerRefusal>
value_word js_string_pad(value_word self, word_span arguments) {
  const std::int32_t target = integer_argument(arguments[0], LengthRefusal);
  std::string_view filler = " ";
  if (arguments.size() > 1) {
    if (!val_is<tag_string>(arguments[1])) raise_eval_error(FillerRefusal);
    if (!val_text(arguments[1]).empty()) filler = val_text(arguments[1]);
  }
  const std::size_t count = char_count(self);
  if (static_cast<std::int64_t>(count) >= target) return self;
  const std::size_t pad = static_cast<std::size_t>(target) - count;
  const std::size_t filler_chars = text_utf8_count_chars(filler);
  const std::size_t rest = text_utf8_advance(filler, pad % filler_chars);
  const std::string_view text = val_text(self);
  const std::size_t whole = pad / filler_chars;
  require_string_bytes(static_cast<double>(whole) * static_cast<double>(filler.size()) +
                       static_cast<double>(rest + text.size()));
  const std::size_t pad_bytes = whole * filler.size() + rest;
  char* bytes = nullptr;
  const value_word result = val_new_blank_string(pad_bytes + text.size(), bytes);
  text.copy(AtEnd ? bytes : bytes + pad_bytes, text.size());
  fill_with_copies(AtEnd ? bytes + text.size() : bytes, pad_bytes, filler);
  return result;
}

// Tab, line feed, carriage return and space; no other byte is a blank here.
bool is_trimmed_blank(char c) { return c == '\t' || c == '\n' || c == '\r' || c == ' '; }

template <bool AtStart, bool AtEnd>
value_word js_string_trim_with(value_word self, word_span) {
  const std::string_view text = val_text(self);
  std::size_t start = 0;
  std::size_t end = text.size();
  if (AtStart) {
    while (start < end && is_trimmed_blank(text[start])) ++start;
  }
  if (AtEnd) {
    while (end > start && is_trimmed_blank(text[end - 1])) --end;
  }
  if (start == 0 && end == text.size()) return self;
  return val_new_string(text.substr(start, end - start));
}

// A position of includes and startsWith: an Integer, or a Float rounded down; never below 0.
std::size_t search_position(word_span arguments, std::size_t count, error::plain refusal) {
  if (arguments.size() < 2) return 0;
  const value_word position = arguments[1];
  double value = 0;
  if (val_is<tag_integer>(position)) {
    value = val_integer(position);
  } else if (val_is<tag_float>(position)) {
    value = std::floor(val_float(position));
  } else {
    raise_eval_error(refusal);
  }
  if (!(value > 0)) return 0;
  return value >= static_cast<double>(count) ? count : static_cast<std::size_t>(value);
}

std::string_view search_argument(value_word search, error::plain refusal) {
  if (!val_is<tag_string>(search)) raise_eval_error(refusal);
  return val_text(search);
}

value_word js_string_includes(value_word self, word_span arguments) {
  const std::size_t position =
      search_position(arguments, char_count(self), error::includes_position_not_number);
  const std::string_view search = search_argument(arguments[0], error::includes_search_not_string);
  if (search.empty()) return atom_true;
  return val_boolean(val_text(self).find(search, char_offset(self, position)) !=
                     std::string_view::npos);
}

value_word js_string_starts_with(value_word self, word_span arguments) {
  const std::size_t position =
      search_position(arguments, char_count(self), error::starts_with_position_not_number);
  const std::string_view search =
      search_argument(arguments[0], error::starts_with_search_not_string);
  if (search.empty()) return atom_true;
  return val_boolean(val_text(self).substr(char_offset(self, position)).starts_with(search));
}

// An end position that is no number counts as 0.
value_word js_string_ends_with(value_word self, word_span arguments) {
  const std::size_t count = char_count(self);
  double end = static_cast<double>(count);
  if (arguments.size() > 1) {
    const value_word position = arguments[1];
    end = val_is<tag_integer>(position) ? val_integer(position)
          : val_is<tag_float>(position) ? std::floor(val_float(position))
                                        : 0;
    if (!(end > 0)) end = 0;
  }
  const std::string_view search = search_argument(arguments[0], error::ends_with_search_not_string);
  if (search.empty()) return atom_true;
  const std::size_t last =
      end >= static_cast<double>(count) ? count : static_cast<std::size_t>(end);
  const std::size_t search_chars = text_utf8_count_chars(search);
  if (last < search_chars) return atom_false;
  return val_boolean(
      val_text(self).substr(char_offset(self, last - search_chars)).starts_with(search));
}

// The count stays a double until the length is known to fit: a Float beyond 32 bits is a large
// count, not a negative one. A NaN Float is no number, as the atom NaN is not.
value_word js_string_repeat(value_word self, word_span arguments) {
  const value_word argument = arguments[0];
  double count = 0;
  if (val_is<tag_integer>(argument)) {
    count = val_integer(argument);
  } else if (val_is<tag_float>(argument) && !std::isnan(val_float(argument))) {
    count = std::floor(val_float(argument));
  } else {
    raise_eval_error(error::repeat_count_not_number);
  }
  if (count < 0) raise_eval_error(error::negative_repeat_count);
  const std::string_view text = val_text(self);
  if (text.empty()) return self;
  require_string_bytes(count * static_cast<double>(text.size()));
  const std::size_t length = static_cast<std::size_t>(count) * text.size();
  char* bytes = nullptr;
  const value_word result = val_new_blank_string(length, bytes);
  fill_with_copies(bytes, length, text);
  return result;
}

[[noreturn]] value_word js_string_locale_compare(value_word, word_span) {
  raise_eval_error(error::no_locale_compare);
}

// A name selects the first row it occurs in: match is str_match, and matchAll str_matchAll.
// clang-format off
constexpr method_row string_rows[] = {
    {"charAt",        between(0, 1), js_string_char_at},
    {"charCodeAt",    between(0, 1), js_string_char_code_at},
    {"concat",        at_least(1),   js_string_concat},
    {"indexOf",       between(1, 2), js_string_index_of},
    {"lastIndexOf",   between(1, 2), js_string_last_index_of},
    {"toUpperCase",   exactly(0),    js_string_change_case<to_upper>},
    {"toLowerCase",   exactly(0),    js_string_change_case<to_lower>},
    {"substr",        between(1, 2), js_string_substr},
    {"substring",     between(1, 2), js_string_substring},
    {"split",         between(0, 2), js_string_split},
    {"slice",         between(1, 2), js_string_slice},
    {"replace",       exactly(2),    js_string_replace},
    {"replaceAll",    exactly(2),    js_string_replace_all},
    {"includes",      between(1, 2), js_string_includes},
    {"localeCompare", between(1, 3), js_string_locale_compare},
    {"padEnd",        between(1, 2), js_string_pad<true, error::pad_end_length_not_integer,
                                                   error::pad_end_filler_not_string>},
    {"padStart",      between(1, 2), js_string_pad<false, error::pad_start_length_not_integer,
                                                   error::pad_start_filler_not_string>},
    {"repeat",        exactly(1),    js_string_repeat},
    {"startsWith",    between(1, 2), js_string_starts_with},
    {"trim",          exactly(0),    js_string_trim_with<true, true>},
    {"trimStart",     exactly(0),    js_string_trim_with<true, false>},
    {"trimEnd",       exactly(0),    js_string_trim_with<false, true>},
    {"endsWith",      between(1, 2), js_string_ends_with},
    {"search",        exactly(1),    js_string_search},
    {"str_match",     between(0, 1), js_string_str_match},
    {"str_matchAll",  exactly(1),    js_string_str_match_all},
    {"trimLeft",      exactly(0),    js_string_trim_with<true, false>},
    {"trimRight",     exactly(0),    js_string_trim_with<false, true>},
};
// clang-format on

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

constexpr method_row string_static_rows[] = {
    {"fromCharCode", at_least(1),
     without_receiver<js_string_from_codes<0xFFFF, error::char_code_not_integer,
                                           error::char_code_out_of_range>>},
    {"fromCodePoint", at_least(1),
     without_receiver<js_string_from_codes<0x10FFFF, error::code_point_not_integer,
                                           error::code_point_out_of_range>>},
};

}  // namespace

constexpr method_table string_method_table{string_rows, 14, error::no_such_string_method,
                                           error::string_too_few, error::string_too_many};

constexpr method_table string_static_method_table{
    string_static_rows, 14, error::no_such_string_static, error::string_static_too_few,
    error::string_static_too_many};

}  // namespace morv
