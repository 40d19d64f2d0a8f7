// The configuration file: key = value lines in the directory of the executable.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace morv {

struct host_config {
  std::vector<std::string> vars;       // VAR texts, then the client_ip entry.
  std::vector<std::string> commands;   // Sent on every new Redis connection.
  std::vector<std::uint32_t> clients;  // CLIENT addresses (morv-debug).
  bool clients_given = false;
  std::string token_key;
  std::int32_t time_interval = 0;
  std::string logfile;
  std::string module_dir;
  std::string debug_port;
};

inline host_config config{};

namespace limit {
inline constexpr std::size_t token_key_bytes = 64;
inline constexpr std::size_t logfile_bytes = 255;
inline constexpr std::size_t module_dir_bytes = 511;
inline constexpr std::size_t debug_port_bytes = 19;
inline constexpr std::size_t commands = 32;
inline constexpr std::size_t config_line_bytes = 4095;
}  // namespace limit

// The path of the file to read; neither candidate present is fatal (config_error).
std::string config_find_file(std::string_view exe_dir);

// Reads the file and stores every key. Its errors are fatal: they come as config_error.
void config_read(const std::string& path);

// The content of a configuration file, line by line.
void config_parse(std::string_view content);

// The value of a key other than VAR, INCLUDE and CLIENT: trimmed, unquoted or cut at a comment.
std::string config_prepare_value(std::string_view raw);

// The next IPv4 address of a list: true with it, or with 0 at the end; false for a bad entry.
bool config_next_ipv4(std::string_view& cursor, std::uint32_t& address);

}  // namespace morv
