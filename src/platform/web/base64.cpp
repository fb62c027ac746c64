// Base64 for the web build, which has no OpenSSL: the same output as the desktop's.
#include "platform/net/base64.h"

namespace platform {

std::string encodeBase64(std::string_view bytes) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    // Four characters for every three bytes begun: 4 bytes reserve (4 + 2) / 3 * 4 = 8.
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t at = 0;
    for (; at + 3 <= bytes.size(); at += 3) {
        // Without the unsigned cast, a byte above 127 could sign-extend and spoil its neighbours'
        // bits.
        auto b = [&](std::size_t i) { return unsigned(static_cast<unsigned char>(bytes[at + i])); };
        // "Man" packs to 0x4d616e, whose six-bit groups 19, 22, 5, 46 give "TWFu".
        unsigned v = b(0) << 16 | b(1) << 8 | b(2);
        for (int shift : {18, 12, 6, 0}) text += kAlphabet[(v >> shift) & 63];
    }
    // A lone "M" gives groups 19 and 16, hence "TQ=="; two bytes fill three characters and one
    // "=".
    if (std::size_t rest = bytes.size() - at; rest > 0) {
        unsigned v = unsigned(static_cast<unsigned char>(bytes[at])) << 16;
        if (rest == 2) v |= unsigned(static_cast<unsigned char>(bytes[at + 1])) << 8;
        text += kAlphabet[(v >> 18) & 63];
        text += kAlphabet[(v >> 12) & 63];
        text += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        text += '=';
    }
    return text;
}

}  // namespace platform
