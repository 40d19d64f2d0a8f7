#include "support/process.h"

#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <stdexcept>

namespace morv::test {
namespace {

// The standard streams are files in memory, so no pipe can fill up and block anybody.
int memory_file(const std::string& content = {}) {
  const int file = memfd_create("stream", MFD_CLOEXEC);
  if (file < 0 || pwrite(file, content.data(), content.size(), 0) < 0) {
    throw std::runtime_error{"cannot make a memory file"};
  }
  return file;
}

std::string content_of(int file) {
  std::string content(lseek(file, 0, SEEK_END), '\0');
  if (pread(file, content.data(), content.size(), 0) < 0) throw std::runtime_error{"cannot read"};
  return content;
}

// The programs run on the stack a user gives them: 8 MiB. A sanitizer makes every frame several
// times larger, so there they get as much more, and the same scripts can recurse as deep.
void give_stack() {
#ifdef MORV_SANITIZED
  constexpr rlim_t stack_bytes = rlim_t{64} << 20;
#else
  constexpr rlim_t stack_bytes = rlim_t{8} << 20;
#endif
  rlimit limit{};
  getrlimit(RLIMIT_STACK, &limit);
  limit.rlim_cur =
      limit.rlim_max == RLIM_INFINITY ? stack_bytes : std::min(stack_bytes, limit.rlim_max);
  setrlimit(RLIMIT_STACK, &limit);
}

[[noreturn]] void become(command what, int in, int out, int err) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  give_stack();
  dup2(in, STDIN_FILENO);
  dup2(out, STDOUT_FILENO);
  dup2(err, STDERR_FILENO);
  for (std::string& setting : what.environment) putenv(setting.data());
  std::vector<char*> arguments;
  arguments.reserve(what.arguments.size() + 1);
  for (std::string& argument : what.arguments) arguments.push_back(argument.data());
  arguments.push_back(nullptr);
  if (what.directory.empty() || chdir(what.directory.c_str()) == 0) {
    execvp(what.program.c_str(), arguments.data());
  }
  _exit(127);
}

}  // namespace

process::process(const command& what) : out_{memory_file()}, err_{memory_file()} {
  const int in = memory_file(what.input);
  id_ = fork();
  if (id_ == 0) become(what, in, out_, err_);
  close(in);
  if (id_ < 0) throw std::runtime_error{"cannot fork"};
}

process::~process() {
  if (id_ > 0) {
    kill(id_, SIGKILL);
    waitpid(id_, nullptr, 0);
  }
  close(out_);
  close(err_);
}

finished process::wait() {
  int status = 0;
  rusage usage{};
  wait4(id_, &status, 0, &usage);
  id_ = 0;
  return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), content_of(out_),
          content_of(err_), usage.ru_maxrss};
}

}  // namespace morv::test
