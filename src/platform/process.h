// The process: its environment, its standard streams.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace morv {

std::optional<std::string> env_get(const std::string& name);

// NAME=VALUE sets the variable, NAME= removes it. A change of TZ takes effect at once.
void env_put(std::string_view assignment);

// Up to `length` bytes of standard input, fewer when it ends first. The buffer grows as the bytes
// arrive, so a length that the input does not honour costs nothing.
std::string stdin_read(std::size_t length);

// Reads and drops up to `limit` bytes of standard input, fewer when it ends first.
void stdin_drop(std::size_t limit);

// A peer that hangs up must not end the process before its journal is written.
void process_ignore_broken_pipes();

// Ends the answer. From here on the signals with which a web server ends its programs wait for
// the process to end by itself.
void stdout_close();

}  // namespace morv
