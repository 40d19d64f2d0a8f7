// Object.keys: the keys of any of the three containers.
#include "builtins/codes.h"
#include "builtins/keys.h"
#include "engine/eval/methods.h"

namespace morv {
namespace {

value_word js_object_keys(word_span arguments) {
  const value_word x = arguments[0];
  switch (val_tag(x)) {
    case tag_array: return js_array_keys_of(x);
    case tag_keyed_array: return js_keyed_array_keys_of(x);
    case tag_hash: return js_hash_keys_of(x);
    default: raise_eval_error(error::keys_of_non_container);
  }
}

constexpr method_row object_rows[] = {
    {"keys", exactly(1), without_receiver<js_object_keys>},
};

}  // namespace

constexpr method_table object_method_table{object_rows, 14, error::no_such_object_method,
                                           error::object_too_few, error::object_too_many};

}  // namespace morv
