/*
 * Builds a throwaway directory with links to the two built programs, a configuration and whatever
 * modules a test writes. Writing takes effect at once, while program and request only describe a
 * run; console carries one out and passes its result to output_of. Commands must run while the
 * site lives, since its destructor deletes the directory.
 */
#include "support/site.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace morv::test {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, without an error.
std::string read_file(const fs::path& path) {
  std::ostringstream content;
  content << std::ifstream{path, std::ios::binary}.rdbuf();
  return content.str();
}

fs::path fresh_directory(const std::string& prefix) {
  std::string pattern = fs::temp_directory_path() / (prefix + "-XXXXXX");
  // mkdtemp replaces the six X's in place, so pattern then holds the name made.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error{"cannot make a directory"};
  return pattern;
}

site::site() {
  path_ = fresh_directory("morv-test");
  for (const char* name : {"morv", "morv-debug"}) {
    fs::create_symlink(fs::path{MORV_BINARY_DIR} / name, path_ / name);
  }
  configure("");
}

site::~site() {
  std::error_code ignored;
  // Removes the links, not the programs they point to; a failure lands in the error code instead
  // of throwing.
  fs::remove_all(path_, ignored);
}

void site::write(const std::string& name, std::string_view content) const {
  fs::create_directories((path_ / name).parent_path());
  std::ofstream{path_ / name, std::ios::binary} << content;
}

void site::configure(std::string_view lines) const {
  write("MORV.config", "MODULE_DIR = " + path_.string() + "\n" + std::string{lines});
}

command site::program(std::vector<std::string> arguments, const std::string& name) const {
  arguments.insert(arguments.begin(), path_ / name);
  return {.program = path_ / name, .arguments = arguments, .directory = path_};
}

command site::request(const std::string& body, const std::string& address) const {
  command what = program({});
  what.environment = {"GATEWAY_INTERFACE=CGI/1.1", "REMOTE_ADDR=" + address,
                      "CONTENT_LENGTH=" + std::to_string(body.size())};
  what.input = body;
  return what;
}

std::string site::console(std::string_view source, const std::string& top) const {
  write("main.js", source);
  return output_of(run(program({"-e", top, "main.js"})));
}

std::string output_of(const finished& run) {
  // A mismatch fails the test but does not stop it, so the output is still returned.
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  return run.out;
}

}  // namespace morv::test
