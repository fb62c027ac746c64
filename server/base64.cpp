#include "server/base64.h"

#include <array>
#include <cstdint>

namespace server {

namespace {

constexpr std::uint8_t kInvalid = 0xFF;

constexpr std::array<std::uint8_t, 256> makeSextets() {
    std::array<std::uint8_t, 256> table{};
    table.fill(kInvalid);
    constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (std::size_t i = 0; i < alphabet.size(); ++i) table[static_cast<unsigned char>(alphabet[i])] = static_cast<std::uint8_t>(i);
    return table;
}

constexpr std::array<std::uint8_t, 256> kSextets = makeSextets();

std::string withoutLineBreaks(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    for (char c : text)
        if (c != '\r' && c != '\n') kept += c;
    return kept;
}

}  // namespace

std::optional<std::string> decodeBase64(std::string_view text) {
    const std::string symbols = withoutLineBreaks(text);
    if (symbols.size() % 4 != 0) return std::nullopt;
    std::size_t padding = 0;
    if (!symbols.empty() && symbols.back() == '=') padding = symbols[symbols.size() - 2] == '=' ? 2 : 1;

    std::string bytes;
    bytes.reserve(symbols.size() / 4 * 3);
    const std::size_t dataLength = symbols.size() - padding;
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < dataLength; ++i) {
        std::uint8_t sextet = kSextets[static_cast<unsigned char>(symbols[i])];
        if (sextet == kInvalid) return std::nullopt;
        bits = bits << 6 | sextet;
        if (i % 4 == 3) {
            bytes += static_cast<char>(bits >> 16);
            bytes += static_cast<char>(bits >> 8);
            bytes += static_cast<char>(bits);
            bits = 0;
        }
    }
    // The last group: two symbols carry one byte, three carry two; the rest must be zero bits.
    if (padding == 2) {
        if (bits & 0x0F) return std::nullopt;
        bytes += static_cast<char>(bits >> 4);
    } else if (padding == 1) {
        if (bits & 0x03) return std::nullopt;
        bytes += static_cast<char>(bits >> 10);
        bytes += static_cast<char>(bits >> 2);
    }
    return bytes;
}

}  // namespace server
