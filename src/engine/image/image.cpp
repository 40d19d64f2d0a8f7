// A placeholder until this folder is built.
#include "engine/image/image.h"

namespace morv {

void area_image_load(std::string_view, unsigned, statement_list&) {
  raise_eval_error(error::operation_not_allowed);
}

}  // namespace morv
