// Finds closing brackets by the rules of text_find_closing, but looks at each byte only once: the
// search for one bracket notes the pairs it passes, and the parser asks for those next.
#pragma once

#include <cstdint>
#include <vector>

namespace morv {

class bracket_index {
 public:
  // The bracket that closes this '(', '[' or '{', or null. Successive calls move forward.
  char* closing(char* opening);

 private:
  struct pair {
    std::uint32_t opening;    // Offsets from base_.
    std::uint32_t closing;    // 0 when there is none.
    std::uint32_t enclosing;  // The open pair of the same kind around this one.
  };

  void scan(char* opening);

  char* base_ = nullptr;
  std::vector<pair> pairs_;
  std::size_t next_ = 0;
};

}  // namespace morv
