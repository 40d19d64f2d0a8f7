#include "platform/stack.h"

#include <sys/auxv.h>
#include <sys/resource.h>

#include <algorithm>

namespace morv {

std::uintptr_t stack_bottom() {
  // Without a cap, runaway recursion under "ulimit -s unlimited" would eat the machine.
  constexpr rlim_t largest_size = rlim_t{64} << 20;
  rlimit limit{.rlim_cur = rlim_t{1} << 20, .rlim_max = 0};
  getrlimit(RLIMIT_STACK, &limit);
  const std::uintptr_t size = std::min(limit.rlim_cur, largest_size);

  // The arguments and the environment count against the limit. The program's name is above them.
  const std::uintptr_t here = stack_position();
  const std::uintptr_t name = getauxval(AT_EXECFN);
  const std::uintptr_t top = name > here && name - here < size ? name : here;
  return top - size;
}

}  // namespace morv
