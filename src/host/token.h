// The session token. It ties a session to the client's IPv4 address and to the time of the last
// answer; it is no login.
//
//   plain part      TOKEN_KEY, an 8-character nonce, the issue time in lower-case hexadecimal
//   scrambled part  characters drawn from the plain part, the time and the address, then the low
//                   16 bits of the issue time as five digits
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/error/raise.h"

namespace morv {

// Keeps what the host's token buffer keeps of the two parts.
void token_receive(std::string plain, std::string scrambled);

std::string token_make_nonce(std::int64_t time, std::uint32_t address);
std::string token_scramble(std::string_view plain, std::uint16_t time, std::uint32_t address);

bool token_configured();

// Refuses the request with 1775 unless the token passes.
void token_check();

// Refuses the request with the error; its token record then says NG.
[[noreturn]] void token_refuse(error::plain why);

// The X record of the end of a run; empty when no token is configured.
std::string front_token_record(bool refused);

}  // namespace morv
