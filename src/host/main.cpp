// A first console runner, enough to drive the engine.
#include "host/main.h"

#include <cstdio>

#include "engine/error/journal.h"
#include "engine/eval/eval.h"
#include "engine/eval/guard.h"
#include "engine/needs.h"
#include "engine/parse/parse.h"
#include "engine/value/text_form.h"
#include "platform/files.h"
#include "redis/connections.h"

namespace morv {
namespace {
std::vector<std::string> names;
void print(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stdout); }
}  // namespace

std::string_view host_module_name(unsigned module) {
  return module < names.size() ? std::string_view{names[module]} : "MainScript";
}

void host_print_console_line(std::string_view prefix, std::string_view text) {
  print(prefix);
  print(text);
  print("\n");
}

int host_main(int argc, char** argv) {
  engine_start();
  journal_wanted = false;
  names.assign(argv + 3, argv + argc);
  statement_list statements;
  statement_list top;
  auto failed = eval_guard([&] {
    for (unsigned module = 0; module < names.size(); ++module) {
      parse_module(file_read(names[module]).value().data(), module, statements);
    }
    run_phase = true;
    val_drop_temp(eval_statements(statements));
    parse_statement_list(argv[2], {.module = static_cast<unsigned>(names.size())}, top);
  });
  if (failed) {
    rds_close_all_connections();
    print(failed->is_error() ? "S14" + std::string{failed->code()} + std::string{failed->message()}
                             : "S1010");
    return 0;
  }
  script_running = true;
  failed = eval_guard([&] { val_drop_temp(eval_statements(top)); });
  rds_close_all_connections();
  if (failed && failed->is_error()) {
    print("ERROR  " + std::string{failed->code()} + "\x81\x46" + std::string{failed->message()});
  } else if (failed) {
    print("ERROR\x81\x46 " + val_to_text(failed->value()));
  }
  return 0;
}

}  // namespace morv
