// Compiled module images: the records, load-area storage, names, globals and top-level statements
// of a module, ready to run without parsing. format.h gives the layout.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/parse/parse.h"

namespace morv {

// Checks the whole image, then loads it as the given module and appends its top-level statements.
// Its records and load blocks go past every block in use. A damaged image raises 1190 before any
// of it can run; one that does not fit raises 1435.
void area_image_load(std::string_view image, unsigned module, statement_list& statements);

// The section data of a packed body: its first `raw_length` bytes. The body must unpack to at
// least that many and at most 512 more.
std::string area_image_unpack(std::string_view body, std::uint32_t raw_length);

}  // namespace morv
