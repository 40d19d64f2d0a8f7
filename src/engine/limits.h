// The limits of the engine. Scripts can run into every one of them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace morv::limit {

// These follow from the 24-bit payload of a value word.
inline constexpr std::uint32_t records_per_block = 256;
inline constexpr std::uint32_t record_blocks = 4096;
inline constexpr std::uint32_t words_per_load_block = 1024;
inline constexpr std::uint32_t load_blocks = 1024;
inline constexpr std::uint32_t slot_blocks = 4096;
inline constexpr std::uint32_t large_entries = 0x100000;
inline constexpr std::uint32_t names = 0xFFFFFF;
inline constexpr std::int32_t highest_index = 0xFFFFFF;

// These follow from the fields of the records.
inline constexpr std::size_t string_bytes = 0x7FFFFFFF - 12;
inline constexpr std::size_t array_elements = 0x10000000;
inline constexpr std::size_t hash_entries = 0xFFFF;
inline constexpr std::size_t error_text_bytes = 0xFFFF;
inline constexpr std::size_t node_operands = 254;
inline constexpr std::size_t function_locals = 255;

// Source text.
inline constexpr std::size_t identifier_bytes = 200;
inline constexpr std::size_t expression_tokens = 1023;
inline constexpr std::size_t top_tokens = 31;
inline constexpr std::size_t switch_cases = 1022;
inline constexpr std::size_t eval_text_bytes = 255;
inline constexpr std::size_t template_part_bytes = 511;

// Messages and conversions.
inline constexpr std::size_t error_line_bytes = 16383;
inline constexpr std::size_t excerpt_bytes = 510;
inline constexpr std::size_t compared_number_bytes = 511;

// What a recursion leaves of the stack for the C library, the Redis client and unwinding.
inline constexpr std::size_t stack_reserve_bytes = 256 * 1024;

}  // namespace morv::limit
