// What no real client library shows, through stand-in libraries of the test support: replies that
// no server gives, a library that cannot send commands ahead of their replies, and one that lacks
// a function.
#include <gtest/gtest.h>

#include "support/client_libraries.h"
#include "support/redis_server.h"
#include "support/script_cases.h"

namespace morv::test {
namespace {

const std::filesystem::path stand_in_dir =
    std::filesystem::path{MORV_SOURCE_DIR} / "tests/redis/stand_in";

std::string prelude(const std::string& library = MORV_STAND_IN_PATH) {
  return "var standin = '" + library + "';\nvar partial = '" + MORV_PARTIAL_STAND_IN_PATH + "';\n";
}

TEST(StandIn, Replies) { run_script_cases(stand_in_dir / "replies.js", site{}, prelude()); }

// A library that cannot send commands ahead of their replies gives the same results.
TEST(StandIn, RepliesOneByOne) {
  run_script_cases(stand_in_dir / "replies.js", site{}, prelude(MORV_ONE_BY_ONE_STAND_IN_PATH));
}

// A library without redisCommand, beside the real 1.x one.
TEST(StandIn, Binding) {
  ASSERT_TRUE(is_present(newer_library()));
  const redis_server server;
  run_script_cases(stand_in_dir / "binding.js", site{},
                   server.prelude(newer_library().path) + prelude());
}

}  // namespace
}  // namespace morv::test
