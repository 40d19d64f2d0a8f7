// The debugger link of morv-debug. Nothing else reaches it but through the engine's hook table.
#pragma once

namespace morv {

// Fills the hook table with the link's entries.
void dbg_install();

}  // namespace morv
