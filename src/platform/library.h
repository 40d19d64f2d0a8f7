// Shared libraries loaded by path at run time. A loaded library stays loaded until the process
// ends.
#pragma once

namespace morv {

using library_handle = void*;

// Null when the library cannot be loaded.
library_handle library_load(const char* path);

// The address of an exported function, or null when the library has none of that name.
void* library_function(library_handle library, const char* name);

}  // namespace morv
