// A scratch installation: a directory with the two programs, their configuration and modules.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "support/process.h"

namespace morv::test {

std::string read_file(const std::filesystem::path& path);

// A new empty directory in the system's temporary one, its name starting with the prefix.
std::filesystem::path fresh_directory(const std::string& prefix);

class site {
 public:
  site();
  site(const site&) = delete;
  ~site();

  const std::filesystem::path& path() const { return path_; }
  void write(const std::string& name, std::string_view content) const;
  std::string read(const std::string& name) const { return read_file(path_ / name); }

  // Rewrites MORV.config: MODULE_DIR is this directory, and these lines follow.
  void configure(std::string_view lines) const;

  // Runs in this directory and reads its configuration.
  command program(std::vector<std::string> arguments, const std::string& name = "morv") const;

  // A CGI request with this body from this client, as a web server starts the program for it.
  command request(const std::string& body, const std::string& address = "127.0.0.1") const;

  // What `morv -e TOP main.js` prints for this source. A crash or a sanitizer report fails the
  // test.
  std::string console(std::string_view source, const std::string& top = "main()") const;

 private:
  std::filesystem::path path_;
};

// The output of a run that must end well: status 0 and nothing on standard error.
std::string output_of(const finished& run);

}  // namespace morv::test
