/*
 * Looks up the C math library's pow on first use and keeps its address; a failed lookup is tried
 * again at the next call.
 */
#include "platform/power.h"

#include "platform/library.h"

namespace morv {

power_function power_routine() {
  static power_function routine = nullptr;
  if (routine == nullptr) [[unlikely]] {
    if (const library_handle math = library_load("libm.so.6")) {
      routine = reinterpret_cast<power_function>(library_function(math, "pow"));
    }
  }
  return routine;
}

}  // namespace morv
