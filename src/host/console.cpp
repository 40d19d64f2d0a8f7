// The console runner: `morv -e TOP file...` runs the files and the TOP call without a request.
#include <cstdio>

#include "engine/error/journal.h"
#include "engine/eval/eval.h"
#include "engine/needs.h"
#include "engine/value/census.h"
#include "engine/value/strings.h"
#include "host/config.h"
#include "host/fatal.h"
#include "host/modules.h"
#include "host/response.h"
#include "host/run.h"
#include "host/state.h"
#include "redis/connections.h"

namespace morv {
namespace {

// The full-width colon in Shift_JIS, as the console formats have always written it.
constexpr std::string_view colon = "\x81\x46";

// Neither form ends in a newline. Any other thrown value is neither printed nor journaled.
void report_console_failure(const failure& failed) {
  if (failed.is_error()) {
    const std::string code{failed.code()};
    const std::string message{failed.message()};
    front_print_always("ERROR  " + code + std::string{colon} + message);
    journal_try_append({"\n", message, "\n"});
  } else if (failed.is_thrown() && val_is<tag_string>(failed.value())) {
    const std::string_view text = val_text(failed.value());
    front_print_always("ERROR" + std::string{colon} + " " + std::string{text});
    journal_try_append({"\nERROR", colon, " ", text, "\n"});
  }
}

// With the code and the globals gone, nothing of the run may stay alive. A parse error leaves what
// it had built behind, for the process to end.
void report_leaks(bool parse_failed) {
  if (!leak_census || parse_failed) return;
  eval_drop_globals();
  for (const value_word leak : val_census_leaks()) {
    std::fprintf(stderr, "leak: a record of tag %d with %u references\n", val_tag(leak),
                 val_reference_count(leak));
  }
}

}  // namespace

void host_print_console_line(std::string_view prefix, std::string_view text) {
  if (!host.console_mode) return;
  std::string line{prefix};
  line.append(text).append("\n");
  front_print_always(line);
}

void host_run_console(const std::string& top_text) {
  host.fetch_from_debugger = false;
  held top;
  if (const auto failed = eval_guard([&] { top = host_prepare_run(top_text, false); })) {
    host_report_failure(*failed, run_stage::preparing);
    host_shutdown();
    return;
  }
  script_running = true;
  bool parse_failed = false;
  if (const auto failed = eval_guard([&] { val_drop_temp(eval_value(top)); })) {
    report_console_failure(*failed);
    parse_failed = failed->is_parse_error();
  }
  top = held{};
  std::fflush(stdout);
  if (!config.logfile.empty()) journal_flush();
  rds_close_all_connections();
  module_statements.clear();
  report_leaks(parse_failed);
}

}  // namespace morv
