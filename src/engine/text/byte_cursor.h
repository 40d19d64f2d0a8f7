// Reads bytes that came from outside: request bodies, module images and debugger frames.
#pragma once

#include <cstring>
#include <string_view>

#include "engine/error/raise.h"

namespace morv {

// Knows where its bytes end, and raises the error it was given instead of reading past that.
class byte_cursor {
 public:
  byte_cursor(std::string_view bytes, error::plain too_short)
      : rest_{bytes}, too_short_{too_short} {}

  bool at_end() const { return rest_.empty(); }
  std::string_view rest() const { return rest_; }

  // Ask this before allocating anything for a count that the bytes announce.
  void require(std::size_t count, std::size_t bytes_each = 1) const {
    if (count > rest_.size() / bytes_each) raise_eval_error(too_short_);
  }

  std::string_view take(std::size_t count, std::size_t bytes_each = 1) {
    require(count, bytes_each);
    const std::string_view taken = rest_.substr(0, count * bytes_each);
    rest_.remove_prefix(taken.size());
    return taken;
  }

  // A number or a layout, in the machine's own little-endian order.
  template <class Plain>
  Plain read() {
    Plain value;
    std::memcpy(&value, take(sizeof value).data(), sizeof value);
    return value;
  }

 private:
  std::string_view rest_;
  error::plain too_short_;
};

}  // namespace morv
