// The journal file, and the way out for failures before the request is read.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace morv {

// Appends the run's journal to LOGFILE as one block between banners, and empties it. Waits for a
// file that another run holds; one that stays busy or cannot be opened earns a 9999 record.
void journal_flush();

// A mistake of the configuration stage. The readers of the configuration throw it rather than end
// the process, so that they can be driven alone; the program's start-up ends the run with it
// through raise_fatal.
struct config_error {
  std::string message;
};

// A failure of the host's own, such as its 8555 and 9999 records: on standard output while that is
// open and, but in a console run, on standard error too, where a web server logs it.
void host_report(std::string_view text);

// CONTENT_LENGTH as the request reads it, from its first 19 characters: none when it is not set,
// -1 when they are no number of bytes.
std::optional<long long> host_content_length();

// A web server may lose the answer of a program that ends with its request body unread: Apache's
// mod_cgid resets the connection, answer and all. A body that the run does not use is read and
// dropped: as many bytes as CONTENT_LENGTH gives, or up to the end of the input, at most 1 GiB.
void host_drop_unread_body();

// Prints an 8555 record, writes the journal, closes the debugger link and ends the process.
[[noreturn]] void raise_fatal(std::string_view message);

// "YYYY/MM/DD HH:MM:SS" of the local time.
std::string journal_time_text(long long seconds);

}  // namespace morv
