// Child processes for the tests.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace morv::test {

struct command {
  std::string program;                     // A path, or a name to look for in PATH.
  std::vector<std::string> arguments;      // With argv[0].
  std::vector<std::string> environment{};  // NAME=value, added to ours.
  std::string directory{};
  std::string input{};
};

struct finished {
  int status;  // The exit status, or 128 plus the signal.
  std::string out;
  std::string err;
  long peak_kilobytes;
};

// Starts at once. One that is not waited for is killed, as is one that outlives the test program.
class process {
 public:
  explicit process(const command& what);
  process(const process&) = delete;
  ~process();

  finished wait();

 private:
  pid_t id_;
  int out_;
  int err_;
};

inline finished run(const command& what) { return process{what}.wait(); }

}  // namespace morv::test
