// Makes one test of each file of script cases under scripts/, and of the language guide.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/script_cases.h"

namespace morv::test {
namespace {

namespace fs = std::filesystem;

const fs::path source_dir = MORV_SOURCE_DIR;

std::vector<std::string> script_files() {
  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator{source_dir / "tests/scripts"}) {
    if (entry.path().extension() != ".js") continue;
    files.push_back(entry.path().lexically_relative(source_dir / "tests/scripts"));
  }
  std::ranges::sort(files);
  return files;
}

std::string test_name(const testing::TestParamInfo<std::string>& file) {
  std::string name = fs::path{file.param}.replace_extension();
  std::ranges::replace(name, '/', '_');
  return name;
}

using Script = testing::TestWithParam<std::string>;

TEST_P(Script, Cases) { run_script_cases(source_dir / "tests/scripts" / GetParam(), site{}); }

INSTANTIATE_TEST_SUITE_P(, Script, testing::ValuesIn(script_files()), test_name);

// The examples of the language guide run as they are shown.
TEST(Guide, Examples) { run_script_cases(source_dir / "docs/language.md", site{}); }

}  // namespace
}  // namespace morv::test
