#include "host/response.h"

#include <cstdio>
#include <vector>

#include "engine/error/stack_check.h"
#include "engine/needs.h"
#include "engine/text/number.h"
#include "engine/value/arrays.h"
#include "engine/value/error_value.h"
#include "engine/value/names.h"
#include "engine/value/pairs.h"
#include "engine/value/strings.h"
#include "host/codes.h"
#include "host/state.h"
#include "host/wire.h"

namespace morv {
namespace {

constexpr std::string_view alert_name = "XYZBCA_ALERT_ABCZYX";
constexpr std::uint32_t last_temporary = 999999;

struct counters {
  std::uint64_t arrays = 0;
  std::uint64_t hashes = 0;
  std::uint64_t sends = 0;
  std::uint32_t temporary = 500000;
};
constinit counters sent{};

// The containers whose records are being written, so that one inside itself is refused.
constinit std::vector<value_word> open_containers;

void append_number(std::string& out, char letter, std::string_view text) {
  out += static_cast<char>(letter + text.size());
  out += text;
}

void write_out(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

// Writes to standard output at once, except in a console run.
void front_print(std::string_view text) {
  if (!host.console_mode) write_out(text);
}

// The name comes as its token: a temporary's name travels plain, although '^' is no plain byte.
void send_container(std::string_view name_token, value_word container);

// One value inside an s, A or H record. A nested container is sent first.
void append_element(std::string& out, value_word value) {
  switch (val_tag(value)) {
    case tag_atom:
      if (value == atom_undefined) return out.append("10"), void();
      return wire_append_token(out, name_text(value));
    case tag_integer: return append_number(out, 'N', number_text{val_integer(value)}.view());
    case tag_float: return append_number(out, 'a', wire_real_text(val_float(value)));
    case tag_string: return wire_append_token(out, val_text(value));
    case tag_date: {
      std::string text;
      text_format_date(text, value);
      return wire_append_token(out, text);
    }
    case tag_array:
    case tag_hash: {
      if (sent.temporary == last_temporary)
        raise_eval_error(error::unsendable_element, val_tag(value));
      char temporary[12];
      std::snprintf(temporary, sizeof temporary, "^%c%06u", val_is<tag_array>(value) ? 'A' : 'H',
                    ++sent.temporary);
      const std::string name_token = "18" + std::string{temporary};
      send_container(name_token, value);
      return out.append(name_token), void();
    }
    default: raise_eval_error(error::unsendable_element, val_tag(value));
  }
}

class open_container {
 public:
  explicit open_container(value_word container) {
    for (const value_word open : open_containers) {
      if (open == container) raise_eval_error(error::unsendable_element, val_tag(container));
    }
    open_containers.push_back(container);
  }
  open_container(const open_container&) = delete;
  ~open_container() { open_containers.pop_back(); }
};

void send_container(std::string_view name_token, value_word container) {
  check_stack();
  const open_container guard{container};
  std::string record;
  if (val_is<tag_array>(container)) {
    const std::span<value_word> elements = val_elements(container);
    record += 'A';
    wire_append_count(record, elements.size());
    record.append(name_token);
    for (std::size_t at = 0; at < val_elements(container).size(); ++at) {
      append_element(record, val_elements(container)[at]);
    }
    ++sent.arrays;
  } else {
    record += 'H';
    wire_append_count(record, val_pair_count(container));
    record.append(name_token);
    for (std::size_t at = 0; at < val_pairs(container).size(); ++at) {
      const val_pair pair = val_pairs(container)[at];
      wire_append_token(record, name_text(pair.key));
      append_element(record, pair.value);
    }
    ++sent.hashes;
  }
  front_print(record);
}

// The records of sendToFront: s, or A and H with their nested records.
void front_send(std::string_view name, value_word value) {
  switch (val_tag(value)) {
    case tag_array:
    case tag_hash: return send_container(wire_token(name), value);
    case tag_keyed_array: raise_eval_error(error::send_keyed_array);
    case tag_atom:
    case tag_integer:
    case tag_float:
    case tag_string:
    case tag_date: break;
    default: raise_eval_error(error::unsendable_value);
  }
  std::string record{"s"};
  wire_append_token(record, name);
  append_element(record, value);
  front_print(record);
  ++sent.sends;
}

void front_send_alert(value_word value) {
  std::string text;
  if (val_is<tag_string>(value)) {
    text = val_text(value);
  } else if (val_is<tag_error>(value)) {
    text = "Exception: CODE=";
    text.append(val_error_code(value)).append(", MESSAGE='");
    text.append(val_error_message(value)).append("'");
    text.resize(std::min<std::size_t>(text.size(), 4095));
  } else if (value != atom_undefined) {
    raise_eval_error(error::bad_alert);
  }
  std::string record{"s"};
  wire_append_token(record, alert_name);
  wire_append_token(record, text);
  front_print(record);
  ++sent.sends;
}

}  // namespace

void front_print_always(std::string_view text) { write_out(text); }

std::string front_completion_record() {
  std::string record{"C"};
  wire_append_count(record, sent.arrays);
  wire_append_count(record, sent.hashes);
  wire_append_count(record, sent.sends);
  wire_append_count(record, 0);
  return record;
}

std::string front_error_record(std::string_view code, std::string_view message) {
  std::string record{"S"};
  wire_append_token(record, code);
  wire_append_token(record, message);
  return record;
}

std::string front_thrown_record(value_word thrown) {
  if (val_is<tag_error>(thrown)) {
    return front_error_record(val_error_code(thrown), val_error_message(thrown));
  }
  if (val_is<tag_string>(thrown)) return front_error_record("", val_text(thrown));
  return "S1010";
}

std::string front_plain_error_record(std::string_view code, std::string_view message) {
  std::string record{"S"};
  const std::string length = std::to_string(message.size());
  wire_append_token(record, code);
  record += static_cast<char>('0' + length.size());
  record.append(length).append(message);
  return record;
}

fast_value js_send_to_front(const operation_node& node) {
  const value_word first = node.operand(0);
  if (node.count == 2) {
    const held name{eval_value(first)};
    if (!val_is<tag_string>(name)) raise_eval_error(error::bad_send_name);
    const held value{eval_value(node.operand(1))};
    front_send(val_text(name), value);
  } else if (val_is<tag_string>(first)) {
    const held value{eval_lookup_variable(name_intern(val_text(first)))};
    front_send(val_text(first), value);
  } else if (val_is_identifier(first) || val_is<tag_atom>(first)) {
    const held value{eval_value(first)};
    front_send(name_text(first), value);
  } else {
    raise_eval_error(error::bad_send_operand);
  }
  return fast_value::of_word(atom_undefined);
}

fast_value js_alert_to_front(const operation_node& node) {
  const held value{eval_value(node.operand(0))};
  front_send_alert(value);
  return fast_value::of_word(atom_undefined);
}

}  // namespace morv
