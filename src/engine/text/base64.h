// Base64 text in the standard alphabet, as the debugger delivers module images.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace morv {

// The bytes of the text; none for an empty text. Decoding stops at the first '=', and any
// character outside the alphabet is skipped.
std::optional<std::string> text_base64_decode(std::string_view text);

}  // namespace morv
