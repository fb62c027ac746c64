#include "platform/net/base64.h"

#include <openssl/evp.h>

#include <climits>

namespace platform {

std::string encodeBase64(std::string_view bytes) {
    // EVP_EncodeBlock takes an int length: larger inputs go in pieces of a multiple of 3
    // bytes, so that no padding falls between them.
    constexpr std::size_t kPiece = std::size_t(INT_MAX) / 4 * 3;
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');  // room for its terminating NUL
    std::size_t written = 0;
    for (std::size_t at = 0; at < bytes.size(); at += kPiece) {
        std::string_view piece = bytes.substr(at, kPiece);
        auto* out = reinterpret_cast<unsigned char*>(text.data() + written);
        auto* in = reinterpret_cast<const unsigned char*>(piece.data());
        written += std::size_t(EVP_EncodeBlock(out, in, int(piece.size())));
    }
    text.resize(written);
    return text;
}

}  // namespace platform
