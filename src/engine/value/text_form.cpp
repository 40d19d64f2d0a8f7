#include "engine/value/text_form.h"

#include "engine/needs.h"
#include "engine/text/number.h"
#include "engine/value/arrays.h"
#include "engine/value/error_value.h"
#include "engine/value/names.h"
#include "engine/value/operation.h"
#include "engine/value/pairs.h"
#include "engine/value/strings.h"
#include "engine/value/visiting.h"

namespace morv {
namespace {

void append_array(std::string& out, value_word array, quote_mode mode) {
  const container_visit visit{array};
  out += '[';
  std::string_view separator;
  for (const value_word element : val_elements(array)) {
    out += std::exchange(separator, ",");
    val_append_text(out, element, mode);
  }
  out += ']';
}

void append_table(std::string& out, value_word table, quote_mode mode, std::string_view key_quote) {
  const container_visit visit{table};
  const std::string_view brackets = val_is<tag_hash>(table) ? "{}" : "[]";
  out += brackets[0];
  std::string_view separator;
  for (const auto [key, value] : val_pairs(table)) {
    out.append(std::exchange(separator, ",")).append(key_quote);
    if (val_is<tag_index_key>(key)) {
      out += number_text{static_cast<std::int32_t>(val_payload(key))}.view();
    } else {
      out += name_text(key);
    }
    out.append(key_quote).append(":");
    val_append_text(out, value, mode);
  }
  out += brackets[1];
}

[[gnu::noinline]] void append_scalar(std::string& out, value_word value, quote_mode mode) {
  switch (val_tag(value)) {
    case tag_atom: out += name_text(value); return;
    case tag_sql_object: out += "SQL_Object"; return;
    case tag_integer: out += number_text{val_integer(value)}.view(); return;
    case tag_db_connection: out += "DB_Connection"; return;
    case tag_date: text_format_date(out, value); return;
    case tag_error:
      out.append(val_error_code(value)).append(":").append(val_error_message(value));
      return;
    case tag_regexp: regex_append_literal_text(out, value); return;
    case tag_float: out += number_text{val_float(value)}.view(); return;
    case tag_string:
      if (mode == quote_mode::quoted) out += '"';
      out += val_text(value);
      if (mode == quote_mode::quoted) out += '"';
      return;
    case tag_operation: out += "Operation"; return;
    default: raise_eval_error(error::no_nested_text_form);
  }
}

}  // namespace

void val_append_text(std::string& out, value_word value, quote_mode mode) {
  switch (val_tag(value)) {
    case tag_array: append_array(out, value, mode); break;
    case tag_keyed_array: append_table(out, value, mode, ""); break;
    case tag_hash: append_table(out, value, quote_mode::quoted, "'"); break;
    default: append_scalar(out, value, mode); break;
  }
  if (out.size() > limit::string_bytes) raise_eval_error(error::out_of_memory);
}

std::string val_to_text(value_word value) {
  std::string out;
  switch (val_tag(value)) {
    case tag_string: out = val_text(value); break;
    case tag_hash: append_table(out, value, quote_mode::quoted, ""); break;
    case tag_operation:
      out.append("operation_index: ").append(number_text{as_node(value).op + 0}.view());
      break;
    case tag_function:
    case tag_index_key: raise_eval_error(error::no_text_form);
    default: val_append_text(out, value, quote_mode::quoted); break;
  }
  return out;
}

}  // namespace morv
