#include "host/config.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "engine/text/ascii.h"
#include "host/digest.h"
#include "host/fatal.h"
#include "host/modules.h"
#include "host/state.h"
#include "platform/files.h"
#include "platform/process.h"

namespace morv {
namespace {

std::string cut(std::string_view text, std::size_t bytes) {
  return std::string{text.substr(0, bytes)};
}

// A quoted value ends at the first later quote of its kind that no backslash escapes.
std::string unquote(std::string_view value) {
  const char quote = value.front();
  for (std::size_t at = 1; at < value.size(); ++at) {
    if (value[at] == quote && !text_is_escaped(value, at))
      return std::string{value.substr(1, at - 1)};
  }
  throw config_error{"Configのフォーマット不正"};
}

void add_client_list(std::string_view list) {
  config.clients_given = true;
  std::uint32_t address = 0;
  while (!list.empty()) {
    if (!config_next_ipv4(list, address)) throw config_error{"ClientのIPアドレス定義\u3000不正"};
    if (address == 0) break;
    config.clients.push_back(address);
  }
}

void set_time_interval(const std::string& value) {
  char* end = nullptr;
  errno = 0;
  const long seconds = std::strtol(value.c_str(), &end, 10);
  if (*end != '\0') throw config_error{"configファイルのTIME_INTERVALは整数を設定してください。"};
  config.time_interval = static_cast<std::int32_t>(std::clamp<long>(seconds, INT32_MIN, INT32_MAX));
}

void set_module_dir(std::string_view value) {
  const std::size_t mark = value.find(">>>");
  const std::string_view directory = value.substr(0, mark);
  if (mark != std::string_view::npos) config_check_module_dir(directory, value.substr(mark + 3));
  config.module_dir = cut(directory, limit::module_dir_bytes);
  std::ranges::replace(config.module_dir, '/', '\\');
}

void set_environment(std::string_view value) {
  const std::size_t mark = value.find("+=");
  if (mark == std::string_view::npos) return env_put(value);
  const std::string name{value.substr(0, mark)};
  const std::string_view added = text_trim(value.substr(mark + 2));
  const std::optional<std::string> old = env_get(name);
  const std::string_view kept = old ? text_trim(*old) : std::string_view{};
  std::string assignment = name + "=";
  if (!kept.empty()) assignment.append(kept).append(";");
  assignment.append(added);
  env_put(cut(assignment, 16383));
}

void add_command(const std::string& value) {
  if (config.commands.size() == limit::commands)
    throw config_error{"MORV.configファイルのCOMMANDが32以上。"};
  if (!value.empty()) config.commands.push_back(value);
}

}  // namespace

bool config_next_ipv4(std::string_view& cursor, std::uint32_t& address) {
  std::size_t at = 0;
  while (at < cursor.size() && !is_digit(cursor[at])) ++at;
  address = 0;
  if (at == cursor.size()) {
    cursor = {};
    return true;
  }
  std::uint32_t parts = 0;
  for (int part = 0; part < 4; ++part) {
    if (part > 0) {
      if (at >= cursor.size() || cursor[at] != '.') return false;
      ++at;
    }
    if (at >= cursor.size() || !is_digit(cursor[at])) return false;
    std::uint32_t number = 0;
    for (; at < cursor.size() && is_digit(cursor[at]); ++at) {
      number = number * 10 + static_cast<std::uint32_t>(cursor[at] - '0');
      if (number > 255) return false;
    }
    parts = parts << 8 | number;
  }
  address = parts;
  cursor.remove_prefix(std::min(at + 1, cursor.size()));
  return true;
}

std::string config_prepare_value(std::string_view raw) {
  std::string_view value = text_trim(raw);
  if (!value.empty() && (value.front() == '"' || value.front() == '\'')) return unquote(value);
  // Cut at the earlier of the last '#' and the last ';', as often as there are such characters.
  for (int round = 0; round < 100; ++round) {
    const std::size_t hash = value.rfind('#');
    const std::size_t semicolon = value.rfind(';');
    if (hash == std::string_view::npos && semicolon == std::string_view::npos) break;
    value = value.substr(0, std::min(hash, semicolon));
  }
  return std::string{text_trim(value)};
}

namespace {

// One line of the file, which ends at its first CR, LF or NUL.
void config_parse_line(std::string_view line) {
  // A line is a C string: it ends at a NUL as well.
  line = line.substr(0, std::min({line.find('\r'), line.find('\n'), line.find('\0')}));
  line = text_trim(line);
  if (line.empty() || line.front() == ';' || line.front() == '#') return;
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return;
  std::string key{text_trim(line.substr(0, equals))};
  std::ranges::transform(key, key.begin(), to_upper);
  const std::string_view raw = line.substr(equals + 1);

  if (key == "VAR") return config.vars.emplace_back(raw), void();
  if (key == "INCLUDE") {
    if (module_table.size() == limit::modules) {
      throw config_error{"モジュール(.js、.jo)が多すぎます。125ファイル以下にしてください。"};
    }
    return module_table.push_back({std::string{raw}, module_kind::text});
  }
  if (key == "CLIENT" && host.program.debugger_link) return add_client_list(raw);

  const std::string value = config_prepare_value(raw);
  if (key == "TOKEN_KEY") {
    config.token_key = cut(value, limit::token_key_bytes);
  } else if (key == "TIME_INTERVAL") {
    set_time_interval(value);
  } else if (key == "LOGFILE") {
    config.logfile = cut(value, limit::logfile_bytes);
  } else if (key == "MODULE_DIR") {
    set_module_dir(value);
  } else if (key == "DEBUG_PORT") {
    config.debug_port = cut(value, limit::debug_port_bytes);
  } else if (key == "ENV") {
    set_environment(value);
  } else if (key == "COMMAND") {
    add_command(value);
  }
}

}  // namespace

std::string config_find_file(std::string_view exe_dir) {
  std::string first = std::string{exe_dir} + "redis" + "MORV.config";
  if (file_exists(first)) return first;
  std::string second = std::string{exe_dir} + "MORV.config";
  if (file_exists(second)) return second;
  throw config_error{"morv設定ファイル(" + first + ", " + second + ")が開けません"};
}

void config_read(const std::string& path) {
  config.debug_port = "8777";
  const std::optional<std::string> content = file_read(path);
  if (!content) throw config_error{"morv設定ファイル(" + path + ")が開けません"};
  config_parse(*content);
}

void config_parse(std::string_view content) {
  // A line longer than the line buffer is read as several lines.
  std::string_view rest = content;
  while (!rest.empty()) {
    const std::size_t end = std::min(rest.find('\n'), limit::config_line_bytes - 1);
    const std::size_t taken = std::min(end + 1, rest.size());
    config_parse_line(rest.substr(0, taken));
    rest.remove_prefix(taken);
  }
}

}  // namespace morv
