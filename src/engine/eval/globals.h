// The global functions and the built-in constructors. Each gets its arguments as expressions and
// evaluates those it needs.
#pragma once

#include "engine/needs.h"

namespace morv {

// The constructors are declared in needs.h, for the parser's table of them.
global_function js_parse_int, js_parse_float, js_decode_uri, js_decode_uri_component, js_encode_uri,
    js_encode_uri_component, js_eval;

}  // namespace morv
