// The digest of a module directory: the SHA-256 of a sorted listing of its .js and .jo files.
//
// One line per file: "PATH;YYYY/MM/DD HH:MM:SS;HIGH:LOW\n". PATH is the directory as configured,
// a backslash and the path below it with backslashes; the time is the last write in UTC with the
// hour plus 9 (hours 9-32, the day unchanged); HIGH and LOW are the two 32-bit halves of the size.
// Lines are sorted by PATH, byte by byte.
#pragma once

#include <string>
#include <string_view>

namespace morv {

std::string host_module_listing(std::string_view directory);

// 64 lower-case hexadecimal characters.
std::string text_sha256_hex(std::string_view bytes);

// A config_error when the directory's digest differs from the expected one.
void config_check_module_dir(std::string_view directory, std::string_view expected);

}  // namespace morv
