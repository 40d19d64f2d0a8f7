#include "platform/process.h"

#include <fcntl.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace morv {

std::optional<std::string> env_get(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (value == nullptr) return {};
  return std::string{value};
}

void env_put(std::string_view assignment) {
  const std::size_t equals = assignment.find('=');
  if (equals == std::string_view::npos || equals == 0) return;
  const std::string name{assignment.substr(0, equals)};
  const std::string value{assignment.substr(equals + 1)};
  if (value.empty()) {
    unsetenv(name.c_str());
  } else {
    setenv(name.c_str(), value.c_str(), 1);
  }
  if (name == "TZ") tzset();
}

std::string stdin_read(std::size_t length) {
  constexpr std::size_t first_room = 1 << 16;
  std::string body;
  body.resize(std::min(length, first_room));
  std::size_t filled = 0;
  while (filled < length) {
    if (filled == body.size()) body.resize(std::min(length, body.size() * 2));
    const ssize_t count = read(STDIN_FILENO, body.data() + filled, body.size() - filled);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) break;
    filled += static_cast<std::size_t>(count);
  }
  body.resize(filled);
  return body;
}

void stdin_drop(std::size_t limit) {
  char buffer[1 << 16];
  for (std::size_t dropped = 0; dropped < limit;) {
    const ssize_t count = read(STDIN_FILENO, buffer, std::min(sizeof buffer, limit - dropped));
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return;
    dropped += static_cast<std::size_t>(count);
  }
}

void process_ignore_broken_pipes() { signal(SIGPIPE, SIG_IGN); }

void stdout_close() {
  // A web server may end a CGI program as soon as its answer is complete; what is left to do, the
  // journal above all, must still be done. The signals wait until the process ends by itself.
  sigset_t ending{};
  sigemptyset(&ending);
  for (const int signal : {SIGTERM, SIGHUP, SIGINT}) sigaddset(&ending, signal);
  sigprocmask(SIG_BLOCK, &ending, nullptr);
  std::fflush(stdout);
  // The number stays taken, so that no file opened later receives what is still written.
  const int nothing = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (nothing >= 0) {
    dup2(nothing, STDOUT_FILENO);
    close(nothing);
  } else {
    close(STDOUT_FILENO);
  }
}

}  // namespace morv
