// Counting the records that are still alive, to find leaks. After a run whose globals and code
// have been dropped, every live record is permanent, held by a permanent one, or part of a cycle
// that only its own members hold. Any other live record is held by something that forgot to let
// go of it: the census names those.
#pragma once

#include <vector>

#include "engine/value/word.h"

namespace morv {

// Test builds take the census at the end of every console run.
#ifdef MORV_LEAK_CENSUS
inline constexpr bool leak_census = true;
#else
inline constexpr bool leak_census = false;
#endif

// The live records that are held from outside every record, or whose count is below what holds
// them. Slow: for tests.
std::vector<value_word> val_census_leaks();

}  // namespace morv
