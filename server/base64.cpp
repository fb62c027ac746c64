/*
 * Decodes Base64 strictly, giving nullopt for input that breaks the format. Line breaks are
 * dropped first, then the symbols are turned through a lookup table into bytes, four to three.
 * Padding is required and leftover bits must be zero, so apart from line breaks just one text
 * decodes to given bytes. Empty text gives an empty string.
 */
#include "server/base64.h"

#include <array>
#include <cstdint>

namespace server {

namespace {

constexpr std::uint8_t kInvalid = 0xFF;

// '=' stays kInvalid too, so padding anywhere but at the very end is refused by the same test as a
// foreign character.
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

bool hasLineBreaks(std::string_view text) {
    return text.find('\n') != std::string_view::npos || text.find('\r') != std::string_view::npos;
}

std::optional<std::string> decodeSymbols(std::string_view symbols) {
    if (symbols.size() % 4 != 0) return std::nullopt;
    std::size_t padding = 0;
    // A non-empty text has at least four symbols here, so size() - 2 stays in range.
    if (!symbols.empty() && symbols.back() == '=') padding = symbols[symbols.size() - 2] == '=' ? 2 : 1;

    std::string bytes(symbols.size() / 4 * 3, '\0');
    char* out = bytes.data();
    // The cast keeps bytes from 0x80 up from becoming negative indexes where char is signed.
    auto sextet = [&](std::size_t i) { return std::uint32_t(kSextets[static_cast<unsigned char>(symbols[i])]); };
    // Whole groups of four symbols, three bytes each. A sextet is below 64: kInvalid is not.
    const std::size_t groups = (symbols.size() - padding) / 4;
    for (std::size_t g = 0; g < groups; ++g) {
        const std::size_t i = 4 * g;
        const std::uint32_t a = sextet(i), b = sextet(i + 1), c = sextet(i + 2), d = sextet(i + 3);
        if ((a | b | c | d) & 0xC0) return std::nullopt;
        // "TWFu" has sextets 19, 22, 5, 46, which join to 0x4D616E: "Man".
        const std::uint32_t bits = a << 18 | b << 12 | c << 6 | d;
        *out++ = static_cast<char>(bits >> 16);
        *out++ = static_cast<char>(bits >> 8);
        *out++ = static_cast<char>(bits);
    }
    // The last group: two symbols carry one byte, three carry two; the rest must be zero bits.
    if (padding > 0) {
        const std::size_t i = 4 * groups;
        const std::uint32_t a = sextet(i), b = sextet(i + 1), c = padding == 1 ? sextet(i + 2) : 0;
        if ((a | b | c) & 0xC0) return std::nullopt;
        const std::uint32_t bits = a << 18 | b << 12 | c << 6;
        // "TQ==" gives 0x4D0000 and passes as "M"; "TR==" gives 0x4D1000 and is refused.
        if (padding == 2 && (bits & 0xFFFF)) return std::nullopt;
        if (padding == 1 && (bits & 0xFF)) return std::nullopt;
        *out++ = static_cast<char>(bits >> 16);
        if (padding == 1) *out++ = static_cast<char>(bits >> 8);
    }
    // Cuts the bytes that padding stood for: "TWE=" reserves three and keeps two.
    bytes.resize(std::size_t(out - bytes.data()));
    return bytes;
}

}  // namespace

std::optional<std::string> decodeBase64(std::string_view text) {
    // Most uploads are not wrapped: their symbols are decoded where they are.
    if (!hasLineBreaks(text)) return decodeSymbols(text);
    return decodeSymbols(withoutLineBreaks(text));
}

}  // namespace server
