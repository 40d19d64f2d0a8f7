/*
 * Sets a parser at the start of a text and its origin's line, and matches whole words ahead of the
 * cursor.
 */
#include "engine/parse/parser.h"

namespace morv {

parser::parser(char* text, const parse_origin& source)
    : at{text},
      line_start{text},
      origin{static_cast<std::uint8_t>(source.module | (source.step_points ? 0 : no_step_bit))},
      location{{source.module, source.line}},
      text_start{text},
      placeholders{source.placeholders} {
  tokens.reserve(32);
  words.reserve(32);
}

// Looks ahead with a pointer of its own, so a mismatch counts no lines. `elsewhere` does not match
// `else`.
bool parser::take_word(std::string_view word) {
  const char* next = at;
  while (is_blank(*next)) ++next;
  if (!starts_with(next, word) || is_word_character(next[word.size()])) return false;
  // Goes over the same blanks again, this time counting their newlines.
  skip_blanks();
  at += word.size();
  return true;
}

}  // namespace morv
