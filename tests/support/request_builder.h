// Request bodies for the tests, record by record.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "host/wire.h"

namespace morv::test {

inline std::string length_field(std::size_t length) {
  const std::string digits = std::to_string(length);
  return static_cast<char>('0' + digits.size()) + digits;
}

inline std::string count_field(std::size_t count) {
  std::string out;
  wire_append_count(out, count);
  return out;
}

// A record of n entries whose content is measured.
inline std::string counted_record(char letter, std::size_t count, const std::string& entries) {
  return letter + count_field(count) + length_field(entries.size()) + entries;
}

inline std::string modules_record(const std::vector<std::string>& names) {
  std::string entries;
  for (const std::string& name : names) entries += length_field(name.size()) + name;
  return counted_record('M', names.size(), entries);
}

inline std::string top_record(std::string_view call) { return "P" + wire_token(call); }

using text_pairs = std::vector<std::pair<std::string, std::string>>;

inline std::string strings_record(const text_pairs& variables) {
  std::string entries;
  for (const auto& [name, value] : variables) entries += wire_token(name) + wire_token(value);
  return counted_record('S', variables.size(), entries);
}

inline std::string token_record(std::string_view plain, std::string_view scrambled) {
  return "Q" + wire_token(plain) + wire_token(scrambled);
}

}  // namespace morv::test
