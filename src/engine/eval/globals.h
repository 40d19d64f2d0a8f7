// The global functions and the built-in constructors. Each gets its arguments as expressions and
// evaluates those it needs.
#pragma once

#include "engine/value/word.h"

namespace morv {

using global_function = value_word(word_span expressions);

global_function js_integer, js_float, js_array, js_exception, js_parse_int, js_parse_float,
    js_decode_uri, js_decode_uri_component, js_encode_uri, js_encode_uri_component, js_eval;

// What `new` calls for a class name; null when the class is not built in.
global_function* built_in_constructor(value_word name);

}  // namespace morv
