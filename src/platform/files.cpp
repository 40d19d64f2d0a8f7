/*
 * Reads, lists and appends to files through POSIX calls, with every path first passed through
 * native_path. Reading and appending hold their file in a descriptor, so each return closes it. An
 * append takes the lock without waiting, and closing the descriptor lets it go again.
 */
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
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

// write may take fewer bytes than offered, so the loop drops what was taken and offers the rest.
// Empty input succeeds without a write.
bool write_all(int file, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t count = write(file, bytes.data(), bytes.size());
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
  return true;
}

}  // namespace

std::optional<std::string> file_read(std::string_view path) {
  // O_NONBLOCK keeps a named pipe from hanging the open.
  const descriptor file{open(native_path(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
  struct stat status {};
  // fstat asks the open file rather than the path, so the size belongs to the very file that is
  // read.
  if (file.number < 0 || fstat(file.number, &status) != 0 || !S_ISREG(status.st_mode)) return {};

  std::string content(static_cast<std::size_t>(status.st_size), '\0');
  std::size_t filled = 0;
  while (filled < content.size()) {
    const ssize_t count = read(file.number, content.data() + filled, content.size() - filled);
    // A file that shrank after fstat ends early; the resize below then cuts off the unfilled
    // zeros.
    if (count == 0) break;
    if (count < 0 && errno != EINTR) return {};
    if (count > 0) filled += static_cast<std::size_t>(count);
  }
  content.resize(filled);
  return content;
}

bool file_exists(std::string_view path) {
  struct stat status {};
  return stat(native_path(path).c_str(), &status) == 0;
}

std::vector<directory_entry> directory_list(std::string_view path) {
  std::vector<directory_entry> entries;
  const std::string directory = native_path(path);
  DIR* stream = opendir(directory.empty() ? "." : directory.c_str());
  if (stream == nullptr) return entries;
  while (const dirent* found = readdir(stream)) {
    const std::string_view name = found->d_name;
    if (name == "." || name == "..") continue;
    struct stat status {};
    // An entry removed since readdir gave its name is left out.
    if (fstatat(dirfd(stream), found->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) continue;
    // Noted before the next call overwrites status with that of the link's target, from which size
    // and time then come.
    const bool is_link = S_ISLNK(status.st_mode);
    // A link whose target is missing is left out.
    if (is_link && fstatat(dirfd(stream), found->d_name, &status, 0) != 0) continue;
    entries.push_back({std::string{name}, S_ISDIR(status.st_mode) && !is_link,
                       static_cast<std::int64_t>(status.st_size),
                       static_cast<std::int64_t>(status.st_mtime)});
  }
  closedir(stream);
  return entries;
}

append_result file_append_locked(std::string_view path,
                                 std::initializer_list<std::string_view> pieces) {
  const descriptor file{
      open(native_path(path).c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY, 0644)};
  if (file.number < 0) return append_result::failed;
  if (flock(file.number, LOCK_EX | LOCK_NB) != 0) {
    return errno == EWOULDBLOCK ? append_result::busy : append_result::failed;
  }
  // Joined first, so that the pieces go out in one write unless the system takes only a part.
  std::string block;
  for (const std::string_view piece : pieces) block.append(piece);
  write_all(file.number, block);
  return append_result::written;
}

}  // namespace morv
