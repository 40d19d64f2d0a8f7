// Placeholders until this folder is built.
#include "redis/connections.h"

namespace morv {

void rds_set_connect_commands(std::span<const std::string>) {}
void rds_close_all_connections() noexcept {}

}  // namespace morv
