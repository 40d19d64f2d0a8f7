// The built-in statements of the Redis bridge: the rows this folder gives the op_handler_table.
// Each evaluates its own operands.
#pragma once

#include "engine/eval/eval.h"

namespace morv {

// connections.cpp
op_handler js_open_db, js_close_db;

// commands.cpp
op_handler js_redis_command, js_redis_execute, js_redis_lremove, js_redis_linsert;

// key_builtins.cpp
op_handler js_redis_get, js_record_hash, js_record_map, js_redis_keys, js_redis_delete;

// aggregate.cpp
op_handler js_redis_aggregate;

// placeholders.cpp: a bind placeholder of an expression part (see placeholders.h).
op_handler js_bind_placeholder;

}  // namespace morv
