#include "support/script_cases.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/text/ascii.h"
#include "engine/text/source_scan.h"

namespace morv::test {
namespace {

struct script_case {
  int line;
  std::string code;
  std::string expected;
  std::vector<std::string> environment;
  std::string before;  // The lines of the block before the case, for a run in order.
};

struct script {
  std::string module_code;
  std::vector<script_case> cases;
  std::vector<std::string> environment;
  std::string so_far;  // The block up to here as one body: a case that raises is caught.

  void add_line(const std::string& text, int line) {
    if (text.starts_with("// env ")) return environment.push_back(text.substr(7));
    for (const char* mark : {" // gives", " // raises ", " // throws "}) {
      if (const std::size_t at = text.find(mark); at != std::string::npos) {
        const std::string code{text_trim(std::string_view{text}.substr(0, at))};
        cases.push_back({line, code, text.substr(at + 4), environment, so_far});
        so_far += cases.back().expected.starts_with("gives")
                      ? code + "\n"
                      : "try { " + code + " } catch (e) {}\n";
        return;
      }
    }
    module_code += text + "\n";
    so_far += text + "\n";
  }
};

std::vector<script> read_scripts(const std::filesystem::path& file) {
  const bool is_markdown = file.extension() == ".md";
  std::vector<script> scripts(1);
  bool in_script = !is_markdown;
  std::istringstream lines{read_file(file)};
  int number = 0;
  for (std::string line; std::getline(lines, line);) {
    ++number;
    if (is_markdown && line.starts_with("```")) {
      in_script = line == "```js";
      scripts.emplace_back();
    } else if (in_script) {
      scripts.back().add_line(line, number);
    }
  }
  return scripts;
}

// A block closed at the outer level ends a statement, unless the statement goes on after it.
bool ends_statement(const std::string& code, const char* brace, int depth) {
  if (depth != 0 || *brace != '}' || brace[1] != ' ') return false;
  const std::string_view rest{brace + 2, code.c_str() + code.size()};
  for (const std::string_view more : {"catch", "finally", "else", "while"}) {
    if (rest.starts_with(more)) return false;
  }
  return true;
}

std::size_t last_statement_start(const std::string& code) {
  std::size_t start = 0;
  int depth = 0;
  for (const char* at = code.c_str(); at != nullptr && *at != '\0';) {
    if (*at == '\\' && at[1] != '\0')
      ++at;
    else if (*at == '(' || *at == '[' || *at == '{')
      ++depth;
    else if (*at == ')' || *at == ']' || *at == '}')
      --depth, start = ends_statement(code, at, depth) ? at + 2 - code.c_str() : start;
    else if (*at == ';' && at[1] == ' ' && depth == 0)
      start = at + 2 - code.c_str();
    else if (is_quote(*at))
      at = text_find_literal_end(at);
    if (at != nullptr) ++at;
  }
  return start;
}

std::string module_for(const script_case& one, case_order order) {
  std::string body = one.code;
  if (one.expected.starts_with("gives")) body.insert(last_statement_start(body), "return ");
  if (order == case_order::in_order) body.insert(0, one.before);
  return "function case_body() {\n" + body + "\n}\n" +
         "function case_main() { console.log('=' + String(case_body())); }\n";
}

std::string with_visible_breaks(std::string_view text) {
  std::string visible;
  for (const char c : text) {
    visible += c == '\n' ? "\\n" : c == '\r' ? "\\r" : c == '\t' ? "\\t" : std::string{c};
  }
  return visible;
}

// "gives TEXT", "raises CODE" or "throws TEXT" for what a console run printed.
std::string describe_outcome(const std::string& output) {
  constexpr std::string_view result_mark = "(L) \"=";
  constexpr std::string_view thrown_mark = "ERROR\x81\x46 ";
  if (const std::size_t at = output.rfind(result_mark); at != std::string::npos) {
    const std::size_t start = at + result_mark.size();
    const std::string text = with_visible_breaks(output.substr(start, output.size() - start - 2));
    return text.empty() ? "gives" : "gives " + text;
  }
  if (const std::size_t at = output.find(thrown_mark); at != std::string::npos) {
    return "throws " + output.substr(at + thrown_mark.size());
  }
  if (const std::size_t at = output.find("ERROR  "); at != std::string::npos) {
    return "raises " + output.substr(at + 7, output.find('\x81', at) - at - 7);
  }
  return output.starts_with("S14") ? "raises " + output.substr(3, 4) : output;
}

}  // namespace

void run_script_cases(const std::filesystem::path& file, const site& where,
                      const std::string& prelude, case_order order) {
  std::size_t count = 0;
  for (const script& each : read_scripts(file)) {
    where.write("shared.js", prelude + (order == case_order::in_order ? "" : each.module_code));
    for (const script_case& one : each.cases) {
      ++count;
      where.write("case.js", module_for(one, order));
      command what = where.program({"-e", "case_main()", "shared.js", "case.js"});
      what.environment = one.environment;
      const finished result = run(what);
      const std::string outcome = describe_outcome(result.out);
      if (outcome == one.expected && result.status == 0 && result.err.empty()) continue;
      ADD_FAILURE_AT(file.c_str(), one.line)
          << one.code << "\n  expected: " << one.expected << "\n  but it:   " << outcome
          << "\n  status " << result.status << ", output: " << result.out << result.err;
    }
  }
  EXPECT_GT(count, 0U) << file << " holds no case";
}

}  // namespace morv::test
