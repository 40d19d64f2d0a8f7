// The errors of the image loader.
#pragma once

#include "engine/error/error_kind.h"

namespace morv::error {

inline constexpr plain image_records_full{1435, "Buffer Overflow(Area DW16)"};
// Whatever is wrong with an image, it is refused before any of it runs. The text says what.
inline constexpr with_text damaged_image{1190, "モジュールイメージ不正 (%s)"};

}  // namespace morv::error
