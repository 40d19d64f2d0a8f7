// The lists that the debugger sets for a module, and their text forms:
//   breakpoint lines      12:40:
//   trace points          12:name; 30:other;    (each ';' and one separator character)
//   conditions            12:x > 3; 30:y == "a";
#include <algorithm>

#include "debugger/session.h"
#include "engine/error/raise.h"
#include "engine/needs.h"
#include "engine/text/utf8.h"
#include "engine/value/records.h"

namespace morv {
namespace {

constexpr std::size_t longest_module_name = 511;
constexpr std::size_t condition_excerpt = 100;

std::string with_slashes(std::string_view name) {
  std::string text{name.substr(0, longest_module_name + 1)};
  std::ranges::replace(text, '\\', '/');
  return text;
}

// A decimal number as far as it goes, the way the debugger writes line numbers.
int line_number(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  const bool negative = !text.empty() && text.front() == '-';
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  int number = 0;
  for (const char digit : text) {
    if (digit < '0' || digit > '9') break;
    number = (number * 10 + (digit - '0')) & 0xFFFF;
  }
  return (negative ? -number : number) & 0xFFFF;
}

// Entries of `line:text;`, each ';' followed by one separator.
template <class Add>
void walk_entries(std::string_view text, Add add) {
  while (!text.empty()) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) return;
    const std::size_t end = text.find(';', colon + 1);
    if (end == std::string_view::npos) return;
    add(line_number(text.substr(0, colon)), text.substr(colon + 1, end - colon - 1));
    if (end + 1 >= text.size()) return;
    text.remove_prefix(end + 2);
  }
}

}  // namespace

std::optional<unsigned> dbg_find_module(std::string_view name) {
  if (name.size() > longest_module_name) return {};
  const std::string wanted = with_slashes(name);
  for (unsigned module = 0; module < session.lists.size(); ++module) {
    const std::string_view known = host_module_name(module);
    if (with_slashes(known) == wanted) return module;
    if (known == "MainScript") return {};
  }
  return {};
}

std::vector<int> dbg_parse_breakpoint_lines(std::string_view text) {
  std::vector<int> lines;
  for (std::size_t colon; (colon = text.find(':')) != std::string_view::npos;) {
    lines.push_back(line_number(text.substr(0, colon)));
    text.remove_prefix(colon + 1);
  }
  return lines;
}

std::vector<trace_point> dbg_parse_trace_points(std::string_view text) {
  std::vector<trace_point> traces;
  walk_entries(text, [&traces](int line, std::string_view name) {
    traces.push_back({line, std::string{name}});
  });
  return traces;
}

// A condition that does not parse is reported and never matches.
std::vector<condition> dbg_parse_cond_breakpoints(std::string_view text, unsigned module) {
  std::vector<condition> conditions;
  walk_entries(text, [&conditions, module](int line, std::string_view expression) {
    condition entry{line, {}};
    std::string source{expression};
    try {
      const evaluating guard;
      const parse_origin origin{.module = module, .report_functions = true};
      parse_refuse_nul(source, origin);
      parse_strip_comments(source.data(), origin);
      parse_statement_list(source.data(), origin, entry.statements);
    } catch (const raised_error&) {
      entry = {0, {}};
      dbg_print("評価する式が不正 '" +
                std::string{text_line_excerpt(expression, condition_excerpt)} + "'");
    }
    conditions.push_back(std::move(entry));
  });
  return conditions;
}

void dbg_set_module_lists(unsigned module, std::string_view text) {
  if (module >= session.lists.size()) return;
  module_lists& lists = session.lists[module];
  const std::size_t traces_end = text.find("###");
  if (traces_end == std::string_view::npos) return;
  lists.traces = dbg_parse_trace_points(text.substr(
      std::min<std::size_t>(1, traces_end), traces_end - std::min<std::size_t>(1, traces_end)));
  const std::size_t lines_end = text.find("$$$", traces_end + 3);
  if (lines_end == std::string_view::npos) return;
  const std::string_view lines = text.substr(traces_end + 3, lines_end - traces_end - 3);
  lists.breakpoints =
      dbg_parse_breakpoint_lines(lines.substr(std::min<std::size_t>(1, lines.size())));
  const std::string_view conditions = text.substr(lines_end + 3);
  lists.conditions = dbg_parse_cond_breakpoints(
      conditions.substr(std::min<std::size_t>(1, conditions.size())), module);
}

std::optional<std::string> dbg_find_trace_point(value_word function) {
  const val_function_record& record = as_function(function);
  if (record.last_line == 0) return {};
  for (const trace_point& point : session.lists[record.module].traces) {
    if (point.line >= record.first_line && point.line <= record.last_line) return point.name;
  }
  return {};
}

}  // namespace morv
