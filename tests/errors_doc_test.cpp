// docs/errors.md lists every error of the code, with the code's own message: the error tables of
// every folder (each src/**/codes.h) and the fatal records of the host.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include "support/site.h"

namespace morv::test {
namespace {

namespace fs = std::filesystem;

const fs::path source_dir = MORV_SOURCE_DIR;

using code_messages = std::map<int, std::set<std::string>>;

void append_utf8(std::string& out, unsigned code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | code >> 6);
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | code >> 12);
    out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// The bytes of a C++ string literal's body: the messages use only \\, \" and \uXXXX.
std::string unescape(const std::string& literal) {
  std::string text;
  for (std::size_t at = 0; at < literal.size(); ++at) {
    if (literal[at] != '\\' || at + 1 == literal.size()) {
      text += literal[at];
    } else if (literal[++at] == 'u') {
      append_utf8(text, static_cast<unsigned>(std::stoul(literal.substr(at + 1, 4), nullptr, 16)));
      at += 4;
    } else {
      text += literal[at];
    }
  }
  return text;
}

// The code and message of every line that matches `row` in the files under src/ whose names match
// `file_name`. A `row` without a code group gives its messages the number `code`. Every line that
// holds `marker` must match, so that no row of an unexpected form goes unread.
void collect(const std::regex& file_name, const std::regex& row, int code, code_messages& into,
             std::string_view marker = {}) {
  for (const auto& entry : fs::recursive_directory_iterator{source_dir / "src"}) {
    if (!std::regex_match(entry.path().filename().string(), file_name)) continue;
    std::istringstream lines{read_file(entry.path())};
    for (std::string line; std::getline(lines, line);) {
      std::smatch found;
      const bool matched = std::regex_search(line, found, row);
      EXPECT_TRUE(matched || marker.empty() || line.find(marker) == std::string::npos)
          << entry.path() << " has a row this test cannot read: " << line;
      if (!matched) continue;
      const int number = code != 0 ? code : std::stoi(found[1]);
      into[number].insert(unescape(found[found.size() - 1]));
    }
  }
}

code_messages code_errors() {
  code_messages errors;
  collect(std::regex{"codes\\.h"}, std::regex{R"re(\{(\d+),\s*"((?:[^"\\]|\\.)*)"\})re"}, 0, errors,
          "inline constexpr");
  // The host's fatal records, where the message is written out whole at the call.
  collect(std::regex{".*\\.cpp"}, std::regex{R"re(raise_fatal\("((?:[^"\\]|\\.)*)"\))re"}, 8555,
          errors);
  return errors;
}

// The rows of the tables in the document: | code | `message` | meaning |
code_messages documented_errors() {
  code_messages errors;
  std::istringstream lines{read_file(source_dir / "docs/errors.md")};
  const std::regex row{R"re(^\| (\d+) \| `([^`]*)` \|)re"};
  for (std::string line; std::getline(lines, line);) {
    std::smatch found;
    if (std::regex_search(line, found, row)) errors[std::stoi(found[1])].insert(found[2]);
  }
  return errors;
}

TEST(ErrorsDocument, ListsEveryCodeWithItsMessage) {
  const code_messages code = code_errors();
  const code_messages documented = documented_errors();
  ASSERT_GT(code.size(), 100U);
  for (const auto& [number, messages] : code) {
    const auto row = documented.find(number);
    for (const std::string& message : messages) {
      EXPECT_TRUE(row != documented.end() && row->second.contains(message))
          << "docs/errors.md lacks error " << number << " \"" << message << "\"";
    }
  }
  for (const auto& [number, messages] : documented) {
    // The journal's record and the fatal records whose message is put together at the call.
    if (number == 9999 || number == 8555) continue;
    const auto row = code.find(number);
    for (const std::string& message : messages) {
      EXPECT_TRUE(row != code.end() && row->second.contains(message))
          << "docs/errors.md shows error " << number << " \"" << message
          << "\", which the code does not have";
    }
  }
}

// Under 1040 the document lists the names that no function may have: the predefined names.
TEST(ErrorsDocument, ListsEveryPredefinedNameUnder1040) {
  const std::string source = read_file(source_dir / "src/engine/value/names.h");
  const std::size_t start = source.find("predefined_atoms =");
  const std::string table = source.substr(start, source.find(");", start) - start);
  std::string row;
  std::istringstream lines{read_file(source_dir / "docs/errors.md")};
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("| 1040 |")) row = line;
  }
  const std::regex name{R"re("([^"]+)")re"};
  int names = 0;
  for (auto found = std::sregex_iterator{table.begin(), table.end(), name};
       found != std::sregex_iterator{}; ++found, ++names) {
    EXPECT_NE(row.find("`" + (*found)[1].str() + "`"), std::string::npos)
        << "the 1040 row of docs/errors.md lacks " << (*found)[1];
  }
  EXPECT_EQ(names, 53);
}

}  // namespace
}  // namespace morv::test
