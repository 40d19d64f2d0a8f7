// Percent escapes, shared by the URI functions and the front end's wire format.
#pragma once

#include <string>
#include <string_view>

#include "engine/text/ascii.h"

namespace morv {

std::size_t text_percent_encoded_size(std::string_view text, const byte_set& plain);

// Appends the text with every byte outside the plain set escaped.
void text_percent_encode(std::string& out, std::string_view text, const byte_set& plain);

// Strict: a '%' without two hexadecimal digits raises 1510, unless it is one of the last two
// bytes. The escapes of NUL and of the bytes in `keep` stay as they are written.
std::string text_percent_decode(std::string_view text, std::string_view keep = {});

// Lenient: every whole escape is decoded, and every other '%' is an ordinary character.
std::string text_percent_decode_range(std::string_view text);

}  // namespace morv
