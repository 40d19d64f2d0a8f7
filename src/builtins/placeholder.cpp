// Placeholders until this folder is built.
#include "engine/eval/methods.h"

namespace morv {

constexpr method_table math_method_table{{},
                                         1,
                                         error::operation_not_allowed,
                                         error::operation_not_allowed,
                                         error::operation_not_allowed};
constexpr method_table object_method_table{{},
                                           1,
                                           error::operation_not_allowed,
                                           error::operation_not_allowed,
                                           error::operation_not_allowed};
constexpr method_table number_method_table{{},
                                           1,
                                           error::operation_not_allowed,
                                           error::operation_not_allowed,
                                           error::operation_not_allowed};
constexpr method_table string_static_method_table{{},
                                                  1,
                                                  error::operation_not_allowed,
                                                  error::operation_not_allowed,
                                                  error::operation_not_allowed};
constexpr method_table string_method_table{{},
                                           1,
                                           error::operation_not_allowed,
                                           error::operation_not_allowed,
                                           error::operation_not_allowed};
constexpr method_table array_method_table{{},
                                          1,
                                          error::operation_not_allowed,
                                          error::operation_not_allowed,
                                          error::operation_not_allowed};
constexpr method_table keyed_array_method_table{{},
                                                1,
                                                error::operation_not_allowed,
                                                error::operation_not_allowed,
                                                error::operation_not_allowed};
constexpr method_table hash_method_table{{},
                                         1,
                                         error::operation_not_allowed,
                                         error::operation_not_allowed,
                                         error::operation_not_allowed};
value_word js_number_parse_int(word_span) { raise_eval_error(error::operation_not_allowed); }
value_word js_number_parse_float(word_span) { raise_eval_error(error::operation_not_allowed); }

}  // namespace morv
