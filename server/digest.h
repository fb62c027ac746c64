// A short digest of bytes, naming a version of them.
#pragma once

#include <string>
#include <string_view>

namespace server {

// The bytes' SHA-256 in hex (64 characters).
std::string sha256Of(std::string_view bytes);
// 128 bits of the bytes' SHA-256 in hex.
std::string digestOf(std::string_view bytes);

}  // namespace server
