// The records of the response. Scripts send values and alerts while they run; the run ends with a
// completion or an error record, and the token record.
//
//   s name value                       a value (alerts use the name XYZBCA_ALERT_ABCZYX)
//   A count name value...              an Array
//   H count name (key value)...        a Hash
//   C arrays hashes sends 0            the completion, four counts
//   S code message                     an error
//   X plain scrambled                  the session token
//
// Numbers are written 'N'+L (Integer) or 'a'+L (Float) and L characters. A nested Array or Hash is
// sent before its parent as a record of its own, whose name the parent carries.
#pragma once

#include <string>
#include <string_view>

#include "engine/eval/eval.h"

namespace morv {

// Writes to standard output at once, whatever the run.
void front_print_always(std::string_view text);

// "C" and the counts so far.
std::string front_completion_record();

// The S record of an error value, a thrown String, or anything else.
std::string front_error_record(std::string_view code, std::string_view message);
std::string front_thrown_record(value_word thrown);

// Always plain, whatever the message holds: the form of the host's own failures.
std::string front_plain_error_record(std::string_view code, std::string_view message);

op_handler js_send_to_front, js_alert_to_front;

}  // namespace morv
