// Makes one test of each file of script cases under redis/scripts/. Each runs against a server of
// its own, which the cases reach through the prelude's fresh().
#include <gtest/gtest.h>

#include <algorithm>

#include "support/redis_server.h"
#include "support/script_cases.h"

namespace morv::test {
namespace {

namespace fs = std::filesystem;

const fs::path script_dir = fs::path{MORV_SOURCE_DIR} / "tests/redis/scripts";

std::vector<std::string> script_files() {
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator{script_dir}) {
    if (entry.path().extension() == ".js") files.push_back(entry.path().filename());
  }
  std::ranges::sort(files);
  return files;
}

std::string test_name(const testing::TestParamInfo<std::string>& file) {
  return fs::path{file.param}.replace_extension();
}

using RedisScript = testing::TestWithParam<std::string>;

TEST_P(RedisScript, Cases) {
  const redis_server server;
  run_script_cases(script_dir / GetParam(), site{}, server.prelude());
}

INSTANTIATE_TEST_SUITE_P(, RedisScript, testing::ValuesIn(script_files()), test_name);

TEST(RedisGuide, Examples) {
  const redis_server server;
  run_script_cases(fs::path{MORV_SOURCE_DIR} / "docs/redis.md", site{}, server.prelude(),
                   case_order::in_order);
}

}  // namespace
}  // namespace morv::test
