// Strict equality, for the operators and for switch. Numbers come without records.
#pragma once

#include "engine/eval/fast_value.h"

namespace morv {

bool eval_strict_equal(fast_value left, fast_value right);

}  // namespace morv
