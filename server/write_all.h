// Writing a whole buffer to a file descriptor, through short writes and interrupted calls.
#pragma once

#include <string_view>

#include "model/result.h"

namespace server {

// Success, or the system's reason the write failed ("No space left on device").
model::Result<> writeAll(int fd, std::string_view bytes);

}  // namespace server
