// An expression is read as a flat list of tokens and then reduced one precedence level at a time.
// Each reducer makes one pass that closes the list up behind the nodes it builds, and fails when
// an operator lacks an operand.
#include <algorithm>
#include <bit>

#include "engine/parse/parser.h"
#include "engine/parse/text_shapes.h"

namespace morv {
namespace {

using token_span = std::span<token>;
using reducer = bool (*)(const parser&, token_span&, precedence_level);

operation_index op_of(const token& op) { return static_cast<operation_index>(op.kind); }

bool is_operand_at(token_span tokens, std::size_t index) {
  return index < tokens.size() && tokens[index].is_operand();
}

// Walks from the left. `step(done, rest)` gets the tokens already passed and those from an operator
// of the level on; it changes the last of the former and gives how many of the latter it used.
template <class Step>
bool reduce_from_left(token_span& tokens, precedence_level level, Step step) {
  std::size_t done = 0;
  for (std::size_t at = 0; at < tokens.size();) {
    if (tokens[at].level != level || tokens[at].kind == op_new) {
      tokens[done++] = tokens[at++];
      continue;
    }
    if (done == 0 || !tokens[done - 1].is_operand()) return false;
    token_span passed = tokens.first(done);
    const std::size_t used = step(passed, tokens.subspan(at));
    if (used == 0) return false;
    done = passed.size();
    at += used;
  }
  tokens = tokens.first(done);
  return true;
}

// Walks from the right. `step(op, left, rest)` gets an operator of the level, the operand before it
// or null, and the reduced tokens behind it, which it may change and shorten from the front.
template <class Step>
bool reduce_from_right(token_span& tokens, precedence_level level, Step step) {
  std::size_t done = tokens.size();
  for (std::size_t at = tokens.size(); at-- > 0;) {
    if (tokens[at].level != level || tokens[at].kind == op_colon) {
      tokens[--done] = tokens[at];
      continue;
    }
    token_span rest = tokens.subspan(done);
    token* left = at > 0 && tokens[at - 1].is_operand() ? &tokens[at - 1] : nullptr;
    if (!is_operand_at(rest, 0) || !step(tokens[at], left, rest)) return false;
    done = tokens.size() - rest.size();
  }
  tokens = tokens.subspan(done);
  return true;
}

bool parse_level_member(const parser& p, token_span& tokens, precedence_level level) {
  return reduce_from_left(tokens, level, [&p](token_span& done, token_span rest) -> std::size_t {
    if (!is_operand_at(rest, 1)) return 0;
    if (rest[0].kind == op_member && !val_is<tag_atom>(rest[1].value)) return 0;
    const value_word operands[] = {done.back().value, rest[1].value};
    operation_index op = op_of(rest[0]);
    if (done.size() > 1 && done[done.size() - 2].kind == op_new) {
      op = op_new;
      done = done.first(done.size() - 1);
      done.back().kind = token_operand;
      done.back().level = level_none;
    }
    done.back().value = p.node(op, operands, rest[0].position);
    if ((op == op_call || op == op_new) && !p.placeholders.empty()) [[unlikely]] {
      const value_word call = done.back().value;
      done.back().value = parse_wrap_placeholders(p, call, node_call_arguments(as_node(call)));
    }
    return 2;
  });
}

bool parse_level_postfix(const parser& p, token_span& tokens, precedence_level level) {
  return reduce_from_left(tokens, level, [&p](token_span done, token_span rest) -> std::size_t {
    done.back().value = p.node(op_of(rest[0]), {done.back().value}, rest[0].position);
    return 1;
  });
}

bool parse_level_prefix(const parser& p, token_span& tokens, precedence_level level) {
  return reduce_from_right(tokens, level, [&p](const token& op, token*, token_span rest) {
    rest[0].value = p.node(op_of(op), {rest[0].value}, op.position);
    return true;
  });
}

bool parse_reduce_binary_ltr(const parser& p, token_span& tokens, precedence_level level) {
  return reduce_from_left(tokens, level, [&p](token_span done, token_span rest) -> std::size_t {
    if (!is_operand_at(rest, 1)) return 0;
    token& left = done.back();
    left.value = p.node(op_of(rest[0]), {left.value, rest[1].value}, rest[0].position);
    return 2;
  });
}

bool parse_reduce_binary_rtl(const parser& p, token_span& tokens, precedence_level level) {
  return reduce_from_right(tokens, level, [&p](const token& op, token* left, token_span& rest) {
    if (left == nullptr) return false;
    left->value = p.node(op_of(op), {left->value, rest[0].value}, op.position);
    parse_mark_text_growth(as_node(left->value));
    rest = rest.subspan(1);
    return true;
  });
}

// A run of one operator becomes one node: a - b - c has three operands.
bool parse_reduce_chain(const parser& p, token_span& tokens, precedence_level level) {
  return reduce_from_left(tokens, level, [&p](token_span done, token_span rest) -> std::size_t {
    value_word operands[limit::node_operands];
    operands[0] = done.back().value;
    std::size_t count = 1;
    std::size_t used = 0;
    while (count < std::size(operands) && used < rest.size() && rest[used].kind == rest[0].kind) {
      if (!is_operand_at(rest, used + 1) || is_operand_at(rest, used + 2)) return 0;
      operands[count++] = rest[used + 1].value;
      used += 2;
    }
    done.back().value = p.node(op_of(rest[0]), word_span{operands, count}, rest[0].position);
    return used;
  });
}

bool parse_level_conditional(const parser& p, token_span& tokens, precedence_level level) {
  return reduce_from_right(tokens, level, [&p](const token& op, token* left, token_span& rest) {
    if (left == nullptr || !is_operand_at(rest, 2) || rest[1].kind != op_colon) return false;
    left->value = p.node(op_conditional, {left->value, rest[0].value, rest[2].value}, op.position);
    rest = rest.subspan(3);
    return true;
  });
}

// Indexed by precedence_level.
constexpr reducer reducer_table[level_none] = {
    parse_level_member,       // . [] () new
    parse_level_postfix,      // ++ --
    parse_level_prefix,       // ++ -- ! ~ typeof
    parse_reduce_binary_rtl,  // **
    parse_reduce_chain,       // * / %
    parse_reduce_chain,       // + -
    parse_reduce_binary_ltr,  // << >> >>>
    parse_reduce_binary_ltr,  // >= > <= < instanceof
    parse_reduce_binary_ltr,  // == === != !==
    parse_reduce_chain,       // &
    parse_reduce_chain,       // ^
    parse_reduce_chain,       // |
    parse_reduce_chain,       // &&
    parse_reduce_chain,       // ||
    parse_level_conditional,  // ? :
    parse_reduce_binary_rtl,  // = += -= *= /= %= &= |= ^=
};

}  // namespace

std::optional<std::span<token>> parse_reduce(const parser& p, token_list& list) {
  token_span tokens = list.tokens();
  if (list.last_kind() > op_post_decrement) return {};
  for (std::uint32_t flags = list.level_flags & ~(1U << level_none); flags != 0;
       flags &= flags - 1) {
    const auto level = static_cast<precedence_level>(std::countr_zero(flags));
    if (!reducer_table[level](p, tokens, level)) return {};
  }
  const auto is_left_over = [](const token& t) { return t.level != level_none; };
  if (std::ranges::any_of(tokens, is_left_over)) return {};
  return tokens;
}

}  // namespace morv
