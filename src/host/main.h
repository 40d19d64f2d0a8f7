// The entry of both programs.
#pragma once

#include "host/state.h"

namespace morv {

int host_main(int argc, char** argv, const host_program& program);

}  // namespace morv
