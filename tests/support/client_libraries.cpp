/*
 * Keeps one table of client libraries, built on first use, whose paths come from build
 * definitions; the lookups return references into it, which stay valid for the whole run.
 */
#include "support/client_libraries.h"

#include <filesystem>

namespace morv::test {

const std::vector<client_library>& client_libraries() {
  static const std::vector<client_library> all{
      {"hiredis_0_14", MORV_HIREDIS_PATH, ""},
      {"hiredis_1", MORV_HIREDIS_1_PATH, ""},
      {"hiredis_1_resp3", MORV_HIREDIS_1_PATH, "COMMAND = HELLO 3\n"},
  };
  return all;
}

// The position follows the order of the table, so an entry put in front would change what this
// returns.
const client_library& newer_library() { return client_libraries()[1]; }

const client_library& resp3_library() { return client_libraries()[2]; }

testing::AssertionResult is_present(const client_library& library) {
  if (!library.path.empty() && std::filesystem::exists(library.path)) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure()
         << "the client library of " << library.name << " is missing ('" << library.path
         << "'): scripts/test fetches the 1.x library, or set MORV_HIREDIS_1";
}

std::string library_name(const testing::TestParamInfo<client_library>& library) {
  return library.param.name;
}

}  // namespace morv::test
