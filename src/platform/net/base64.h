// Base64 of bytes, by OpenSSL.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Standard alphabet, "=" padding, no line breaks.
std::string encodeBase64(std::string_view bytes);

}  // namespace platform
