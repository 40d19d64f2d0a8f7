// Makes one test of each file of script cases under redis/scripts/ for each client library. Each
// runs against a server of its own, which the cases reach through the prelude's fresh().
#include <gtest/gtest.h>

#include <algorithm>

#include "support/client_libraries.h"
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

// The cases of the file, with every connection made through the library.
void run_with(const client_library& library, const fs::path& file,
              case_order order = case_order::separate) {
  ASSERT_TRUE(is_present(library));
  const site here;
  here.configure(library.configuration);
  const redis_server server;
  run_script_cases(file, here, server.prelude(library.path), order);
}

using RedisScript = testing::TestWithParam<std::tuple<client_library, std::string>>;

TEST_P(RedisScript, Cases) {
  run_with(std::get<0>(GetParam()), script_dir / std::get<1>(GetParam()));
}

std::string test_name(const testing::TestParamInfo<RedisScript::ParamType>& test) {
  return std::get<0>(test.param).name + "_" +
         fs::path{std::get<1>(test.param)}.replace_extension().string();
}

INSTANTIATE_TEST_SUITE_P(, RedisScript,
                         testing::Combine(testing::ValuesIn(client_libraries()),
                                          testing::ValuesIn(script_files())),
                         test_name);

using RedisGuide = testing::TestWithParam<client_library>;

// The guide's blocks run as a reader runs them: each line after the lines above it.
TEST_P(RedisGuide, Examples) {
  run_with(GetParam(), fs::path{MORV_SOURCE_DIR} / "docs/redis.md", case_order::in_order);
}

INSTANTIATE_TEST_SUITE_P(, RedisGuide, testing::ValuesIn(client_libraries()), library_name);

// Replies that only the third protocol gives.
TEST(RedisThirdProtocol, Replies) {
  run_with(resp3_library(), fs::path{MORV_SOURCE_DIR} / "tests/redis/resp3/replies.js");
}

}  // namespace
}  // namespace morv::test
