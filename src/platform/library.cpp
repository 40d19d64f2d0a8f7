/*
 * Loads shared libraries with all symbols resolved at once, keeping their names out of global
 * lookup.
 */
#include "platform/library.h"

#include <dlfcn.h>

namespace morv {

library_handle library_load(const char* path) { return dlopen(path, RTLD_NOW | RTLD_LOCAL); }

void* library_function(library_handle library, const char* name) { return dlsym(library, name); }

}  // namespace morv
