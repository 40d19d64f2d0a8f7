/*
 * Calls dbg_install first, then starts the host with the debugger link on.
 */
#include "debugger/debugger.h"
#include "host/main.h"

int main(int argc, char** argv) {
  morv::dbg_install();
  return morv::host_main(argc, argv, {.debugger_link = true});
}
