// Replies as script values. Every value given is fresh, and each container holds its elements.
#pragma once

#include "engine/error/error_kind.h"
#include "engine/value/word.h"
#include "redis/client.h"

namespace morv {

// A reply where a script wants its value: a status is true, and an error reply raises 6205 with
// its text.
value_word rds_reply_to_value(const redis_reply& reply);

// A reply inside an array or a map: a status is undefined, and what cannot be converted raises
// `refused`.
value_word rds_reply_to_element(const redis_reply& reply, error::plain refused);

// A map reply, whose keys must be strings.
value_word rds_reply_to_hash(const redis_reply& reply);

}  // namespace morv
