// A configuration file: its lines, quoting and comments, and every key with its limits. A fatal
// mistake ends the reading with a config_error, as it ends a run with an 8555 record.
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/config.h"
#include "host/fatal.h"
#include "host/modules.h"
#include "host/state.h"
#include "support.h"

namespace {

// The texts that the environment points to while one input is read.
std::vector<std::unique_ptr<std::string>>& environment_texts() {
  static std::vector<std::unique_ptr<std::string>> texts;
  return texts;
}

}  // namespace

// The C library keeps every text that setenv was given for the life of the process, so the ENV
// lines of millions of inputs would fill the memory. This one puts texts of its own into the
// environment, and they go with the input.
extern "C" int setenv(const char* name, const char* value, int overwrite) {
  if (overwrite == 0 && std::getenv(name) != nullptr) return 0;
  auto text = std::make_unique<std::string>(std::string{name} + "=" + value);
  if (putenv(text->data()) != 0) return -1;
  environment_texts().push_back(std::move(text));
  return 0;
}

namespace {

bool holds_nul(std::string_view text) { return text.find('\0') != std::string_view::npos; }

// What every run may rely on once the file is read, whatever it held.
bool within_limits() {
  using namespace morv;
  bool fits = config.token_key.size() <= limit::token_key_bytes &&
              config.logfile.size() <= limit::logfile_bytes &&
              config.module_dir.size() <= limit::module_dir_bytes &&
              config.module_dir.find('/') == std::string::npos &&
              config.debug_port.size() <= limit::debug_port_bytes &&
              config.commands.size() <= limit::commands && module_table.size() <= limit::modules &&
              !holds_nul(config.token_key) && !holds_nul(config.logfile);
  for (const std::string& command : config.commands) fits = fits && !command.empty();
  for (const std::string& var : config.vars) fits = fits && !holds_nul(var);
  for (const module_entry& module : module_table) fits = fits && !holds_nul(module.name);
  return fits;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace morv;
  const std::string_view text = fuzz::as_text(data, size);
  // A digest lists the directories it names, and TZ makes the C library read zone files: both
  // reach beyond the input, into the machine's files.
  if (text.find(">>>") != std::string_view::npos || text.find("TZ") != std::string_view::npos) {
    return 0;
  }
  host.program.debugger_link = true;  // CLIENT is read too.
  config = host_config{};
  module_table.clear();
  try {
    config_parse(text);
  } catch (const config_error&) {
    // A fatal mistake, found and reported.
  }
  if (!within_limits()) std::abort();
  // ENV lines of one input must not meet those of the next.
  clearenv();
  environment_texts().clear();
  return 0;
}
