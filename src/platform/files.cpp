#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace morv {
namespace {

struct descriptor {
  int number;
  ~descriptor() {
    if (number >= 0) close(number);
  }
};

std::string native_path(std::string_view path) {
  std::string native{path};
  std::replace(native.begin(), native.end(), '\\', '/');
  return native;
}

}  // namespace

std::optional<std::string> file_read(std::string_view path) {
  // O_NONBLOCK keeps a named pipe from hanging the open.
  const descriptor file{open(native_path(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
  struct stat status {};
  if (file.number < 0 || fstat(file.number, &status) != 0 || !S_ISREG(status.st_mode)) return {};

  std::string content(static_cast<std::size_t>(status.st_size), '\0');
  std::size_t filled = 0;
  while (filled < content.size()) {
    const ssize_t count = read(file.number, content.data() + filled, content.size() - filled);
    if (count == 0) break;
    if (count < 0 && errno != EINTR) return {};
    if (count > 0) filled += static_cast<std::size_t>(count);
  }
  content.resize(filled);
  return content;
}

}  // namespace morv
