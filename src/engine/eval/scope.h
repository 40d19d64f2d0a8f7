// Variables. The parameters and locals of running calls, and the let and const variables of open
// blocks, share one stack. Each name knows its newest slot and each slot the one it hides, so a
// lookup is one comparison: a slot of the innermost call is the variable, else the global is.
#pragma once

#include <vector>

#include "engine/value/counting.h"
#include "engine/value/names.h"

namespace morv {

struct var_slot {
  value_word name;
  value_word value;        // A counted reference.
  std::uint32_t shadowed;  // The next older slot of the same name, or 0.
  bool is_const;
};

// Slot 0 is never used. The slots move when the stack grows.
inline constinit std::vector<var_slot> local_stack;

struct scope_state {
  std::uint32_t local_top = 0;         // The last slot in use.
  std::uint32_t local_frame_base = 1;  // The first slot of the innermost call.
  std::uint32_t block_base = 1;        // The first slot of the innermost block.
  std::uint16_t call_slot_count = 0;   // The parameters and declared locals of the innermost call.
  bool in_call = false;
  bool in_block = false;  // let and const need a block or a for statement around them.
};
inline constinit scope_state scope;

// The identifier most recently evaluated, for the message about calling what is no function.
inline constinit value_word lookup_name = atom_undefined;

void local_stack_grow(std::size_t slots);

inline void local_reserve(std::size_t count) {
  const std::size_t needed = scope.local_top + count + 1;
  if (needed > local_stack.size()) [[unlikely]]
    local_stack_grow(needed);
}

// Needs reserved room, and takes over a reference to the value.
inline void local_push_owned(value_word name, value_word value, bool is_const = false) noexcept {
  const std::uint32_t slot = ++scope.local_top;
  local_stack[slot] = {name, value, std::exchange(global_table[name].local, slot), is_const};
}

inline void local_push(value_word name, value_word value, bool is_const = false) {
  held kept{value};
  local_reserve(1);
  local_push_owned(name, kept.take(), is_const);
}

inline void local_pop_to(std::uint32_t top) noexcept {
  while (scope.local_top > top) {
    const var_slot& slot = local_stack[scope.local_top--];
    global_table[slot.name].local = slot.shadowed;
    val_release(slot.value);
  }
}

// When it ends, the locals pushed since are gone and the scope is what it was.
class scope_guard {
 public:
  scope_guard() : outer_{scope} {}
  scope_guard(const scope_guard&) = delete;
  [[gnu::always_inline]] ~scope_guard() {
    local_pop_to(outer_.local_top);
    scope = outer_;
  }

 private:
  scope_state outer_;
};

// The local that the name means here, or null for the global.
inline var_slot* eval_find_local(value_word name) {
  const std::uint32_t slot = global_table[name].local;
  return slot >= scope.local_frame_base ? &local_stack[slot] : nullptr;
}

// Where the variable's value is, until a name or a local is added. An unknown name becomes a
// global.
[[gnu::always_inline]] inline value_word& eval_lookup_variable(value_word name) {
  lookup_name = name;
  const std::uint32_t slot = global_table[name].local;
  return slot >= scope.local_frame_base ? local_stack[slot].value : global_declare(name);
}

// A variable that may be assigned; null for a const and for every other kind of target.
[[gnu::always_inline]] inline value_word* writable_variable(value_word target) {
  if (!val_is_identifier(target)) return nullptr;
  var_slot* local = eval_find_local(target);
  if (local == nullptr) return &global_declare(target);
  return local->is_const ? nullptr : &local->value;
}

// The oldest slot of this name in the innermost call, which is the one `var` means; or 0.
inline std::uint32_t eval_find_var_slot(value_word name) {
  std::uint32_t found = 0;
  for (std::uint32_t slot = global_table[name].local; slot >= scope.local_frame_base;
       slot = local_stack[slot].shadowed) {
    found = slot;
  }
  return found;
}

// Retains the value.
inline void eval_bind_global(value_word name, value_word value) {
  val_replace(global_declare(name), value);
}

// Forgets every global and releases its value, as at the end of a run. No call may be running.
void eval_drop_globals() noexcept;

}  // namespace morv
