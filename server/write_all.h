// Writing a whole buffer to a file descriptor, through short writes and interrupted calls.
#pragma once

#include <string_view>

namespace server {

// False when a write failed; errno says why.
bool writeAll(int fd, std::string_view bytes);

}  // namespace server
