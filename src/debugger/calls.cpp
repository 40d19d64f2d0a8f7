// Calls: each script call has its call record while it runs, so that a stop can show the stack and
// an expression can be evaluated in any of its frames. Calls to traced functions are reported.
#include "debugger/link.h"
#include "debugger/session.h"
#include "engine/debug_hooks.h"
#include "engine/eval/call.h"
#include "engine/value/names.h"
#include "engine/value/text_form.h"

namespace morv {
namespace {

// The debugger may replace a module's trace points while a call is stopped inside, so each call
// keeps its own copy of the name it was traced with, for its return.
struct traced_call {
  const script_call* call;
  std::optional<std::string> name;  // None when the function is not traced.
};
constinit std::vector<traced_call> traced_calls;

std::optional<std::string> trace_of(value_word function) {
  const unsigned module = as_function(function).module;
  if (module >= session.lists.size() || session.lists[module].traces.empty()) return {};
  return dbg_find_trace_point(function);
}

// Appends the value's text form, quietly: a value without one, such as a function, is not worth
// stopping the run for, and gives false.
bool append_trace_text(std::string& out, value_word value) {
  try {
    const evaluating guard;
    val_append_text(out, value, quote_mode::quoted);
    return true;
  } catch (const raised_error&) {
    return false;
  }
}

void send_trace(std::string message, value_word value, const char* end) {
  if (append_trace_text(message, value)) dbg_send_quietly(message + end);
}

// Of the innermost call.
void send_return_trace(const completion& end) {
  const std::optional<std::string>& name = traced_calls.back().name;
  if (!name || !end.has_value()) return;
  const fast_value value = end.value();
  const held word{value.boxed()};
  send_trace("R" + *name + "( ", word, " )");
}

void parameters_bound(const script_call& call) {
  if (traced_calls.empty() || traced_calls.back().call != &call) return;
  const std::optional<std::string>& name = traced_calls.back().name;
  if (!name) return;
  std::string message = "A" + *name + "(";
  const std::uint32_t first = scope.local_frame_base;
  for (std::uint32_t slot = first; slot <= scope.local_top; ++slot) {
    message.append(slot == first ? " " : ", ");
    message.append(name_text(local_stack[slot].name)).append("=");
    if (!append_trace_text(message, local_stack[slot].value)) return;
  }
  dbg_send_quietly(message + " )");
}

// The end of a call, however it ends.
class call_end {
 public:
  call_end(const script_call& call, bool pushed)
      : call_{call}, pushed_{pushed}, step_mode_{session.step_mode} {}
  call_end(const call_end&) = delete;
  ~call_end() {
    traced_calls.pop_back();
    if (pushed_) {
      session.calls.pop_back();
      if (!session.continuing && !session.step_mode) session.step_mode = step_mode_;
      if (session.step_out && call_.function == session.step_out_target) {
        session.step_mode = true;
        session.step_out = false;
        session.step_out_target = no_value;
      }
    } else {
      if (!session.step_into) session.step_mode = step_mode_;
      if (session.step_out) session.step_mode = true;
    }
  }

 private:
  const script_call& call_;
  bool pushed_;
  bool step_mode_;
};

completion around_script_call(const script_call& call) {
  const value_word outer_function = std::exchange(session.current_function, call.function);
  const struct restore {
    value_word function;
    ~restore() { session.current_function = function; }
  } restore_function{outer_function};

  call_record callee;
  if (call.site != nullptr) {
    callee.module = call.site->module();
    callee.line = position_line(call.site->position);
    call_record& caller = session.calls.back();
    caller.module = callee.module;
    caller.line = callee.line;
    caller.column = position_column(call.site->position);
  }
  session.calls.back().local_top = scope.local_top;
  session.calls.back().frame_base = scope.local_frame_base;
  if (call.name != atom_undefined) callee.function = name_text(call.name);
  callee.frame_base = scope.local_top + 1;

  traced_call traced{&call, trace_of(call.function)};
  session.calls.reserve(session.calls.size() + 1);
  traced_calls.reserve(traced_calls.size() + 1);
  session.calls.push_back(std::move(callee));
  traced_calls.push_back(std::move(traced));
  const call_end end_of_call{call, true};
  if (session.step_mode && !session.step_into) session.step_mode = false;
  const completion end = eval_run_call(call);
  send_return_trace(end);
  return end;
}

completion around_stored_method(const script_call& call) {
  traced_calls.push_back({&call, trace_of(call.function)});
  const call_end end_of_call{call, false};
  if (!session.step_into) session.step_mode = false;
  const completion end = eval_run_call(call);
  send_return_trace(end);
  return end;
}

completion around_call(const script_call& call) {
  switch (call.kind) {
    case call_kind::plain:
    case call_kind::constructor: return around_script_call(call);
    case call_kind::stored_method: return around_stored_method(call);
    case call_kind::callback: return eval_run_call(call);
  }
  return eval_run_call(call);
}

}  // namespace

void dbg_install_call_hooks(bool on) {
  debugger.around_call = on ? around_call : nullptr;
  debugger.parameters_bound = on ? parameters_bound : nullptr;
}

}  // namespace morv
