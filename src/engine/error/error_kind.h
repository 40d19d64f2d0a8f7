// An error's number and message, typed by what the message needs filled in.
#pragma once

#include <string_view>
#include <type_traits>

namespace morv {

// Not defined: reaching it while compiling is the complaint.
void error_format_does_not_fit_its_arguments();

// The format holds "%d" for each int and "%s" for each text, in order, and no other '%'.
template <class... Arguments>
struct error_kind {
  int code;
  const char* format;

  consteval error_kind(int error_code, const char* error_format)
      : code{error_code}, format{error_format} {
    constexpr char directives[] = {(std::is_same_v<Arguments, int> ? 'd' : 's')..., '\0'};
    const char* expected = directives;
    for (const char* at = format; *at != '\0'; ++at) {
      if (*at != '%') continue;
      if (*expected == '\0' || *++at != *expected++) error_format_does_not_fit_its_arguments();
    }
    if (*expected != '\0') error_format_does_not_fit_its_arguments();
  }
};

// Every folder names its errors in this namespace.
namespace error {
using text = std::string_view;
using plain = error_kind<>;
using with_text = error_kind<text>;
}  // namespace error

}  // namespace morv
