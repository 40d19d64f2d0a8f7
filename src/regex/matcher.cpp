// The backtracking matcher. It goes node by node: a quantified node takes its longest run first,
// and when the rest of the pattern does not follow right there, it looks for the places where the
// rest does occur and checks that the node's repetitions fill the gap exactly.
//
// Every search takes the last start it may report. A search that is only asked whether a match
// starts at one place looks there and nowhere else, so anchored work stays anchored; a bounded
// search gives what the unbounded one would give whenever that starts within the bound.
#include "engine/error/stack_check.h"
#include "regex/class_index.h"
#include "regex/codes.h"
#include "regex/pattern.h"

namespace morv {
namespace {

// A NUL is a unit like any other, so the ends are known by position. The text before a
// lookbehind's place is a subject of its own, which ends there while the whole subject goes on
// to `whole_length`.
struct subject {
  const char16_t* units;
  int length;
  std::uint8_t flags;
  int whole_length;
};

// One compiled alternative: its nodes and its pool, and the slot that keeps the runs of its wide
// classes.
struct node_array {
  regex_node* nodes;
  int count;
  const char16_t* pool;
  const val_regexp_slot* slot;
};

node_array nodes_of(const val_regexp_slot& slot) {
  return {slot.node_list().data(), slot.node_count, regex_pool(slot), &slot};
}

int match_pattern(const subject& in, value_word pattern, int start, int last, int& out);
int search(const subject& in, const node_array& branch, int index, int from, int last, int& out);
int match_here(const subject& in, const node_array& branch, int index, int position, int low);

constexpr bool is_word_unit(char16_t u) {
  return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') ||
         u == u'_';
}
constexpr bool is_digit_unit(char16_t u) { return u >= u'0' && u <= u'9'; }
constexpr bool is_space_unit(char16_t u) { return u == u' ' || u == u'\t' || u == 10 || u == 13; }
constexpr bool is_break(char16_t u) { return u == 10 || u == 13; }

[[gnu::always_inline]] inline bool class_bits_match(std::uint8_t bits, char16_t u) {
  return ((bits & class_word) != 0 && is_word_unit(u)) ||
         ((bits & class_not_word) != 0 && !is_word_unit(u)) ||
         ((bits & class_digit) != 0 && is_digit_unit(u)) ||
         ((bits & class_not_digit) != 0 && !is_digit_unit(u)) ||
         ((bits & class_space) != 0 && is_space_unit(u)) ||
         ((bits & class_not_space) != 0 && !is_space_unit(u));
}

bool in_class(const regex_node& node, const char16_t* pool, char16_t u) {
  for (const char16_t member : regex_class_members(node, pool)) {
    if (member == u) return true;
  }
  return class_bits_match(node.class_or_group, u);
}

// The kinds that match one unit at a time.
constexpr bool is_unit_kind(std::uint8_t kind) {
  return kind == node_unit || (kind >= node_class && kind <= node_any_but_break) ||
         kind == node_any;
}

bool unit_passes(const regex_node& node, const char16_t* pool, char16_t u, std::uint8_t flags) {
  switch (node.kind) {
    case node_unit: return u == pool[node.pool_offset];
    case node_class: return in_class(node, pool, u);
    case node_not_class: return !in_class(node, pool, u);
    case node_word: return is_word_unit(u);
    case node_not_word: return !is_word_unit(u);
    case node_digit: return is_digit_unit(u);
    case node_not_digit: return !is_digit_unit(u);
    case node_space: return is_space_unit(u);
    case node_not_space: return !is_space_unit(u);
    case node_any_but_break: return (flags & flag_dot_all) != 0 || !is_break(u);
    case node_any: return true;
    default: return false;
  }
}

// The unit test of a node, walking a class's members.
struct node_test {
  const regex_node& node;
  const char16_t* pool;
  std::uint8_t flags;
  bool operator()(char16_t u) const { return unit_passes(node, pool, u, flags); }
};

// The unit test of a wide class, searched in its runs.
struct runs_test {
  const std::vector<unit_run>& runs;
  const regex_node& node;
  bool operator()(char16_t u) const {
    return (regex_runs_hold(runs, u) || class_bits_match(node.class_or_group, u)) !=
           (node.kind == node_not_class);
  }
};

// Out of line, as the loops below ask it of every class with many members.
[[gnu::noinline]] const std::vector<unit_run>* wide_class_runs(const node_array& branch,
                                                               const regex_node& node) {
  const bool is_class = node.kind == node_class || node.kind == node_not_class;
  return is_class ? regex_class_runs(*branch.slot, node) : nullptr;
}

// A loop over units with the runs' test, out of line, so that the loops of other nodes stay as
// small as they were.
template <class Loop, class... Arguments>
[[gnu::noinline]] auto loop_in_runs(Loop loop, const std::vector<unit_run>& runs,
                                    const regex_node& node, Arguments... arguments) {
  return loop(runs_test{runs, node}, arguments...);
}

// Runs a loop over units (a lambda that takes the unit test first) with the node's test. A wide
// class is tested in its runs, looked up once for the whole loop, so that a unit costs about the
// same whatever the class's width; every other node walks its members.
template <class Loop, class... Arguments>
auto each_unit(Loop loop, const node_array& branch, const regex_node& node, std::uint8_t flags,
               Arguments... arguments) {
  if (node.text_length >= wide_class_members) [[unlikely]] {
    if (const std::vector<unit_run>* runs = wide_class_runs(branch, node)) {
      return loop_in_runs(loop, *runs, node, arguments...);
    }
  }
  return loop(node_test{node, branch.pool, flags}, arguments...);
}

// Loops over the units of a subject, each given the unit test first. The end of the longest run
// from `at`, up to `bound`:
constexpr auto run_ahead = [](auto passes, const char16_t* units, int at, int bound) {
  while (at < bound && passes(units[at])) ++at;
  return at;
};
// The lowest start, above `floor`, of a run of at most `most` units that ends at `from`:
constexpr auto run_back = [](auto passes, const char16_t* units, int from, int floor, int most) {
  int at = from;
  for (int taken = 0; at > floor && taken < most && passes(units[at - 1]); ++taken) --at;
  return at;
};
// Whether every unit of [first, after) passes:
constexpr auto all_pass = [](auto passes, const char16_t* units, int first, int after) {
  for (int at = first; at < after; ++at) {
    if (!passes(units[at])) return false;
  }
  return true;
};
// The end of `count` passing units from `first`, or -1:
constexpr auto in_a_row = [](auto passes, const char16_t* units, int first, int count) {
  for (int at = first; at < first + count; ++at) {
    if (!passes(units[at])) return -1;
  }
  return first + count;
};
// The end of the first `count` passing units in a row at or after `first`, its start in `start`;
// -1 when none starts by `bound`:
constexpr auto first_row = [](auto passes, const char16_t* units, int size, int first, int bound,
                              int count, int* start) {
  int run = 0;
  for (int at = first; at < size; ++at) {
    if (!passes(units[at])) {
      run = 0;
      if (at + 1 > bound) return -1;
      continue;
    }
    if (++run == count) {
      *start = at + 1 - count;
      return at + 1;
    }
  }
  return -1;
};

// Kinds that pass every unit: nothing needs to be looked at.
bool passes_all(const regex_node& node, std::uint8_t flags) {
  return node.kind == node_any || (node.kind == node_any_but_break && (flags & flag_dot_all) != 0);
}

// The unit before a place, which at the start is none. A match may start at the end of a subject,
// so the empty text before the place where a lookbehind is tested is a subject whose start is its
// end; these tests take position 0 as the start instead of reading the 0 unit ahead of the data.
char16_t unit_before(const subject& in, int position) {
  return position > 0 ? in.units[position - 1] : char16_t{0};
}

// At the end, the unit read is the 0 after the subject, or the first unit after the text before a
// lookbehind's place, which the lookbehind sees as JavaScript's does.
bool is_boundary(const subject& in, int position) {
  return is_word_unit(unit_before(in, position)) != is_word_unit(in.units[position]);
}

bool at_line_start(const subject& in, int position) {
  return position == 0 || ((in.flags & flag_multiline) != 0 && in.units[position - 1] == 10);
}
// The text before a lookbehind's place ends where the whole subject need not.
bool at_line_end(const subject& in, int position) {
  return position == in.whole_length ||
         ((in.flags & flag_multiline) != 0 && position < in.whole_length &&
          is_break(in.units[position]));
}

std::u16string_view captured(const subject& in, const regex_node& group) {
  const int start = capture_start(group);
  const int end = capture_end(group);
  if (start < 0 || end <= start || end > in.length) return {};  // also a damaged image's capture
  return {in.units + start, static_cast<std::size_t>(end - start)};
}

bool text_at(const subject& in, int position, std::u16string_view text) {
  return static_cast<std::size_t>(in.length - position) >= text.size() &&
         std::u16string_view{in.units + position, text.size()} == text;
}

value_word body_of(const regex_node& node) { return node.sub_pattern; }

// The end of a match of the pattern that starts exactly at `position`, or -1.
int match_at(const subject& in, value_word pattern, int position) {
  int start = 0;
  return match_pattern(in, pattern, position, position, start);
}

// How many more repetitions a node may take when `done` are made.
int further_allowed(const regex_node& node, int done) {
  if ((node.quantifier & 0x0F) == quantifier_repeat) return INT32_MAX;
  return node.max_count - done;
}

int run_forward(const subject& in, const node_array& branch, int index, int position, int done) {
  const regex_node& node = branch.nodes[index];
  const int allowed = further_allowed(node, done);
  if (allowed < 1) return position;
  if (passes_all(node, in.flags)) {
    return static_cast<int>(std::min<std::int64_t>(in.length, std::int64_t{position} + allowed));
  }
  if (is_unit_kind(node.kind)) {
    const int bound =
        static_cast<int>(std::min<std::int64_t>(in.length, std::int64_t{position} + allowed));
    return each_unit(run_ahead, branch, node, in.flags, in.units, position, bound);
  }
  if (node.kind == node_backreference) {
    const std::u16string_view text = captured(in, branch.nodes[node.pool_offset]);
    for (int taken = 0; !text.empty() && taken < allowed && text_at(in, position, text); ++taken) {
      position += static_cast<int>(text.size());
    }
    return position;
  }
  if (node.kind == node_plain_group) {
    for (int taken = 0; taken < allowed; ++taken) {
      const int end = match_at(in, body_of(node), position);
      if (end <= position) break;
      position = end;
    }
  }
  return position;
}

// The lowest start at or above `low` from which repetitions of the node reach `end` exactly. It
// takes no more repetitions than the node allows.
int run_backward(const subject& in, const node_array& branch, int index, int end, int low) {
  const regex_node& node = branch.nodes[index];
  const int allowed = further_allowed(node, 0);
  if (passes_all(node, in.flags)) {
    return static_cast<int>(std::max<std::int64_t>(low, std::int64_t{end} - allowed));
  }
  if (is_unit_kind(node.kind)) {
    return each_unit(run_back, branch, node, in.flags, in.units, end, low, allowed);
  }
  if (node.kind == node_backreference) {
    const std::u16string_view text = captured(in, branch.nodes[node.pool_offset]);
    const int size = static_cast<int>(text.size());
    int position = end;
    for (int taken = 0; size > 0 && taken < allowed && position - size >= low &&
                        text_at(in, position - size, text);
         ++taken) {
      position -= size;
    }
    return position;
  }
  if (node.kind == node_plain_group) {
    for (int from = low; from < end;) {
      int start = 0;
      const int first = match_pattern(in, body_of(node), from, end - 1, start);
      if (first < 0) break;
      // A repetition that takes nothing is no repetition; a later start may still take some.
      int chain = first;
      for (int taken = 1; chain > start && chain < end && taken < allowed; ++taken) {
        const int next = match_at(in, body_of(node), chain);
        if (next <= chain) break;
        chain = next;
      }
      if (chain == end && chain > start) return start;
      from = start + 1;
    }
  }
  return end;
}

// Whether repetitions of the node cover [start, end) exactly.
bool span_matches(const subject& in, const node_array& branch, int index, int start, int end) {
  const regex_node& node = branch.nodes[index];
  if (passes_all(node, in.flags)) return true;
  if (is_unit_kind(node.kind)) {
    return each_unit(all_pass, branch, node, in.flags, in.units, start, end);
  }
  if (node.kind == node_backreference) {
    const std::u16string_view text = captured(in, branch.nodes[node.pool_offset]);
    if (text.empty()) return start == end;
    int position = start;
    while (position < end && text_at(in, position, text)) position += static_cast<int>(text.size());
    return position == end;
  }
  if (node.kind == node_plain_group) {
    int position = start;
    while (position < end) {
      const int next = match_at(in, body_of(node), position);
      if (next <= position || next > end) return false;
      position = next;
    }
    return true;
  }
  return false;
}

// The width of every match of a pattern whose nodes each take a fixed number of units, with no
// group, backreference, assertion or optional repetition; -1 for any other pattern. Of
// alternatives the widest counts.
int fixed_width(value_word pattern) {
  const val_regexp_slot& slot = as_regexp(pattern);
  if (slot.is_alternation()) {
    int widest = 0;
    for (const value_word alternative : slot.alternatives()) {
      const int width = fixed_width(alternative);
      if (width < 0) return -1;
      widest = std::max(widest, width);
    }
    return widest;
  }
  int width = 0;
  for (const regex_node& node : slot.node_list()) {
    if (node.lookaround != 0) return -1;
    switch (node.kind) {
      case node_text: width += node.text_length; continue;
      case node_line_start:
      case node_line_end:
      case node_boundary:
      case node_not_boundary:
        if (node.quantifier != quantifier_none) return -1;
        continue;
      case node_backreference:
      case node_group:
      case node_plain_group: return -1;
      default: break;
    }
    if (node.quantifier == quantifier_none) {
      width += 1;
    } else if (node.quantifier == quantifier_exact) {
      width += node.min_count;
    } else {
      return -1;
    }
  }
  return width;
}

bool check_lookaround(const subject& in, const regex_node& node, int low, int begin, int end) {
  switch (node.lookaround) {
    case lookahead: return match_at(in, node.sub_pattern, end) >= 0;
    case negative_lookahead: return match_at(in, node.sub_pattern, end) < 0;
    case lookbehind:
    case negative_lookbehind: {
      const subject before{in.units, begin, in.flags, in.whole_length};
      // A match of a fixed width that ends at `begin` starts exactly that far before it, so the
      // search need not walk the whole text before the node.
      const int width = fixed_width(node.sub_pattern);
      bool found = false;
      for (int from = width < 0 ? low : std::max(low, begin - width); !found;) {
        int start = 0;
        const int match_end = match_pattern(before, node.sub_pattern, from, begin, start);
        if (match_end < 0) break;
        found = match_end == begin;
        from = start + 1;
      }
      return found == (node.lookaround == lookbehind);
    }
    default: return true;
  }
}

// The end of exactly `times` repetitions of the node from `position`, or -1.
int match_node_n(const subject& in, const node_array& branch, int index, int position, int times) {
  regex_node& node = branch.nodes[index];
  switch (node.kind) {
    case node_text: {
      const std::u16string_view text{branch.pool + node.pool_offset, node.text_length};
      return text_at(in, position, text) ? position + node.text_length : -1;
    }
    case node_line_start: return at_line_start(in, position) ? position : -1;
    case node_line_end: return at_line_end(in, position) ? position : -1;
    case node_boundary: return is_boundary(in, position) ? position : -1;
    case node_not_boundary: return is_boundary(in, position) ? -1 : position;
    case node_backreference: {
      const std::u16string_view text = captured(in, branch.nodes[node.pool_offset]);
      if (text.empty()) return -1;
      for (int taken = 0; taken < times; ++taken) {
        if (!text_at(in, position, text)) return -1;
        position += static_cast<int>(text.size());
      }
      return position;
    }
    case node_group: {
      const int end = match_at(in, body_of(node), position);
      set_capture(node, end < 0 ? 0 : position, end < 0 ? 0 : end);
      return end;
    }
    case node_plain_group:
      for (int taken = 0; taken < times && position >= 0; ++taken) {
        position = match_at(in, body_of(node), position);
      }
      return position;
    default: break;
  }
  if (!is_unit_kind(node.kind)) raise_eval_error(error::bad_pattern_node);
  if (times > in.length - position) return -1;
  return each_unit(in_a_row, branch, node, in.flags, in.units, position, times);
}

int find_text(const subject& in, const node_array& branch, const regex_node& node, int from,
              int last, int& out) {
  const std::u16string_view text{branch.pool + node.pool_offset, node.text_length};
  // Only starts up to `last` count, so nothing beyond last + the text's length is read.
  const std::int64_t scan_end =
      std::min<std::int64_t>(in.length, std::int64_t{last} + static_cast<int>(text.size()));
  if (scan_end < from) return -1;
  const std::u16string_view rest{in.units + from, static_cast<std::size_t>(scan_end - from)};
  const std::size_t at = rest.find(text);
  if (at == std::u16string_view::npos) return -1;
  out = from + static_cast<int>(at);
  return out + node.text_length;
}

int find_line_start(const subject& in, int from, int last, int& out) {
  if (at_line_start(in, from)) {
    out = from;
    return from;
  }
  if ((in.flags & flag_multiline) == 0) return -1;
  for (int position = from; position < in.length && position < last; ++position) {
    if (in.units[position] == 10) {
      out = position + 1;
      return position + 1;
    }
  }
  return -1;
}

int find_line_end(const subject& in, int from, int last, int& out) {
  const bool multiline = (in.flags & flag_multiline) != 0;
  int position = from;
  if (multiline) {
    while (position < in.length && position <= last && !is_break(in.units[position])) ++position;
  }
  if (position >= in.length || !multiline) {
    position = in.length;
    if (position != in.whole_length) return -1;
  }
  if (position > last) return -1;
  out = position;
  return position;
}

// The first match of the body followed by `times` - 1 more, each where the one before ended.
int find_chain(const subject& in, const regex_node& node, int from, int last, int times, int& out) {
  for (int position = from; position <= last;) {
    int start = 0;
    int end = match_pattern(in, body_of(node), position, last, start);
    if (end < 0) return -1;
    int taken = 1;
    for (; taken < times; ++taken) {
      const int next = match_at(in, body_of(node), end);
      if (next < 0) break;
      end = next;
    }
    if (taken == times) {
      out = start;
      return end;
    }
    position = end + 1;
  }
  return -1;
}

// The first `times` units in a row that pass the node's test.
int find_units(const subject& in, const node_array& branch, const regex_node& node, int from,
               int last, int times, int& out) {
  return each_unit(first_row, branch, node, in.flags, in.units, in.length, from, last, times, &out);
}

// The first place at or after `from`, and not after `last`, where the node occurs `times` times in
// a row: its end, with its start in `out`; or -1.
int find_node(const subject& in, const node_array& branch, int index, int from, int last, int times,
              int& out) {
  regex_node& node = branch.nodes[index];
  switch (node.kind) {
    case node_text: return find_text(in, branch, node, from, last, out);
    case node_any:
      if (times > in.length - from) return -1;
      out = from;
      return from + times;
    case node_line_start: return find_line_start(in, from, last, out);
    case node_line_end: return find_line_end(in, from, last, out);
    case node_boundary:
    case node_not_boundary:
      for (int position = from; position <= in.length && position <= last; ++position) {
        if (is_boundary(in, position) == (node.kind == node_boundary)) {
          out = position;
          return position;
        }
      }
      return -1;
    case node_backreference:
      if (captured(in, branch.nodes[node.pool_offset]).empty()) return -1;
      for (int position = from; position <= last && position < in.length; ++position) {
        const int end = match_node_n(in, branch, index, position, times);
        if (end >= 0) {
          out = position;
          return end;
        }
      }
      return -1;
    case node_group: {
      int start = 0;
      const int end = match_pattern(in, body_of(node), from, last, start);
      set_capture(node, end < 0 ? 0 : start, end < 0 ? 0 : end);
      if (end >= 0) out = start;
      return end;
    }
    case node_plain_group: return find_chain(in, node, from, last, times, out);
    case node_class:
    case node_not_class: return find_units(in, branch, node, from, last, times, out);
    default:
      // Only classes can be wide, so the others need not ask.
      if (!is_unit_kind(node.kind)) return -1;
      return first_row(node_test{node, branch.pool, in.flags}, in.units, in.length, from, last,
                       times, &out);
  }
}

bool is_lazy(const regex_node& node) { return (node.quantifier & lazy_quantifier) != 0; }

// After a node whose repetitions start at `first` and may reach up to `longest`, the rest of the
// pattern (the nodes after `index`) must follow. Greedy: the rest right at `longest`, else the last
// split point whose gap the repetitions fill; lazy: the first such split point.
int follow_rest(const subject& in, const node_array& branch, int index, int first, int longest) {
  int start = 0;
  if (!is_lazy(branch.nodes[index])) {
    const int end = search(in, branch, index + 1, longest, longest, start);
    if (end >= 0) return end;
  }
  int best = -1;
  int best_from = 0;
  bool last_search_won = false;
  for (int split = first; split <= longest;) {
    const int end = search(in, branch, index + 1, split, longest, start);
    last_search_won = false;
    if (end < 0) break;
    if (span_matches(in, branch, index, first, start)) {
      if (is_lazy(branch.nodes[index])) return end;
      best = end;
      best_from = split;
      last_search_won = true;
    }
    split = start + 1;
  }
  // Later searches wrote their own captures into the groups of the rest: the winner's come back.
  if (best >= 0 && !last_search_won) search(in, branch, index + 1, best_from, longest, start);
  return best;
}

int match_here(const subject& in, const node_array& branch, int index, int position, int low) {
  check_stack();
  for (;; ++index) {
    const regex_node& node = branch.nodes[index];
    const bool last = index == branch.count - 1;
    const bool greedy = !is_lazy(node);
    if (node.quantifier != 0 && node.min_count == 0) {
      if (last) return greedy ? run_forward(in, branch, index, position, 0) : position;
      return follow_rest(in, branch, index, position, run_forward(in, branch, index, position, 0));
    }
    const int times = node.quantifier != 0 ? node.min_count : 1;
    const int required_end = match_node_n(in, branch, index, position, times);
    if (required_end < 0) return -1;
    if (node.lookaround != 0 && !check_lookaround(in, node, low, position, required_end)) return -1;
    if (last) return greedy ? run_forward(in, branch, index, required_end, times) : required_end;
    const int code = node.quantifier & 0x0F;
    if (code == quantifier_range || code == quantifier_repeat) {
      return follow_rest(in, branch, index, required_end,
                         run_forward(in, branch, index, required_end, times));
    }
    position = required_end;
  }
}

// The furthest place that the rest of the pattern may start at, when a leading node that may
// repeat zero times has to let the whole match start no later than `last`.
int rest_bound(const subject& in, const node_array& branch, int index, int last) {
  const regex_node& node = branch.nodes[index];
  if (is_unit_kind(node.kind) || node.kind == node_backreference) {
    return run_forward(in, branch, index, last, 0);
  }
  return node.kind == node_plain_group ? in.length : last;
}

int search(const subject& in, const node_array& branch, int index, int from, int last, int& out) {
  check_stack();
  if (from > last) return -1;
  const regex_node& node = branch.nodes[index];
  const bool is_last = index == branch.count - 1;
  const bool greedy = !is_lazy(node);
  if (node.quantifier != 0 && node.min_count == 0) {
    if (is_last) {
      out = from;
      return greedy ? run_forward(in, branch, index, from, 0) : from;
    }
    int rest_start = 0;
    const int end =
        search(in, branch, index + 1, from, rest_bound(in, branch, index, last), rest_start);
    if (end < 0) return -1;
    out = run_backward(in, branch, index, rest_start, from);
    return out <= last ? end : -1;
  }
  const int times = node.quantifier != 0 ? node.min_count : 1;
  const int low = from;
  // The end of the subject is tried too: a node that takes nothing is found there.
  for (int at = from; at <= last && at <= in.length;) {
    int found_start = 0;
    const int found_end = find_node(in, branch, index, at, last, times, found_start);
    if (found_end < 0) return -1;
    if (node.lookaround == 0 || check_lookaround(in, node, low, found_start, found_end)) {
      int end = -1;
      const int code = node.quantifier & 0x0F;
      if (is_last) {
        end = greedy ? run_forward(in, branch, index, found_end, times) : found_end;
      } else if (code == quantifier_range || code == quantifier_repeat) {
        end = follow_rest(in, branch, index, found_end,
                          run_forward(in, branch, index, found_end, times));
      } else {
        end = match_here(in, branch, index + 1, found_end, low);
      }
      if (end >= 0) {
        out = found_start;
        return end;
      }
    }
    at = found_start + 1;
  }
  return -1;
}

// Alternatives: the earliest start wins, the earlier alternative on a tie. The places are tried in
// growing windows, so that an alternative that occurs late, or never, costs no more than the
// distance to the nearest match.
int match_alternatives(const subject& in, const val_regexp_slot& slot, int start, int last,
                       int& out) {
  const word_span alternatives = slot.alternatives();
  for (std::int64_t window = 64;; window *= 2) {
    const int high = static_cast<int>(std::min<std::int64_t>(last, start + window - 1));
    int best_end = -1;
    int best_start = 0;
    for (const value_word alternative : alternatives) {
      const int bound = best_end >= 0 ? best_start - 1 : high;
      if (bound < start) break;
      int found = 0;
      const int end = match_pattern(in, alternative, start, bound, found);
      if (end >= 0) {
        best_end = end;
        best_start = found;
      }
    }
    if (best_end >= 0) {
      out = best_start;
      return best_end;
    }
    if (high >= last) return -1;
  }
}

int match_pattern(const subject& in, value_word pattern, int start, int last, int& out) {
  check_stack();
  const val_regexp_slot& slot = as_regexp(pattern);
  if (slot.node_count == 0 || start > in.length) return -1;
  last = std::min(last, in.length);
  if (start > last) return -1;
  if (slot.is_alternation()) return match_alternatives(in, slot, start, last, out);
  return search(in, nodes_of(slot), 0, start, last, out);
}

// Flag y: a match of an alternative right at `start`.
int match_sticky(const subject& in, value_word pattern, int start, int& out) {
  const val_regexp_slot& slot = as_regexp(pattern);
  const word_span alternatives =
      slot.is_alternation() ? slot.alternatives() : word_span{&pattern, 1};
  for (const value_word alternative : alternatives) {
    const val_regexp_slot& one = as_regexp(alternative);
    if (one.node_count == 0) continue;
    const int end = match_here(in, nodes_of(one), 0, start, start);
    if (end >= 0) {
      out = start;
      return end;
    }
  }
  return -1;
}

}  // namespace

int regex_match(const char16_t* subject_units, int length, int start, value_word pattern, int& out,
                std::uint8_t flags) {
  if (start < 0) start = 0;
  // A match never starts at the end of the subject; inside one, the end is a place like any
  // other, where an item that takes nothing is found.
  if (start >= length) return -1;
  if ((flags & flag_sticky) == 0) {
    return match_pattern(subject{subject_units, length, flags, length}, pattern, start, length,
                         out);
  }
  // Flag y holds the whole match to `start`, not the searches inside it (for a group after a lazy
  // item, say): they go on without it.
  const subject in{subject_units, length, static_cast<std::uint8_t>(flags & ~flag_sticky), length};
  return match_sticky(in, pattern, start, out);
}

}  // namespace morv
