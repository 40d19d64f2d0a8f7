// String values: UTF-8 bytes of a known length, with a NUL behind them.
// A view of a String's text lasts while the String is held and nothing is appended to it.
#pragma once

#include <string_view>

#include "engine/value/records.h"

namespace morv {

inline std::string_view val_text(value_word string) {
  const val_string_record& record = as_string(string);
  return {area_ptr<char>(record.text), record.length};
}

inline bool val_is_template(value_word word) {
  return val_is<tag_string>(word) && (as_string(word).flags & string_template_flag) != 0;
}

// The two texts joined. A String that would be too long raises 1400.
value_word val_new_string(std::string_view text, std::string_view more = {});

// A String of this length whose bytes the caller writes through `bytes`.
value_word val_new_blank_string(std::size_t length, char*& bytes);

// A String of an atom's name.
value_word val_new_name_string(value_word name);

// Changes the String, so its only holder alone may do this. `text` must not be part of it.
void val_string_append(value_word string, std::string_view text);

// name_intern and name_find of the text. The String remembers the answer.
value_word val_string_intern(value_word string);
value_word val_string_find_name(value_word string);

// text_utf8_count_chars and text_utf8_advance of the text. After the first use of a String both
// take constant time.
std::size_t val_string_char_count(value_word string);
std::size_t val_string_char_offset(value_word string, std::size_t index);

// The bytes of one character; empty at or beyond the end.
std::string_view val_string_char(value_word string, std::size_t index);

}  // namespace morv
