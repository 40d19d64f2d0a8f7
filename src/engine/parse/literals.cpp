// String, number, array and object literals, and one object member read on its own.
#include "engine/parse/parser.h"
#include "engine/text/number.h"
#include "engine/value/arrays.h"
#include "engine/value/convert.h"
#include "engine/value/names.h"
#include "engine/value/pairs.h"
#include "engine/value/strings.h"

namespace morv {
namespace {

// The bytes at which plain text may end. Each kind of quote is one, so `"it's"` stops at the
// apostrophe and is finished by the slower reader. A carriage return is one because it is dropped,
// and a newline because it must be counted.
constexpr byte_set string_landmarks{"\"'`\\\r\n", end_of_text};

// Other escapes give the character itself: an escaped quote gives the quote, and `\x41` gives the
// text x41.
char unescaped(char c) {
  switch (c) {
    case 'n': return '\n';
    case 'r': return '\r';
    case 't': return '\t';
    default: return c;
  }
}

// The cursor is inside the literal, and `text` holds what came before it.
[[gnu::noinline]] value_word read_string_with_escapes(parser& p, char quote, std::string text) {
  for (; *p.at != quote; ++p.at) {
    const bool escaped = *p.at == '\\';
    // Stepping over the backslash here keeps an escaped quote from being seen by the loop's
    // condition.
    if (escaped) ++p.at;
    const char c = *p.at;
    // Tested after the step, so a backslash at the very end of the text is caught too and the
    // cursor never passes the NUL.
    if (c == '\0') raise_parse_error(error::unclosed_string);
    if (c == '\n') p.count_line(p.at);
    // A template keeps its escapes for the time of its expansion.
    if (escaped && quote == '`' && c != '`') text += '\\';
    // Drops a carriage return, so a line break of two characters becomes a single newline. In a
    // template `\n` stays two characters, while an escaped backtick becomes a bare one.
    if (c != '\r') text += escaped && quote != '`' ? unescaped(c) : c;
  }
  return val_new_string(text);
}

// Only a single operand that is a string or an atom makes a key. A string is interned, and `key`
// holds it while its text is read.
value_word read_key(parser& p) {
  token_list list{p};
  parse_token(p, list);
  if (list.size() != 1 || !list.tokens()[0].is_operand()) return no_value;
  const held key{list.tokens()[0].value};
  if (val_is<tag_string>(key)) return name_intern(val_text(key));
  return val_is<tag_atom>(key) ? value_word{key} : no_value;
}

val_pair read_member(parser& p) {
  const char* text = p.at;
  const value_word key = read_key(p);
  if (key != no_value && p.skip_blanks() == ':') {
    ++p.at;
    const value_word value = parse_json_element(p);
    if (value != no_value) return {key, value};
  }
  raise_parse_error(error::bad_member, excerpt(text));
}

}  // namespace

value_word parse_string_literal(parser& p) {
  const char quote = *p.at++;
  const char* start = p.at;
  while (!string_landmarks.contains(*p.at)) ++p.at;
  const std::string_view plain{start, p.at};
  // Without an escape or another landmark the text goes straight from the source into the value.
  // Otherwise the slower reader continues from the landmark, and both ways leave the cursor on the
  // closing quote.
  const value_word string = *p.at == quote ? val_new_string(plain)
                                           : read_string_with_escapes(p, quote, std::string{plain});
  ++p.at;
  if (quote == '`') as_string(string).flags = string_template_flag;
  return string;
}

value_word parse_number_literal(parser& p) {
  const char* cursor = p.at;
  const int sign = text_scan_sign(cursor);
  const scanned_number number = text_scan_number(cursor, sign);
  // The scanners move a const pointer, while p.at must stay writable for the cuts, so the distance
  // is added instead.
  p.at += cursor - p.at;
  return val_new_literal_number(number);
}

value_word parse_array_literal(parser& p) {
  // Looked up while the cursor is still on the '[', as the search starts from the bracket itself.
  char* end = parse_find_closing(p);
  const char* text = ++p.at;
  if (end == nullptr) raise_parse_error(error::bad_array_literal, excerpt(text));
  const text_cut inside{p, end};
  word_list elements{p};
  while (p.skip_blanks() != '\0') {
    const value_word element = parse_json_element(p);
    if (element == no_value) raise_parse_error(error::bad_array_literal, excerpt(text));
    elements.push(element);
  }
  // Made only now, when the number of elements is known. words() is also taken after the loop,
  // because a nested literal pushes to the same vector and can move it.
  const value_word array = val_new_array(elements.size());
  for (const value_word element : elements.words()) val_array_push(array, element);
  if (!p.placeholders.empty()) [[unlikely]]
    return parse_wrap_placeholders(p, array, val_elements(array));
  return array;
}

value_word parse_object_literal(parser& p) {
  char* end = parse_find_closing(p);
  ++p.at;
  if (end == nullptr) raise_parse_error(error::unclosed_object_literal, excerpt(p.at));
  const text_cut inside{p, end};
  word_list halves{p};
  while (p.skip_blanks() != '\0') {
    const val_pair member = read_member(p);
    halves.push(member.key);
    halves.push(member.value);
  }
  // The words lie as key, value, key, value, so each two of them are read as one val_pair: `{a: 1,
  // b: 2}` gives four words and two pairs.
  return val_new_hash_from_pairs(
      {reinterpret_cast<const val_pair*>(halves.words().data()), halves.size() / 2});
}

// Reads one member without braces around it and ignores what follows its ',': of `a: 1, b: 2` only
// a is read. The value is held because the words that the parser gives are temporaries.
parsed_member parse_object_member(char* text, const parse_origin& origin) {
  parser p{text, origin};
  const val_pair member = read_member(p);
  return {member.key, held{member.value}};
}

}  // namespace morv
