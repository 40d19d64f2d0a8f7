// The Redis client libraries that the bridge is tested with: the 0.14 generation that the system
// installs, and the real 1.x generation, fetched by scripts/test; the latter also with every
// connection on the third protocol, which the older one cannot read.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace morv::test {

struct client_library {
  std::string name;  // Part of the test names.
  std::string path;
  std::string configuration;  // Lines for MORV.config: the COMMAND that switches the protocol.
};

const std::vector<client_library>& client_libraries();
const client_library& newer_library();  // 1.x on the second protocol.
const client_library& resp3_library();

// A library that is not there fails the test that needs it, loudly.
testing::AssertionResult is_present(const client_library& library);

std::string library_name(const testing::TestParamInfo<client_library>& library);

}  // namespace morv::test
