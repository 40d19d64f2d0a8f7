// The template part of support.h.
#pragma once

#include "engine/eval/guard.h"
#include "engine/eval/scope.h"

namespace morv::fuzz {

void count_nodes_from_zero();

template <class Body>
void run_bounded(Body body) {
  count_nodes_from_zero();
  (void)eval_guard(body);
  eval_drop_globals();
}

}  // namespace morv::fuzz
