// Placeholders until the pattern methods are built.
#include "builtins/string_patterns.h"

#include "engine/error/raise.h"

namespace morv {

value_word js_string_split(value_word, word_span) {
  raise_eval_error(error::operation_not_allowed);
}
value_word js_string_replace(value_word, word_span) {
  raise_eval_error(error::operation_not_allowed);
}
value_word js_string_replace_all(value_word, word_span) {
  raise_eval_error(error::operation_not_allowed);
}
value_word js_string_search(value_word, word_span) {
  raise_eval_error(error::operation_not_allowed);
}
value_word js_string_str_match(value_word, word_span) {
  raise_eval_error(error::operation_not_allowed);
}
value_word js_string_str_match_all(value_word, word_span) {
  raise_eval_error(error::operation_not_allowed);
}

}  // namespace morv
