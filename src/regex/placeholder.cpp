// Placeholders until this folder is built.
#include "engine/eval/methods.h"

namespace morv {

// Stands in for regexp support by refusing it: the functions raise operation_not_allowed whatever
// their arguments, and both tables carry that same error.
constexpr method_table regexp_method_table{{},
                                           1,
                                           error::operation_not_allowed,
                                           error::operation_not_allowed,
                                           error::operation_not_allowed};
constexpr method_table regexp_property_table{{},
                                             1,
                                             error::operation_not_allowed,
                                             error::operation_not_allowed,
                                             error::operation_not_allowed};
// With no return statement, this relies on raise_eval_error not coming back.
const char* regex_compile_literal(const char*, value_word&) {
  raise_eval_error(error::operation_not_allowed);
}
value_word js_regexp_new(word_span) { raise_eval_error(error::operation_not_allowed); }
// It has the signature of the function in src/regex/pattern_text.cpp, so one program can link only
// one of them.
void regex_append_literal_text(std::string&, value_word) {
  raise_eval_error(error::operation_not_allowed);
}

}  // namespace morv
