// Stops: before a step point the runtime looks for a breakpoint, a true condition or a step in
// progress, and then waits for the debugger's commands. While the debugger evaluates an
// expression, only operations that cannot leave the expression run.
#include <algorithm>

#include "debugger/codes.h"
#include "debugger/link.h"
#include "debugger/session.h"
#include "engine/eval/completion.h"
#include "engine/eval/eval.h"
#include "engine/needs.h"
#include "engine/text/number.h"
#include "engine/value/error_value.h"
#include "engine/value/operation.h"
#include "engine/value/strings.h"
#include "engine/value/text_form.h"
#include "platform/socket.h"

namespace morv {
namespace {

// The three fixed replies, in Shift_JIS as the debugger expects them.
constexpr std::string_view result_too_long =
    "#ERROR: \x95]\x89\xBF\x8C\x8B\x89\xCA\x82\xCC\x95\xB6\x8E\x9A\x97\xF1\x82\xAA\x92\xB7\x82\xB7"
    "\x82\xAC\x82\xDC\x82\xB7\x81"
    "B";
constexpr std::string_view bad_format_start =
    "#\x8E\xAE\x82\xCC\x83t\x83H\x81[\x83}\x83"
    "b\x83g\x95s\x90\xB3(";
constexpr std::string_view no_such_call =
    "#\x8C\xC4\x82\xD1\x8Fo\x82\xB5\x97\x9A\x97\xF0\x82\xCC\x8Ew\x92\xE8\x95s\x90\xB3";

constexpr std::size_t longest_result = 16364;
constexpr std::size_t longest_error_reply = 4075;
constexpr std::size_t longest_command = std::size_t{16} << 20;
constexpr std::size_t longest_stack_record = 2048 - 1;  // a longer record loses its end
constexpr int pause_between_messages = 2;

// What the debugger may evaluate: operators, access, conditions and sequences.
constexpr auto refused_while_evaluating = [] {
  std::array<bool, op_last + 1> refused{};
  for (const int op : {op_typeof, op_instanceof, op_call, op_new, op_var, op_let, op_const,
                       op_open_db, op_send_to_front, op_switch, op_close_db, op_regexp,
                       op_exception, op_error, op_record_map, op_record_hash}) {
    refused[op] = true;
  }
  std::fill(&refused[op_while], &refused[op_return] + 1, true);
  std::fill(&refused[162], &refused[168] + 1, true);
  std::fill(&refused[194], &refused[op_last] + 1, true);
  refused[181] = true;
  return refused;
}();

// The scope of an outer call: the names of the calls inside it mean their outer variables again.
// Their locals stay where they are, below the top of the stack.
class outer_scope {
 public:
  outer_scope(std::uint32_t top, std::uint32_t base) : outer_{scope}, top_{top} {
    for (std::uint32_t slot = scope.local_top; slot > top_; --slot) {
      global_table[local_stack[slot].name].local = local_stack[slot].shadowed;
    }
    scope.local_frame_base = base;
  }
  outer_scope(const outer_scope&) = delete;
  ~outer_scope() {
    for (std::uint32_t slot = top_ + 1; slot <= outer_.local_top; ++slot) {
      global_table[local_stack[slot].name].local = slot;
    }
    scope = outer_;
  }

 private:
  scope_state outer_;
  std::uint32_t top_;
};

// The reply to an error value, a thrown String or anything else.
std::string error_reply(std::string_view label, std::optional<std::string_view> code = {},
                        std::optional<std::string_view> message = {}) {
  std::string reply = "#" + std::string{label} + " ERROR";
  if (code)
    reply.append(": CODE=").append(*code).append(", MESSAGE='").append(*message).append("'");
  if (!code && message) reply.append(": MESSAGE='").append(*message).append("'");
  return reply.substr(0, longest_error_reply);
}

// Runs `body`; whatever leaves it becomes the reply labelled so.
template <class Body>
std::optional<std::string> failure_of(std::string_view label, Body body) {
  try {
    body();
    return {};
  } catch (const raised_error& raised) {
    return error_reply(label, number_text{raised.code}.view(), raised.line);
  } catch (const std::bad_alloc&) {
    const raised_error raised = error_report_out_of_memory();
    return error_reply(label, number_text{raised.code}.view(), raised.line);
  } catch (const thrown_value& thrown) {
    if (val_is<tag_error>(thrown.value)) {
      return error_reply(label, val_error_code(thrown.value), val_error_message(thrown.value));
    }
    if (val_is<tag_string>(thrown.value)) return error_reply(label, {}, val_text(thrown.value));
    return error_reply(label);
  } catch (const pending_completion&) {
    return error_reply(label);
  }
}

bool condition_holds(unsigned module, int line) {
  for (const condition& entry : session.lists[module].conditions) {
    if (entry.line != line || line == 0) continue;
    bool truth = false;
    const evaluating guard;
    if (const auto failed = failure_of(
            "EVAL", [&] { truth = eval_truthy(held{eval_statements(entry.statements)}); })) {
      dbg_send_quietly(*failed);
      return false;
    }
    return truth;
  }
  return false;
}

// S module:function:line:column;...
std::string stack_message() {
  std::string message = "S";
  std::string record;
  for (std::size_t depth = 1; depth < session.calls.size(); ++depth) {
    const call_record& call = session.calls[depth];
    record.assign(host_module_name(call.module)).append(":").append(call.function);
    record.append(":").append(number_text{call.line}.view());
    record.append(":").append(number_text{call.column}.view());
    if (depth > 1) message += ';';
    message.append(record, 0, longest_stack_record);
  }
  return message;
}

bool same_module(std::string_view name, unsigned module) {
  std::string wanted{name};
  std::string known{host_module_name(module)};
  std::ranges::replace(wanted, '\\', '/');
  std::ranges::replace(known, '\\', '/');
  return wanted == known;
}

// E module:function:line:column;expression
std::string evaluate_command(const std::string& payload) {
  const std::size_t end = payload.find(';');
  const std::string_view head =
      std::string_view{payload}.substr(1, end == std::string::npos ? 0 : end - 1);
  const std::size_t first = head.find(':');
  const std::size_t second = first == std::string_view::npos ? first : head.find(':', first + 1);
  const std::size_t third = second == std::string_view::npos ? second : head.find(':', second + 1);
  if (end == std::string::npos || third == std::string_view::npos) {
    return std::string{bad_format_start} + payload + ")";
  }
  const std::string_view module = head.substr(0, first);
  const std::string_view function = head.substr(first + 1, second - first - 1);
  std::size_t depth = session.calls.size() - 1;
  while (depth > 0 && (!same_module(module, session.calls[depth].module) ||
                       session.calls[depth].function != function)) {
    --depth;
  }
  if (depth == 0) return std::string{no_such_call};

  const call_record& call = session.calls[depth];
  const bool innermost = depth + 1 == session.calls.size();
  std::optional<outer_scope> outer;
  if (!innermost) outer.emplace(call.local_top, call.frame_base);
  const evaluating guard;
  std::string expression = payload.substr(end + 1);
  statement_list statements;
  if (auto failed = failure_of("PARSE", [&] {
        const parse_origin origin{.module = call.module,
                                  .line = static_cast<std::uint32_t>(call.line),
                                  .report_functions = true};
        parse_refuse_nul(expression, origin);
        parse_strip_comments(expression.data(), origin);
        parse_statement_list(expression.data(), origin, statements);
      })) {
    return *std::move(failed);
  }
  std::string text;
  if (auto failed =
          failure_of("EVAL", [&] { text = val_to_text(held{eval_statements(statements)}); })) {
    return *std::move(failed);
  }
  if (text.size() > longest_result) return std::string{result_too_long};
  return "=" + text;
}

void set_list(const std::string& payload) {
  const std::size_t colon = payload.find(':');
  const std::optional<unsigned> module = dbg_find_module(std::string_view{payload}.substr(
      1, colon == std::string::npos ? std::string::npos : colon - 1));
  if (!module) return;
  const std::string_view list =
      colon == std::string::npos ? std::string_view{} : std::string_view{payload}.substr(colon + 1);
  module_lists& lists = session.lists[*module];
  if (payload[0] == 'B') lists.breakpoints = dbg_parse_breakpoint_lines(list);
  if (payload[0] == 'b') lists.conditions = dbg_parse_cond_breakpoints(list, *module);
  if (payload[0] == 'T') lists.traces = dbg_parse_trace_points(list);
}

// The stopped state. Gives the step code of the command that ends it.
char dbg_break(unsigned module, source_position position) {
  call_record& innermost = session.calls.back();
  innermost.module = module;
  innermost.line = position_line(position);
  innermost.column = position_column(position);
  try {
    dbg_send_frame(stack_message());
    sleep_milliseconds(pause_between_messages);
    std::string where = "B";
    where.append(host_module_name(module)).append(":").append(number_text{innermost.line}.view());
    dbg_send_frame(where.append(":").append(number_text{innermost.column}.view()));
    for (;;) {
      const std::string command = dbg_recv_frame(dbg_wait::stopped, longest_command);
      if (command.size() == 5 && command.starts_with("STEP")) return command[4];
      if (command.empty()) continue;
      if (command[0] == 'B' || command[0] == 'b' || command[0] == 'T') set_list(command);
      if (command[0] == 'E') dbg_send_frame(evaluate_command(command));
    }
  } catch (const link_failure&) {
    raise_eval_error(error::link_broken);
  }
}

void apply_step(char code) {
  switch (code) {
    case '0': dbg_end(); raise_eval_error(error::debug_ended);
    case '1':
      session.step_mode = session.step_into = session.step_out = false;
      session.continuing = true;
      return;
    case '2':
      session.step_into = true;
      session.step_out = false;
      return;
    case '3': session.step_into = session.step_out = false; return;
    case '4':
      session.step_out_target = session.current_function;
      session.step_mode = session.step_into = false;
      session.step_out = true;
      return;
    default: return;
  }
}

}  // namespace

void dbg_before_node(const operation_node& node) {
  if (session.evaluating) {
    if (refused_while_evaluating[node.op]) raise_eval_error(error::operation_not_allowed);
    return;
  }
  if (!node.is_step_point() || !dbg_link_open()) return;
  const unsigned module = node.module();
  if (!session.step_mode) {
    const int line = position_line(node.position);
    if (std::ranges::find(session.lists[module].breakpoints, line) ==
            session.lists[module].breakpoints.end() &&
        !condition_holds(module, line)) {
      return;
    }
    session.step_mode = true;
    session.continuing = false;
  }
  apply_step(dbg_break(module, node.position));
}

}  // namespace morv
