// Raising a number to a power, by the C math library's own routine.
//
// It is the one routine morv takes from that library. Most requests raise nothing to a power, and
// mapping the library into every process costs about a tenth of an empty request, so it is opened
// on the first power instead of at start.
#pragma once

namespace morv {

using power_function = double (*)(double base, double exponent);

// Null when the math library cannot be opened.
power_function power_routine();

}  // namespace morv
