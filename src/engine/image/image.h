// Compiled module images.
#pragma once

#include <string_view>

#include "engine/parse/parse.h"

namespace morv {

// Checks the image, loads it as the given module and appends its top-level statements.
void area_image_load(std::string_view image, unsigned module, statement_list& statements);

}  // namespace morv
