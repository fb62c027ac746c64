/*
 * Takes UTF-8 text apart by code points and encodes single ones. Splitting, counting and finding
 * offsets all step with sequenceLength, so they agree on where each code point starts, even in
 * broken text. It returns at least 1 inside the text, which is what makes those loops end. It
 * looks only at bit patterns; isWellFormed makes the finer checks on a piece that split() has cut.
 */
#include "gui/utf8.h"

namespace gui::utf8 {

namespace {

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length of the sequence that starts at text[i], 1 for a stray byte.
size_t sequenceLength(const std::string& text, size_t i) {
    unsigned char c = text[i];
    // The top bits of the first byte give the length: 0xE2 >> 4 is 0xE, so three bytes. A
    // continuation byte or any other pattern counts as 1.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    // A sequence cut off by the end of the text is taken byte by byte, and the loop below never
    // reads past the end.
    if (i + n > text.size()) return 1;
    for (size_t k = 1; k < n; ++k)
        if (!isContinuation(text[i + k])) return 1;
    return n;
}

}  // namespace

// The first byte carries the length mark and the top bits, each later byte six more bits: U+F075
// becomes EF 81 B5.
std::string encode(char32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
    return out;
}

std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size();) {
        size_t n = sequenceLength(text, i);
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

size_t lengthAt(const std::string& text, size_t at) { return sequenceLength(text, at); }

// Also refuses overlong forms, surrogates and values above U+10FFFF.
bool isWellFormed(const std::string& cp) {
    // Expects one piece from split(), whose continuation bytes are already checked; only the
    // ranges of the first two bytes are left to test.
    if (cp.empty()) return false;
    auto b = [&cp](size_t i) { return (unsigned char)cp[i]; };
    switch (cp.size()) {
        case 1: return b(0) < 0x80;
        // C0 and C1 could only start overlong forms of ASCII.
        case 2: return b(0) >= 0xC2;
        case 3: return !(b(0) == 0xE0 && b(1) < 0xA0) && !(b(0) == 0xED && b(1) >= 0xA0);
        case 4: return !(b(0) == 0xF0 && b(1) < 0x90) && (b(0) < 0xF4 || (b(0) == 0xF4 && b(1) < 0x90));
    }
    return false;
}

bool isControl(const std::string& cp) {
    if (cp.size() == 1) return (unsigned char)cp[0] < 0x20 || cp[0] == 0x7F;
    // U+0080..U+009F: C2 80..C2 9F
    return cp.size() == 2 && (unsigned char)cp[0] == 0xC2 && (unsigned char)cp[1] < 0xA0;
}

// In "aéb" index 2 gives byte 3, because "é" takes two bytes.
size_t offsetOf(const std::string& text, size_t index) {
    size_t at = 0;
    for (size_t i = 0; i < index && at < text.size(); ++i) at += sequenceLength(text, at);
    return at;
}

size_t count(const std::string& text) {
    size_t n = 0;
    for (size_t at = 0; at < text.size(); at += sequenceLength(text, at)) ++n;
    return n;
}

void popBack(std::string& text) {
    if (text.empty()) return;
    // The text is split from its start so that the piece removed is the same one split() reports
    // last, stray bytes included.
    auto points = split(text);
    text.resize(text.size() - points.back().size());
}

}  // namespace gui::utf8
