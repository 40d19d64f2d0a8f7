// The assignments whose value may grow the target's text where it stands, as `+=` grows it:
// x = x + t, x = `${x}t` and x = x.concat(t), also behind parentheses and as a conditional's
// choice. They are found once, where the code is read: by the parser, and by the image loader for
// code that an image brings.
#pragma once

#include "engine/value/operation.h"

namespace morv {

// Makes an op_assign node op_assign_text when its value has one of the shapes; leaves any other
// node alone. Whether the text really grows is decided where the value is stored, so a shape
// found here never changes a result.
void parse_mark_text_growth(operation_node& node);

// The shape that gathers a text for its assignment, when `value` has one; else none.
enum class text_shape : std::uint8_t { none, plus, template_literal, concat };
text_shape text_shape_of(value_word value);

}  // namespace morv
