#include "host/run.h"

#include "engine/debug_hooks.h"
#include "engine/error/journal.h"
#include "engine/eval/eval.h"
#include "engine/value/strings.h"
#include "host/config.h"
#include "host/fatal.h"
#include "host/modules.h"
#include "host/response.h"
#include "host/state.h"
#include "host/token.h"
#include "platform/process.h"
#include "redis/connections.h"

namespace morv {

held host_prepare_run(const std::string& top_text, bool restricted) {
  host_load_modules();
  run_phase = true;
  const auto main_script = static_cast<unsigned>(module_table.size());
  for (const std::string& entry : config.vars) {
    std::string text = entry;
    const parsed_member member = parse_object_member(text.data(), {.module = main_script});
    eval_bind_global(member.key, member.value);
  }
  for (const value_word constant : {atom_undefined, atom_true, atom_false, atom_null}) {
    eval_bind_global(constant, constant);
  }
  val_drop_temp(eval_statements(module_statements));
  current_position = 0;
  return host_parse_top(top_text, restricted);
}

void host_report_failure(const failure& failed, run_stage stage) {
  if (failed.is_error()) {
    const std::string_view code = failed.code();
    const std::string_view message = failed.message();
    front_print_always(front_error_record(code, message));
    if (stage == run_stage::preparing) {
      journal_try_append({"\n", message, "\n"});
    } else {
      journal_try_append({"\nERROR: CODE=", code, ", MESSAGE='", message, "'\n"});
    }
  } else if (failed.is_thrown() && val_is<tag_string>(failed.value())) {
    front_print_always(front_thrown_record(failed.value()));
    journal_try_append({"\nERROR: MESSAGE='", val_text(failed.value()), "'\n"});
  } else {
    front_print_always("S1010");
    journal_try_append({"\nERROR: CODE=, MESSAGE=\n"});
  }
}

int host_shutdown() {
  front_print_always(front_token_record(host.request_refused));
  stdout_close();
  host.stdout_closed = true;
  if (!config.logfile.empty()) journal_flush();
  rds_close_all_connections();
  if (host.debugger_open && debugger.close != nullptr) debugger.close(true);
  module_statements.clear();
  return 0;
}

}  // namespace morv
