// Files by path. Both '/' and '\' separate the parts of a path.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morv {

// The whole content of a regular file, or none when it cannot be opened or read.
std::optional<std::string> file_read(std::string_view path);

bool file_exists(std::string_view path);

struct directory_entry {
  std::string name;
  bool is_directory;
  std::int64_t size;
  std::int64_t write_time;  // Seconds since 1970 UTC.
};

// The entries of a directory other than "." and "..", in no particular order; none when it cannot
// be read. A link to a directory counts as a file, so that a listing never loops.
std::vector<directory_entry> directory_list(std::string_view path);

enum class append_result { written, busy, failed };

// Appends the pieces as one block while holding the file's exclusive lock, creating the file when
// it is missing. Busy when another process holds the lock; failed when the file cannot be opened.
append_result file_append_locked(std::string_view path,
                                 std::initializer_list<std::string_view> pieces);

}  // namespace morv
