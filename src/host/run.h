// The parts of a run that the CGI request and the console share.
#pragma once

#include <string>

#include "engine/eval/guard.h"

namespace morv {

// The base frame guards the request and the module code first, then the TOP call.
enum class run_stage { preparing, calling };

// From the loading of the modules to the parsed TOP statement: binds the VAR entries and the
// constants and runs every module's top-level code.
held host_prepare_run(const std::string& top_text, bool restricted);

// What the base frame does with a failure in a CGI run: the S record and the journal line.
void host_report_failure(const failure& failed, run_stage stage);

// The end of a CGI run: token record, standard output closed, journal, connections, debugger.
int host_shutdown();

void host_run_console(const std::string& top_text);

}  // namespace morv
