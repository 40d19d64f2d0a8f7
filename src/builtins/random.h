// The generator behind Math.random.
#pragma once

namespace morv {

// Uniform in [0, 1). The first call seeds the generator from the system's entropy.
double random_unit();

}  // namespace morv
