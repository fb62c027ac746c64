#include "storage/json_scanner.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>

#include <fast_float/fast_float.h>

namespace storage {

namespace {

// The file is read this many bytes at a time (more only for a value longer than that).
constexpr std::size_t kChunkBytes = 1 << 16;

// Bytes a string holds as they are: printable ASCII but the quote and the backslash.
constexpr std::array<bool, 256> makePlainBytes() {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x80; ++c) plain[std::size_t(c)] = c != '"' && c != '\\';
    return plain;
}
constexpr std::array<bool, 256> kPlainBytes = makePlainBytes();

bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The code unit of the four hex digits at p, or -1.
int hexUnit(const char* p) {
    int unit = 0;
    for (int i = 0; i < 4; ++i) {
        int d = hexDigit(p[i]);
        if (d < 0) return -1;
        unit = unit * 16 + d;
    }
    return unit;
}

void appendUtf8(std::string& text, int cp) {
    auto byte = [&](int b) { text += static_cast<char>(b); };
    if (cp < 0x80) {
        byte(cp);
    } else if (cp < 0x800) {
        byte(0xC0 | cp >> 6);
        byte(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        byte(0xE0 | cp >> 12);
        byte(0x80 | (cp >> 6 & 0x3F));
        byte(0x80 | (cp & 0x3F));
    } else {
        byte(0xF0 | cp >> 18);
        byte(0x80 | (cp >> 12 & 0x3F));
        byte(0x80 | (cp >> 6 & 0x3F));
        byte(0x80 | (cp & 0x3F));
    }
}

// A number as scanned: its digits while there are at most 15 of them (a double holds those
// exactly), how many follow the point, whether it has a fraction or an exponent.
struct ScannedNumber {
    bool negative = false, whole = true, exponent = false;
    int digitCount = 0, decimals = 0;
    std::uint64_t digits = 0;

    // Without exponent and of at most 15 digits, the number is one division of two doubles
    // held exactly (10^15 at most), which rounds correctly.
    bool simple() const { return !exponent && digitCount <= 15; }
    double value() const {
        constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        double v = decimals == 0 ? double(digits) : double(digits) / kPowersOfTen[decimals];
        return negative ? -v : v;
    }
};

// Scans the number that starts at p up to its end: nullptr when it is malformed, `last`
// when it reaches last and more may follow (unless `final`).
const char* scanNumber(const char* p, const char* last, bool final, ScannedNumber& n) {
    auto digit = [&] { return p < last && isDigit(*p); };
    auto takeDigits = [&](bool decimals) {
        for (; digit(); ++p) {
            if (++n.digitCount <= 15) n.digits = n.digits * 10 + std::uint64_t(*p - '0');
            if (decimals) ++n.decimals;
        }
    };
    auto cut = [&] { return p == last && !final ? last : nullptr; };  // malformed, or cut off
    n = ScannedNumber();
    if (p < last && *p == '-') ++p, n.negative = true;
    if (p < last && *p == '0') {
        ++p;
    } else if (digit()) {
        takeDigits(false);
    } else {
        return cut();
    }
    if (p < last && *p == '.') {
        ++p;
        if (!digit()) return cut();
        takeDigits(true);
        n.whole = false;
    }
    if (p < last && (*p == 'e' || *p == 'E')) {
        ++p;
        if (p < last && (*p == '+' || *p == '-')) ++p;
        if (!digit()) return cut();
        while (digit()) ++p;
        n.whole = false;
        n.exponent = true;
    }
    return p;
}

}  // namespace

JsonScanner::JsonScanner(std::string_view bytes) : pos_(bytes.data()), end_(bytes.data() + bytes.size()) {}

JsonScanner::JsonScanner(int fd, std::size_t limit) : fd_(fd), limit_(limit) {}

JsonScanner::~JsonScanner() {
    if (fd_ >= 0) ::close(fd_);
}

bool JsonScanner::more(std::size_t n) {
    const std::size_t kept = std::size_t(end_ - pos_);
    if (fd_ < 0) return kept >= n;
    // What is left moves to the front, into a larger buffer when a value needs more room.
    if (n > capacity_) {
        const std::size_t capacity = std::max({n, 2 * capacity_, kChunkBytes});
        auto larger = std::make_unique<char[]>(capacity);
        if (kept > 0) std::memcpy(larger.get(), pos_, kept);
        buffer_ = std::move(larger);
        capacity_ = capacity;
    } else if (kept > 0) {
        std::memmove(buffer_.get(), pos_, kept);
    }
    std::size_t filled = kept;
    while (filled < n) {
        ssize_t got = ::read(fd_, buffer_.get() + filled, capacity_ - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got > 0) read_ += std::size_t(got);
        if (got < 0 || read_ > limit_) failed_ = true;  // an error, or the file grew since it was opened
        if (got <= 0 || failed_) {
            ::close(fd_);
            fd_ = -1;
            break;
        }
        filled += std::size_t(got);
    }
    pos_ = buffer_.get();
    end_ = pos_ + filled;
    return filled >= n;
}

bool JsonScanner::skipByteOrderMark() {
    if (!have(1) || static_cast<unsigned char>(*pos_) != 0xEF) return true;
    if (!have(3) || pos_[1] != '\xBB' || pos_[2] != '\xBF') return false;
    pos_ += 3;
    return true;
}

bool JsonScanner::number(double& value) {
    peek();
    ScannedNumber n;
    const char* end = nullptr;
    for (;;) {
        const bool final = fd_ < 0;
        end = scanNumber(pos_, end_, final, n);
        if (!end) return false;
        if (end < end_ || final) break;
        // It may go on in the next chunk; the next scan sees whether it did.
        static_cast<void>(more(std::size_t(end_ - pos_) + 1));
    }
    if (n.simple()) {
        value = n.value();
    } else {
        auto [parsed, ec] = fast_float::from_chars(pos_, end, value);
        if (parsed != end || (ec != std::errc() && ec != std::errc::result_out_of_range) || !std::isfinite(value))
            return false;
    }
    if (n.whole && value == 0) value = 0;  // "-0" is the integer 0
    pos_ = end;
    return true;
}

bool JsonScanner::string(std::string* text) {
    if (peek() != '"') return false;
    ++pos_;
    if (text) text->clear();
    for (;;) {
        const char* run = pos_;
        while (run < end_ && kPlainBytes[static_cast<unsigned char>(*run)]) ++run;
        if (text) text->append(pos_, run);
        pos_ = run;
        if (pos_ == end_) {
            if (!more(1)) return false;
            continue;
        }
        if (*pos_ == '"') {
            ++pos_;
            return true;
        }
        if (!(*pos_ == '\\' ? escape(text) : utf8Sequence(text))) return false;
    }
}

bool JsonScanner::escape(std::string* text) {
    if (!have(2)) return false;
    char decoded;
    switch (pos_[1]) {
        case '"': decoded = '"'; break;
        case '\\': decoded = '\\'; break;
        case '/': decoded = '/'; break;
        case 'b': decoded = '\b'; break;
        case 'f': decoded = '\f'; break;
        case 'n': decoded = '\n'; break;
        case 'r': decoded = '\r'; break;
        case 't': decoded = '\t'; break;
        case 'u': {
            if (!have(6)) return false;
            int cp = hexUnit(pos_ + 2);
            std::size_t length = 6;
            if (cp < 0 || (cp >= 0xDC00 && cp <= 0xDFFF)) return false;
            if (cp >= 0xD800 && cp <= 0xDBFF) {  // a high surrogate: its low one must follow
                if (!have(12) || pos_[6] != '\\' || pos_[7] != 'u') return false;
                int low = hexUnit(pos_ + 8);
                if (low < 0xDC00 || low > 0xDFFF) return false;
                cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                length = 12;
            }
            if (text) appendUtf8(*text, cp);
            pos_ += length;
            return true;
        }
        default: return false;
    }
    if (text) *text += decoded;
    pos_ += 2;
    return true;
}

// A character of two to four bytes (anything else not plain is refused: control characters,
// stray continuation bytes, overlong forms, surrogates, beyond U+10FFFF).
bool JsonScanner::utf8Sequence(std::string* text) {
    const unsigned char lead = static_cast<unsigned char>(*pos_);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the second byte's range
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return false;
    }
    if (!have(length)) return false;
    const unsigned char second = static_cast<unsigned char>(pos_[1]);
    if (second < low || second > high) return false;
    for (std::size_t i = 2; i < length; ++i)
        if ((static_cast<unsigned char>(pos_[i]) & 0xC0) != 0x80) return false;
    if (text) text->append(pos_, length);
    pos_ += length;
    return true;
}

bool JsonScanner::literal(std::string_view word) {
    peek();
    if (!have(word.size()) || std::memcmp(pos_, word.data(), word.size()) != 0) return false;
    pos_ += word.size();
    return true;
}

bool JsonScanner::skipValue(int depth, int maxDepth) {
    switch (peek()) {
        case '{':
        case '[': return depth <= maxDepth && container(nullptr, [&] { return skipValue(depth + 1, maxDepth); });
        case '"': return string(nullptr);
        case 't': return literal("true");
        case 'f': return literal("false");
        case 'n': return literal("null");
        default: {
            double value;
            return number(value);
        }
    }
}

}  // namespace storage
