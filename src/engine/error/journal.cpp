#include "engine/error/journal.h"

#include <new>
#include <vector>

namespace morv {
namespace {

// The first buffer needs no heap, so the report of an exhausted heap usually finds room.
struct {
  std::vector<char> overflow;
  std::size_t used;
  char first[32768];
} constinit journal{};

}  // namespace

void journal_append(std::initializer_list<std::string_view> pieces) {
  if (!journal_wanted) return;
  std::size_t size = 0;
  for (const std::string_view piece : pieces) size += piece.size();

  char* out = journal.first + journal.used;
  if (journal.overflow.empty() && size <= sizeof journal.first - journal.used) {
    journal.used += size;
  } else {
    journal.overflow.resize(journal.overflow.size() + size);
    out = journal.overflow.data() + journal.overflow.size() - size;
  }
  for (const std::string_view piece : pieces) out += piece.copy(out, piece.size());
}

void journal_try_append(std::initializer_list<std::string_view> pieces) noexcept {
  try {
    journal_append(pieces);
  } catch (const std::bad_alloc&) {
    // The failure being reported matters more than this one.
  }
}

std::array<std::string_view, 2> journal_text() {
  return {{{journal.first, journal.used}, {journal.overflow.data(), journal.overflow.size()}}};
}

void journal_clear() {
  journal.used = 0;
  journal.overflow.clear();
}

}  // namespace morv
