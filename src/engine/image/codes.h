// The errors of the image loader.
#pragma once

#include <string_view>

#include "engine/error/raise.h"

namespace morv::error {

inline constexpr plain image_records_full{1435, "Buffer Overflow(Area DW16)"};
// Whatever is wrong with an image, it is refused before any of it runs. The text says what.
inline constexpr with_text damaged_image{1190, "モジュールイメージ不正 (%s)"};

}  // namespace morv::error

namespace morv {

// Refuses a damaged image, naming the part that is wrong.
[[noreturn]] inline void image_refuse(std::string_view what) {
  raise_eval_error(error::damaged_image, what);
}

}  // namespace morv
