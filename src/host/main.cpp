// Start-up and the CGI run: configuration, the request, the run, the shut-down.
#include "host/main.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/debug_hooks.h"
#include "engine/error/journal.h"
#include "engine/eval/eval.h"
#include "host/codes.h"
#include "host/config.h"
#include "host/fatal.h"
#include "host/modules.h"
#include "host/request.h"
#include "host/response.h"
#include "host/run.h"
#include "host/token.h"
#include "platform/clock.h"
#include "platform/process.h"
#include "redis/connections.h"

namespace morv {
namespace {

constexpr std::string_view cgi_header = "Content-type: text/plane;charset=UTF-8\n\n";
constexpr std::size_t argument_body_bytes = 16383;
constexpr std::size_t argument_list_bytes = 16128;
constexpr std::size_t top_name_bytes = 255;
constexpr std::size_t client_text_bytes = 79;

struct command_line {
  std::string top_name;
  std::vector<std::string> arguments;  // Those that are no option.
  // A web server made arguments of a query string: under one, an argument comes from the URL.
  bool arguments_from_url = false;
};

void find_exe_dir(const char* program) {
  const std::string_view path = program != nullptr ? program : "";
  const std::size_t separator = path.find_last_of("\\/");
  host.exe_dir =
      separator == std::string_view::npos ? ".\\" : std::string{path.substr(0, separator + 1)};
  if (host.exe_dir.size() > 255) host.exe_dir.resize(255);
}

void find_client_address() {
  host.client_text = env_get("REMOTE_ADDR").value_or("").substr(0, client_text_bytes);
  if (host.client_text == "::1") host.client_text = "127.0.0.1";
  std::string_view cursor = host.client_text;
  std::uint32_t address = 0;
  if (!cursor.empty() && config_next_ipv4(cursor, address)) host.client_address = address;
}

// False when the run ends here.
bool parse_command_line(int argc, char** argv, command_line& line) {
  if (argc > 1 && env_get("GATEWAY_INTERFACE").has_value()) {
    line.arguments_from_url = true;
    return true;
  }
  for (int at = 1; at < argc; ++at) {
    const std::string_view argument = argv[at];
    if (!argument.starts_with('-')) {
      line.arguments.emplace_back(argument);
      continue;
    }
    if (argument.size() < 2 || argument[1] != 'e' || at + 1 == argc) {
      std::printf("usage:%s -e function_name js_file_path1 js_file_path2 ... \n", argv[0]);
      return false;
    }
    line.top_name = argv[++at];
    if (line.top_name.size() > top_name_bytes) {
      std::puts("TOP関数が長すぎます(255Byte以下)");
      return false;
    }
    host.console_mode = true;
  }
  if (!host.console_mode) return true;
  for (const std::string& file : line.arguments) {
    if (module_table.size() == limit::modules) {
      std::puts("モジュール(.js、.jo)が多すぎます。125ファイル以下にしてください。");
      return false;
    }
    module_table.push_back({file, module_kind::text});
  }
  if (module_table.empty()) std::puts("ロードするJavaScriptのモジュールが指定されていません");
  return true;
}

std::string dotted(std::uint32_t address) {
  char text[16];
  std::snprintf(text, sizeof text, "%u.%u.%u.%u", address >> 24, address >> 16 & 0xFF,
                address >> 8 & 0xFF, address & 0xFF);
  return text;
}

void connect_debugger() {
  if (!host.program.debugger_link || debugger.connect == nullptr || host.client_address == 0 ||
      config.debug_port.empty()) {
    return;
  }
  if (config.clients_given &&
      std::ranges::find(config.clients, host.client_address) == config.clients.end()) {
    return;
  }
  host.debugger_open = debugger.connect(dotted(host.client_address), config.debug_port);
  if (!host.debugger_open) config.debug_port.clear();
}

std::string read_body(const command_line& line) {
  if (!line.arguments.empty()) return line.arguments[0].substr(0, argument_body_bytes);
  std::size_t length = 0;
  if (const std::optional<long long> declared = host_content_length()) {
    if (*declared < 0) raise_fatal("CONTENT_LENGTH is not not number format.");
    length = static_cast<std::size_t>(*declared);
  } else {
    // A chunked body comes without a length from some servers: the request is empty.
    host_drop_unread_body();
  }
  // However many pieces the body comes in, it is read until it is whole or the input ends.
  std::string body = stdin_read(length);
  host.body_unread = false;
  front_print_always(cgi_header);
  return body;
}

held read_request(const command_line& line) {
  if (line.arguments_from_url) {
    host_drop_unread_body();
    front_print_always(cgi_header);
    token_refuse(error::not_authorized);
  }
  const std::string body = read_body(line);
  cgi_parse_request(body);
  if (line.arguments.size() == 1 || line.arguments.size() > 2) token_refuse(error::not_authorized);
  if (token_configured()) token_check();
  if (line.arguments.size() == 2) {
    // The list and its closing ';' share the body's buffer, and what does not fit is cut: an item
    // that loses its ';' is no item.
    const std::size_t room = argument_list_bytes - std::min(body.size(), argument_list_bytes);
    const std::string list = line.arguments[1] + ";";
    cgi_bind_argument_list(std::string_view{list}.substr(0, room));
  }
  if (!request.has_top || request.top_text.empty()) token_refuse(error::no_top_call);
  if (module_table.empty()) token_refuse(error::no_module);
  return host_prepare_run(request.top_text, true);
}

int run_request(const command_line& line) {
  held top;
  if (const auto failed = eval_guard([&] { top = read_request(line); })) {
    host_report_failure(*failed, run_stage::preparing);
    return host_shutdown();
  }
  script_running = true;
  if (const auto failed = eval_guard([&] { val_drop_temp(eval_value(top)); })) {
    host_report_failure(*failed, run_stage::calling);
  } else {
    front_print_always(front_completion_record());
  }
  top = held{};
  return host_shutdown();
}

int run(int argc, char** argv, const host_program& program) {
  host.program = program;
  process_ignore_broken_pipes();
  engine_start();
  find_exe_dir(argc > 0 ? argv[0] : nullptr);
  find_client_address();
  command_line line;
  if (!parse_command_line(argc, argv, line)) return 0;
  host.body_unread =
      !host.console_mode && line.arguments.empty() && env_get("GATEWAY_INTERFACE").has_value();
  const long long started = clock_now();
  if (!host.console_mode) host.journal_start_time = journal_time_text(started);
  config_read(config_find_file(host.exe_dir));
  // ENV may have set another zone: the start banner speaks of the same one as the end banner.
  if (!host.console_mode) host.journal_start_time = journal_time_text(started);
  journal_wanted = !config.logfile.empty();
  rds_set_connect_commands(config.commands);
  connect_debugger();
  // client_ip comes from the connection alone: unknown, it hides any that a request supplies.
  if (host.client_address != 0) {
    config.vars.push_back("'client_ip':'" + dotted(host.client_address) + "'");
  } else {
    config.vars.insert(config.vars.begin(), "'client_ip':undefined");
  }
  if (host.console_mode) {
    host_run_console(line.top_name);
    return 0;
  }
  return run_request(line);
}

}  // namespace

int host_main(int argc, char** argv, const host_program& program) {
  // The request and the run have guards of their own. What fails outside them, from start-up to
  // shut-down, ends the process with a fatal record, never with a crash.
  try {
    return run(argc, argv, program);
  } catch (const config_error& mistake) {
    raise_fatal(mistake.message);
  } catch (const std::bad_alloc&) {
    raise_fatal(error::out_of_memory.format);
  } catch (const raised_error& raised) {
    raise_fatal(raised.line);
  }
}

}  // namespace morv
