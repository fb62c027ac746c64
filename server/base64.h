// Strict Base64 decoding (standard alphabet, "=" padding to a multiple of 4).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace server {

// The decoded bytes; nothing when the text is not Base64: a character outside the alphabet,
// a length that is not a multiple of 4, "=" anywhere but in the last one or two places, or
// padding bits that are not zero. Line breaks (CR, LF) are skipped, since wrapped Base64 is
// common; a space is not, because it is what a "+" becomes in a form-decoded body.
std::optional<std::string> decodeBase64(std::string_view text);

}  // namespace server
