#include "host/modules.h"

#include <algorithm>

#include "engine/debug_hooks.h"
#include "engine/error/stack_check.h"
#include "engine/image/image.h"
#include "engine/needs.h"
#include "engine/value/operation.h"
#include "engine/value/pairs.h"
#include "engine/value/strings.h"
#include "host/codes.h"
#include "host/config.h"
#include "host/state.h"
#include "platform/files.h"

namespace morv {
namespace {

// The modules before this index are loaded.
constinit std::size_t loaded_count = 0;

bool has_parent_part(std::string_view name) {
  for (std::size_t start = 0; start <= name.size();) {
    const std::size_t end = std::min(name.find('\\', start), name.size());
    if (name.substr(start, end - start) == "..") return true;
    start = end + 1;
  }
  return false;
}

// What a request's TOP text may hold: calls, new, operators and literals, and the functions that
// only convert. Anything else could change state or reach what the modules do not offer.
bool is_allowed_node(operation_index op) {
  if (op >= op_post_increment && op <= op_pre_decrement) return false;
  if ((op >= op_assign && op <= op_xor_assign) || op == op_assign_text) return false;
  switch (op) {
    case op_var:
    case op_let:
    case op_const:
    case op_if:
    case op_while:
    case op_do_while:
    case op_for:
    case op_for_of:
    case op_for_in:
    case op_try:
    case op_throw:
    case op_block:
    case op_break:
    case op_continue:
    case op_return:
    case op_switch:
    case op_eval:
    case op_send_to_front:
    case op_alert_to_front:
    case op_open_db:
    case op_close_db:
    case op_record_map:
    case op_record_hash: return false;
    default: return op < op_redis_get || op > op_redis_linsert;
  }
}

void check_restricted(value_word word) {
  check_stack();
  switch (val_tag(word)) {
    case tag_function: raise_eval_error(error::bad_top_statement);
    case tag_string:
      if (val_is_template(word) && val_text(word).find("${") != std::string_view::npos) {
        raise_eval_error(error::bad_top_statement);
      }
      return;
    case tag_array:
      for (std::size_t at = 0; at < as_array(word).count; ++at) {
        check_restricted(area_ptr<value_word>(as_array(word).elements)[at]);
      }
      return;
    case tag_hash:
      for (std::size_t at = 0; at < val_pair_count(word); ++at) {
        check_restricted(val_pairs(word)[at].value);
      }
      return;
    case tag_operation: break;
    default: return;
  }
  const operation_node& node = as_node(word);
  if (!is_allowed_node(node.op)) raise_eval_error(error::bad_top_statement);
  if (node.op == op_call || node.op == op_new) {
    check_restricted(node.left());
    for (const value_word argument : node_call_arguments(node)) check_restricted(argument);
    return;
  }
  for (const value_word operand : node.operands()) check_restricted(operand);
}

// Reads one module file, from the module directory, and parses or loads it.
void host_load_module(unsigned module) {
  const module_entry& entry = module_table[module];
  std::string path = config.module_dir + "\\" + entry.name;
  std::ranges::replace(path, '/', '\\');
  std::optional<std::string> content = file_read(path);
  if (!content) {
    const parse_location_scope location{{module, 1}};
    raise_parse_error(error::module_open_failed, path);
  }
  if (entry.kind == module_kind::image) {
    area_image_load(*content, module, module_statements);
  } else {
    parse_refuse_nul(*content, {.module = module});
    parse_module(content->data(), module, module_statements);
  }
}

}  // namespace

std::string_view host_module_name(unsigned module) {
  return module < module_table.size() ? std::string_view{module_table[module].name}
                                      : std::string_view{"MainScript"};
}

module_kind host_check_module_name(std::string& name) {
  std::ranges::replace(name, '/', '\\');
  if (name.find('\0') != std::string::npos || name.starts_with('\\') ||
      name.find(':') != std::string::npos || has_parent_part(name)) {
    raise_parse_error(error::bad_module_name, name);
  }
  const std::string_view file = std::string_view{name}.substr(name.rfind('\\') + 1);
  const std::size_t dot = file.rfind('.');
  if (dot == std::string_view::npos || (file.size() > dot + 1 && (file[dot + 1] | 0x20) != 'j') ||
      file.size() == dot + 1) {
    raise_parse_error(error::bad_module_name, name);
  }
  const char kind = file.size() > dot + 2 ? static_cast<char>(file[dot + 2] | 0x20) : '\0';
  if (kind == 'o') return module_kind::image;
  if (kind == 's') return module_kind::source;
  raise_parse_error(error::bad_module_kind, name);
}

void host_load_modules() {
  for (; loaded_count < module_table.size(); ++loaded_count) {
    const auto module = static_cast<unsigned>(loaded_count);
    if (host.fetch_from_debugger && host.debugger_open && debugger.fetch_module != nullptr &&
        debugger.fetch_module(module_table[module].name, module, module_statements)) {
      continue;
    }
    host_load_module(module);
  }
}

held host_parse_top(std::string text, bool restricted) {
  const auto main_script = static_cast<unsigned>(module_table.size());
  parse_refuse_nul(text, {.module = main_script});
  parse_strip_comments(text.data(), {.module = main_script});
  held top = parse_top_statement(text.data(), main_script);
  if (restricted) check_restricted(top);
  return top;
}

}  // namespace morv
