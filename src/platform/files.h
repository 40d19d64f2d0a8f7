// Files by path. Both '/' and '\' separate the parts of a path.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace morv {

// The whole content of a regular file, or none when it cannot be opened or read.
std::optional<std::string> file_read(std::string_view path);

}  // namespace morv
