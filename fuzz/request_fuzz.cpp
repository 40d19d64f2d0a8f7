// A request body: its records, the modules they name (from a directory of two small modules),
// the variables they bind and the TOP text they carry.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/eval/eval.h"
#include "host/config.h"
#include "host/modules.h"
#include "host/request.h"
#include "support.h"

namespace {

// The module directory, made once for the process.
std::string module_directory() {
  namespace fs = std::filesystem;
  const fs::path directory = fs::temp_directory_path() / ("morv-fuzz-" + std::to_string(getpid()));
  fs::create_directories(directory);
  std::ofstream{directory / "app.js"} << "function main(a) { return a; }\nvar seen = 1;\n";
  std::ofstream{directory / "lib.js"} << "function twice(x) { return x + x; }\n";
  return directory.string();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace morv;
  fuzz::start_engine();
  static const std::string directory = module_directory();
  config.module_dir = directory;
  module_table.clear();
  request = {};
  fuzz::run_bounded([&] {
    cgi_parse_request(fuzz::as_text(data, size));
    host_load_modules();
    if (request.has_top) {
      const held top = host_parse_top(request.top_text, true);
      val_drop_temp(eval_value(top));
    }
  });
  module_statements.clear();
  return 0;
}
