// The journal of one run: error lines and console output, kept in memory until the run ends.
#pragma once

#include <array>
#include <initializer_list>
#include <string_view>

namespace morv {

// The host clears this when no file will receive the journal, so that it need not grow.
inline constinit bool journal_wanted = true;

// Appends the pieces as one entry, whole or not at all.
void journal_append(std::initializer_list<std::string_view> pieces);

// For those who report a failure: when the heap is exhausted the entry is lost instead.
void journal_try_append(std::initializer_list<std::string_view> pieces) noexcept;

// The text so far is the first piece followed by the second.
std::array<std::string_view, 2> journal_text();

void journal_clear();

}  // namespace morv
