#include "host/request.h"

#include <algorithm>

#include "engine/eval/scope.h"
#include "engine/text/ascii.h"
#include "engine/text/number.h"
#include "engine/value/arrays.h"
#include "engine/value/names.h"
#include "engine/value/pairs.h"
#include "engine/value/strings.h"
#include "host/codes.h"
#include "host/config.h"
#include "host/modules.h"
#include "host/state.h"
#include "host/token.h"
#include "host/wire.h"

namespace morv {
namespace {

constexpr std::size_t top_text_bytes = 255;
constexpr std::size_t real_text_bytes = 1023;

void bind(std::string_view name, value_word value) {
  const held kept{value};
  eval_bind_global(name_intern(name), kept);
}

void read_modules(wire_reader& body) {
  const std::uint32_t count = body.read_count();
  wire_reader modules = body.split(body.read_length());
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::size_t length = modules.read_length();
    if (module_table.size() == limit::modules) raise_eval_error(error::too_many_modules);
    std::string name{modules.rest().substr(0, length)};
    const module_kind kind = host_check_module_name(name);
    module_table.push_back({std::move(name), kind});
    modules = wire_reader{modules.rest().substr(length)};
  }
}

void read_top(wire_reader& body, error::plain too_long, bool keep) {
  std::string text = body.read_text();
  if (text.size() > top_text_bytes) raise_eval_error(too_long);
  if (!keep) return;
  request.top_text = std::move(text);
  request.has_top = true;
}

// A name that the runtime itself reads is never a journal.
bool is_journal_name(std::string_view name) {
  if (name.empty() || name == "." || name == ".." ||
      name.find_first_of("\\/:") != std::string_view::npos || name.find('\0') != name.npos) {
    return false;
  }
  std::string lower{name};
  std::ranges::transform(lower, lower.begin(), to_lower);
  if (lower.ends_with(".config")) return false;
  // Module names are told by the two letters after their last dot.
  const std::size_t dot = lower.rfind('.');
  const bool module_like = dot != std::string::npos && lower.size() > dot + 2 &&
                           lower[dot + 1] == 'j' &&
                           (lower[dot + 2] == 'o' || lower[dot + 2] == 's');
  return !module_like;
}

// The name must pass as it was sent and as it is opened, after the cut that keeps the path within
// its limit: a cut may leave a name that the runtime reads.
void read_journal_name(wire_reader& body) {
  const std::string name = body.read_text();
  const std::size_t separator = config.logfile.find_last_of("\\/");
  if (separator == std::string::npos) return;
  const std::size_t room = limit::logfile_bytes - std::min(separator + 1, limit::logfile_bytes);
  const std::string_view opened = std::string_view{name}.substr(0, room);
  if (!is_journal_name(name) || !is_journal_name(opened)) return;
  config.logfile.resize(separator + 1);
  config.logfile.append(opened);
}

// Every entry of a variable record takes at least two bytes, so a count is checked against the
// bytes before anything is made for it.
wire_reader variables(wire_reader& body, std::uint32_t& count) {
  count = body.read_count();
  wire_reader entries = body.split(body.read_length());
  if (count > entries.rest().size()) raise_eval_error(error::bad_count_digit);
  return entries;
}

// Binds each entry of a variable record: its name, then the value that `read` takes.
template <class Read>
void bind_entries(wire_reader& body, Read read) {
  std::uint32_t count = 0;
  wire_reader entries = variables(body, count);
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::string name = entries.read_name();
    bind(name, read(entries));
  }
}

void read_strings(wire_reader& body) {
  bind_entries(body, [](wire_reader& entries) { return val_new_string(entries.read_text()); });
}

void read_integers(wire_reader& body) {
  bind_entries(body, [](wire_reader& entries) { return val_new_integer(entries.read_integer()); });
}

void read_reals(wire_reader& body) {
  bind_entries(body, [](wire_reader& entries) {
    const std::size_t length = entries.read_length();
    const std::string_view text = entries.rest().substr(0, length);
    entries = wire_reader{entries.rest().substr(length)};
    const std::optional<double> number = text_to_real(text.substr(0, real_text_bytes));
    if (!number || text.size() > real_text_bytes) raise_eval_error(error::bad_real_variable);
    return val_new_float(*number);
  });
}

// A key of a keyed array: an Integer is an index, a String a name.
value_word keyed_array_key(value_word key) {
  const held kept{key};
  if (val_is<tag_integer>(key) && val_integer(key) >= 0 &&
      val_integer(key) <= limit::highest_index) {
    return index_key(static_cast<std::uint32_t>(val_integer(key)));
  }
  if (val_is<tag_string>(key)) return name_intern(val_text(key));
  raise_eval_error(error::bad_value_form);
}

void read_object(wire_reader& entries, temporary_table& temporaries) {
  const char kind = entries.at_end() ? '\0' : entries.take_letter();
  const std::uint32_t count = entries.read_count();
  const std::string name = entries.read_name();
  if (count > entries.rest().size()) raise_eval_error(error::bad_count_digit);
  const char lower = to_lower(kind);
  held container;
  if (lower == 'a') {
    container = held{val_new_array(count + 10)};
    for (std::uint32_t i = 0; i < count; ++i) {
      val_array_push(container, entries.read_value(temporaries));
    }
  } else if (lower == 'i') {
    container = held{val_new_keyed_array(count + 10)};
    for (std::uint32_t i = 0; i < count; ++i) {
      const value_word key = keyed_array_key(entries.read_value(temporaries));
      val_pair_append(container, key, entries.read_value(temporaries));
    }
  } else {
    container = held{val_new_hash(std::min<std::size_t>(count + 10, limit::hash_entries))};
    for (std::uint32_t i = 0; i < count; ++i) {
      const value_word key = name_intern(entries.read_name());
      val_pair_append(container, key, entries.read_value(temporaries));
    }
  }
  if (kind == 'a' || kind == 'i' || kind == 'h') {
    std::uint32_t number = 0;
    if (!wire_temporary_number(name, false, number) || number == 0) {
      raise_eval_error(error::bad_object_name);
    }
    temporaries.add(number, container);
  } else if (kind == 'A' || kind == 'I' || kind == 'H') {
    bind(name, container);
  }
}

void read_objects(wire_reader& body) {
  std::uint32_t count = 0;
  wire_reader entries = variables(body, count);
  temporary_table temporaries;
  for (std::uint32_t i = 0; i < count; ++i) read_object(entries, temporaries);
}

void read_variables(char letter, wire_reader& body) {
  host_load_modules();
  switch (letter) {
    case 'S': return read_strings(body);
    case 'I': return read_integers(body);
    case 'D': return read_reals(body);
    default: return read_objects(body);
  }
}

}  // namespace

void cgi_parse_request(std::string_view bytes) {
  wire_reader body{bytes};
  while (!body.at_end()) {
    const char letter = body.take_letter();
    switch (letter) {
      case 'T': body.read_count(); break;
      case 'M': read_modules(body); break;
      case 'P': read_top(body, error::top_too_long, true); break;
      case 'E': read_top(body, error::alternative_top_too_long, false); break;
      case 'Q': {
        std::string plain = body.read_name();
        token_receive(std::move(plain), body.read_text());
        break;
      }
      case 'l': read_journal_name(body); break;
      case 'S':
      case 'I':
      case 'D':
      case 'A': read_variables(letter, body); break;
      case 'L':
        if (host.program.debugger_link) host.fetch_from_debugger = false;
        break;
      case '\n': break;
      default: raise_eval_error(error::bad_record_letter);
    }
  }
}

void cgi_bind_argument_list(std::string_view list) {
  std::string_view rest = list;
  for (std::size_t end = rest.find(';'); end != std::string_view::npos; end = rest.find(';')) {
    const std::string_view item = rest.substr(0, end);
    rest.remove_prefix(end + 1);
    const std::size_t equals = item.find('=');
    if (equals == std::string_view::npos) continue;
    bind(text_trim(item.substr(0, equals)), val_new_string(text_trim(item.substr(equals + 1))));
  }
}

}  // namespace morv
