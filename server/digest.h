// A short digest of bytes, naming a version of them.
#pragma once

#include <string>
#include <string_view>

namespace server {

// 128 bits of the bytes' SHA-256 in hex.
std::string digestOf(std::string_view bytes);

}  // namespace server
