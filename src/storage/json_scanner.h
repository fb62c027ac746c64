// A strict JSON scanner for a reader that takes a document piece by piece: the next byte
// past white space, a number, a string, a literal, or a whole value checked and passed over.
// It reads bytes held in memory, or a file a chunk at a time so that the text is never held
// whole. It accepts what RFC 8259 allows and nlohmann's strict parser takes: a UTF-8 byte
// order mark may open the text, and a NUL byte ends it; a number beyond a double's range is
// refused, strings must be well-formed UTF-8 with paired surrogate escapes.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace storage {

class JsonScanner {
public:
    // The bytes, which must outlive the scanner.
    explicit JsonScanner(std::string_view bytes);
    // An open file, closed with the scanner; reading more than `limit` bytes fails.
    JsonScanner(int fd, std::size_t limit);
    ~JsonScanner();
    JsonScanner(const JsonScanner&) = delete;
    JsonScanner& operator=(const JsonScanner&) = delete;

    // Passes over a byte order mark at the start of the text; false for a broken one.
    [[nodiscard]] bool skipByteOrderMark();
    // The next byte that is not white space, left unread; -1 at the end of the input.
    int peek() {
        for (;;) {
            for (; pos_ < end_; ++pos_)
                if (*pos_ != ' ' && *pos_ != '\n' && *pos_ != '\r' && *pos_ != '\t') return static_cast<unsigned char>(*pos_);
            if (!more(1)) return -1;
        }
    }
    // Reads the next byte past white space when it is c.
    [[nodiscard]] bool take(char c) {
        if (peek() != c) return false;
        ++pos_;
        return true;
    }
    // Only white space is left, up to the end of the input or a NUL byte.
    [[nodiscard]] bool atEnd() {
        int c = peek();
        return c == -1 || c == 0;
    }

    // Each reads the value that starts at the next byte, false when it is not one.
    [[nodiscard]] bool number(double& value);
    // The decoded text goes into *text (replacing what it held) unless text is null.
    [[nodiscard]] bool string(std::string* text);
    [[nodiscard]] bool literal(std::string_view word);
    // Any value, checked and dropped. A container there is at nesting `depth`, and no
    // container may be deeper than maxDepth.
    [[nodiscard]] bool skipValue(int depth, int maxDepth);

    // The object or array at the next byte, with each() called to read each member's value
    // (returning false to stop). An object's keys are decoded into *key unless key is null.
    template <class Each>
    [[nodiscard]] bool container(std::string* key, Each each) {
        const bool object = peek() == '{';
        const char close = object ? '}' : ']';
        ++pos_;
        if (take(close)) return true;
        do {
            if (object && !(peek() == '"' && string(key) && take(':'))) return false;
            if (!each()) return false;
        } while (take(','));
        return take(close);
    }

    // Whether reading the file failed (an error, or more than its limit).
    [[nodiscard]] bool failed() const { return failed_; }

private:
    // Makes at least n bytes readable from pos_ when the input has them, reading on.
    [[nodiscard]] bool have(std::size_t n) { return std::size_t(end_ - pos_) >= n || more(n); }
    // Reads on; whether n bytes are then readable.
    [[nodiscard]] bool more(std::size_t n);
    [[nodiscard]] bool escape(std::string* text);
    [[nodiscard]] bool utf8Sequence(std::string* text);

    const char* pos_ = nullptr;
    const char* end_ = nullptr;
    int fd_ = -1;                   // -1 once everything is in hand
    std::unique_ptr<char[]> buffer_;
    std::size_t capacity_ = 0;
    std::size_t read_ = 0, limit_ = 0;
    bool failed_ = false;
};

}  // namespace storage
