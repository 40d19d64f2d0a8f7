/*
 * Evaluates calls and `new`, and runs the bodies of script functions. A call node goes to a
 * method, a built-in constructor or a script function; for the last, the callee and its arguments
 * are evaluated in the caller's frame before run_call opens a new one, binds them and runs the
 * body. The completion that comes back is then turned into a value, a default, or an exception
 * that carries a break or continue outwards. The calls share the global `scope`, which run_call
 * changes under a guard, and `lookup_name`, which names the callee in errors.
 */
#include "engine/eval/call.h"

#include <algorithm>

#include "engine/debug_hooks.h"
#include "engine/eval/globals.h"
#include "engine/eval/handlers.h"
#include "engine/eval/methods.h"
#include "engine/eval/statements.h"
#include "engine/parse/argument_counts.h"
#include "engine/value/pairs.h"

namespace morv {
namespace {

// A default sees the parameters before it, unless the call stands outside every block.
[[gnu::noinline]] void bind_with_default(const operation_node& parameter, value_word argument) {
  // An argument passed explicitly as undefined gets the default too.
  if (argument == atom_undefined) {
    const scope_guard outside;
    // Starting the frame above the topmost local hides every local from the default expression.
    if (!scope.in_block) scope.local_frame_base = scope.local_top + 1;
    argument = val_retain(eval_value(parameter.right()));
  }
  local_push_owned(parameter.left(), argument);
}

[[gnu::always_inline]] inline completion run_call(const script_call& call) {
  const val_function_record& function = as_function(call.function);
  const scope_guard frame;
  // The frame starts above all locals in use, so the caller's are out of reach. Slots follow in
  // order: parameters, vars, then `this`. Two parameters and one var make a call_slot_count of 3
  // and reserve 4.
  scope.local_frame_base = scope.block_base = scope.local_top + 1;
  scope.call_slot_count = function.parameter_count + function.local_count;
  scope.in_call = true;
  local_reserve(scope.call_slot_count + 1);

  // A plain parameter is an atom; one with a default is a node with the name on its left. Binding
  // in order is what lets a default see the parameters before it.
  for (std::size_t index = 0; const value_word parameter : function_parameters(function)) {
    if (val_is<tag_atom>(parameter)) {
      local_push_owned(parameter, call.arguments.take(index++));
    } else {
      bind_with_default(as_node(parameter), call.arguments.take(index++));
    }
  }
  if (debugger.parameters_bound != nullptr) [[unlikely]]
    debugger.parameters_bound(call);
  for (const value_word name : function_locals(function)) {
    // A var with a parameter's name is that parameter, so its own slot gets no name.
    local_push_owned(eval_find_local(name) == nullptr ? name : atom_undefined, atom_undefined);
  }
  // take() empties the caller's guard, so a caller that still needs the object must hold it
  // separately.
  if (call.self != nullptr) local_push_owned(atom("this"), call.self->take());

  try {
    return eval_statement(function.body);
  } catch (pending_completion& crossing) {
    // A break or continue thrown by a call inside this body, and caught by nothing nearer, becomes
    // this call's own completion. ended_with_value then throws it on to the next caller.
    return crossing.resume();
  }
}

[[gnu::always_inline]] inline completion run_or_debug(const script_call& call) {
  return debugger.around_call != nullptr ? debugger.around_call(call) : run_call(call);
}

// Whether the call ended with a value. A break or a continue goes on to the caller's loop.
[[gnu::always_inline]] inline bool ended_with_value(const completion& end) {
  if (end.has_value()) return true;
  if (end.is_normal() || end.is(completion::signal_return_none)) return false;
  throw pending_completion{end};
}

// The call's value, or `otherwise` when it returned none. (No std::optional on this path: building
// one in memory and reading it back whole stalls the processor on every call.)
[[gnu::always_inline]] inline fast_value invoke(const script_call& call, fast_value otherwise) {
  const completion end = run_or_debug(call);
  return ended_with_value(end) ? end.take_value() : otherwise;
}

// Arguments beyond the parameters are not even evaluated.
word_span wanted_arguments(const operation_node& site, value_word function) {
  // `function` must already be known to be a function. With two parameters, `f(1, 2, g())` never
  // runs g.
  const word_span expressions = node_call_arguments(site);
  return expressions.first(
      std::min<std::size_t>(expressions.size(), as_function(function).parameter_count));
}

// The result may be a literal of the function, whose code dies with its last holder.
fast_value outlive(held& function, fast_value result) {
  return result.is_word() ? fast_value::of_word(function.hand_back_part(result.word())) : result;
}

[[noreturn, gnu::noinline]] void refuse_callee(value_word callee) {
  if (lookup_name == atom_undefined) raise_eval_error(error::not_a_function);
  raise_eval_error(error::name_is_not_a_function, name_text(lookup_name), val_tag(callee));
}

[[gnu::noinline]] fast_value call_function(const operation_node& node) {
  // Cleared so that refuse_callee cannot report a name left over from an earlier lookup.
  lookup_name = atom_undefined;
  // Held through the whole call, since the arguments or the body may assign something else to the
  // function's name.
  held function{eval_fast(node.left()).boxed()};
  eval_name_place(node);
  if (!val_is<tag_function>(function)) refuse_callee(function);
  // Copied now, because evaluating the arguments can look up other names.
  const value_word name = lookup_name;
  const word_span expressions = wanted_arguments(node, function);
  argument_list arguments{expressions.size()};
  arguments.evaluate(expressions);
  const fast_value result =
      invoke({call_kind::plain, function, arguments, nullptr, &node, name}, fast_value{});
  return outlive(function, result);
}

fast_value construct_object(const operation_node& node, value_word name) {
  held function{eval_value(name)};
  if (!val_is<tag_function>(function)) raise_eval_error(error::new_of_non_function);
  const word_span expressions = wanted_arguments(node, function);
  argument_list arguments{expressions.size()};
  arguments.evaluate(expressions);

  held object{val_new_hash(3)};
  // A second hold: run_call takes this one for `this`, while `object` keeps the new Hash alive as
  // the default result.
  held self = object;
  held_fast result{invoke({call_kind::constructor, function, arguments, &self, &node, name},
                          fast_value::of_word(object))};
  // Any value the body returns replaces the new object, even a number. Only a Hash gets the class
  // name, including a different Hash that the body returned.
  if (result->is<tag_hash>()) as_hash(result->word()).class_name = name;
  // Both holds end while `result` still holds the value, so it outlives the function and the
  // object.
  object = {};
  function = {};
  return result.hand_back();
}

}  // namespace

// Bypasses around_call, so a hook that calls this is not entered again for the same call.
completion eval_run_call(const script_call& call) { return run_call(call); }

fast_value eval_call_stored_method(value_word function, argument_list& arguments, held self) {
  held kept{function};  // The body may take it out of the Hash.
  held_fast result{invoke({call_kind::stored_method, kept, arguments, &self}, fast_value{})};
  // The result may be one of the arguments or a literal of the function; `result` holds it while
  // both are let go.
  arguments.clear();
  kept = {};
  return result.hand_back();
}

// The arguments are values already, and those beyond the parameters are dropped. An empty optional
// means that the callback returned no value, which invoke could not tell from a returned
// undefined.
std::optional<fast_value> eval_call_callback(value_word function, word_span arguments,
                                             std::optional<value_word> self) {
  argument_list list{arguments.size()};
  for (const value_word argument : arguments.first(
           std::min<std::size_t>(arguments.size(), as_function(function).parameter_count))) {
    list.push(argument);
  }
  held kept{self.value_or(atom_undefined)};
  // Without a `self` the callback gets no `this` at all, rather than one that is undefined.
  const completion end =
      run_or_debug({call_kind::callback, function, list, self ? &kept : nullptr});
  if (!ended_with_value(end)) return {};
  return end.take_value();
}

fast_value eval_op_call(const operation_node& node) {
  const value_word callee = node.left();
  if (val_is_node(callee, op_member)) {
    return eval_method_call(node);
  }
  // A built-in constructor that does not construct without `new` falls through to call_function.
  if (const constructor_row* row = constructor_for(callee);
      row != nullptr && row->plain == without_new::construct) {
    return fast_value::of_word(row->construct(node_call_arguments(node)));
  }
  return call_function(node);
}

fast_value eval_op_new(const operation_node& node) {
  const value_word name = node.left();
  if (!val_is<tag_atom>(name)) raise_eval_error(error::new_of_non_name);
  // A row without a construct function is treated like a script function of that name.
  if (const constructor_row* row = constructor_for(name); row != nullptr && row->construct) {
    return fast_value::of_word(row->construct(node_call_arguments(node)));
  }
  return construct_object(node, name);
}

}  // namespace morv
