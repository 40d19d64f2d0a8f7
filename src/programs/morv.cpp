/*
 * Starts the host with the debugger link off.
 */
#include "host/main.h"

int main(int argc, char** argv) { return morv::host_main(argc, argv, {.debugger_link = false}); }
