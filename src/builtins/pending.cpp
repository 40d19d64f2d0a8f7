// Placeholders for the objects still to be built.
#include "engine/eval/methods.h"

namespace morv {

constexpr method_table date_static_method_table{{},
                                                1,
                                                error::operation_not_allowed,
                                                error::operation_not_allowed,
                                                error::operation_not_allowed};
constexpr method_table date_method_table{{},
                                         1,
                                         error::operation_not_allowed,
                                         error::operation_not_allowed,
                                         error::operation_not_allowed};
value_word js_date_construct(word_span) { raise_eval_error(error::operation_not_allowed); }
void text_format_date(std::string&, value_word) { raise_eval_error(error::operation_not_allowed); }

}  // namespace morv
