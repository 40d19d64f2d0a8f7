// The String methods that take patterns: rows of the string_method_table.
#pragma once

#include "engine/value/word.h"

namespace morv {

value_word js_string_split(value_word self, word_span arguments);
value_word js_string_replace(value_word self, word_span arguments);
value_word js_string_replace_all(value_word self, word_span arguments);
value_word js_string_search(value_word self, word_span arguments);
value_word js_string_str_match(value_word self, word_span arguments);
value_word js_string_str_match_all(value_word self, word_span arguments);

}  // namespace morv
