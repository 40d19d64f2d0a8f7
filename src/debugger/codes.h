// The errors of the debugger link.
#pragma once

#include "engine/error/error_kind.h"

namespace morv::error {

inline constexpr plain link_broken{1850, "ソケット通信不正"};
inline constexpr plain debug_ended{1855, "デバッグ終了"};

}  // namespace morv::error
