// What the fuzz targets share: one engine for the whole process, and runs that always end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace morv::fuzz {

// Starts the engine once, in the run phase, with scripts able to catch errors.
void start_engine();

// Runs the body as a script would run: errors and thrown values end it, and so does running more
// than a bounded number of nodes. Afterwards every global is dropped.
template <class Body>
void run_bounded(Body body);

std::string_view as_text(const std::uint8_t* data, std::size_t size);

}  // namespace morv::fuzz

#include "support_run.h"
