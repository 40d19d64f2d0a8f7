// The global functions and the built-in constructors. Each gets its arguments as expressions and
// evaluates those it needs.
#pragma once

#include "engine/parse/argument_counts.h"

namespace morv {

// The constructors are declared with their table.
global_function js_parse_int, js_parse_float, js_decode_uri, js_decode_uri_component, js_encode_uri,
    js_encode_uri_component, js_eval;

}  // namespace morv
