#include "platform/video/gif_lzw.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace platform {

namespace {

constexpr int kClear = 256, kEnd = 257, kFirstFree = 258;
constexpr int kLastCode = 4095;  // the dictionary is full there and starts over
constexpr int kFirstWidth = 9, kMaxWidth = 12;

class Compressor {
public:
    Compressor(std::uint8_t runIndex, std::vector<std::uint8_t>& out) : runIndex_(runIndex), out_(out) {
        emit(kClear);
        reset();
    }

    void compress(const std::uint8_t* in, size_t count) {
        if (count == 0) return finish();
        int current = in[0];  // the code of the string matched so far
        int run = in[0] == runIndex_ ? 1 : 0;  // its length when it is all runIndex, else 0
        for (size_t i = 1; i < count;) {
            std::uint8_t next = in[i];
            if (run > 0 && next == runIndex_) {
                // The match grows along the run as far as the dictionary holds runs (looking
                // one past that, to see whether the run goes on).
                size_t ahead = runLength(in + i, std::min(count - i, size_t(longestRun_ - run) + 1));
                size_t reach = std::min(size_t(run) + ahead, size_t(longestRun_));
                i += reach - size_t(run);
                current = runCodes_[reach];
                run = int(reach);
                if (i < count && in[i] == runIndex_) {  // the run goes on: one longer is new
                    emit(current);
                    if (!full()) runCodes_[size_t(++longestRun_)] = next_++;
                    else restart();
                    current = runIndex_;
                    run = 1;
                    ++i;
                }
                continue;
            }
            int key = current << 8 | next;
            if (int code = find(key); code >= 0) {
                current = code;
                run = 0;
            } else {
                emit(current);
                if (!full()) add(key, next_++);
                else restart();
                current = next;
                run = next == runIndex_ ? 1 : 0;
            }
            ++i;
        }
        emit(current);
        finish();
    }

private:
    static constexpr size_t kSlots = 8192;  // twice the codes: short probes

    // How many of `in` are runIndex from the start, eight at a time.
    size_t runLength(const std::uint8_t* in, size_t count) const {
        static_assert(std::endian::native == std::endian::little, "the first index is a word's lowest byte");
        const std::uint64_t run = 0x0101010101010101u * runIndex_;
        size_t n = 0;
        for (; n + 8 <= count; n += 8) {
            std::uint64_t word;
            std::memcpy(&word, in + n, 8);
            if (word != run) return n + size_t(std::countr_zero(word ^ run) / 8);
        }
        while (n < count && in[n] == runIndex_) ++n;
        return n;
    }

    bool full() const { return next_ >= kLastCode; }

    void reset() {
        next_ = kFirstFree;
        width_ = kFirstWidth;
        keys_.fill(-1);
        runCodes_[1] = runIndex_;
        longestRun_ = 1;
    }

    void restart() {
        emit(kClear);
        reset();
    }

    static size_t slotOf(int key) { return (size_t(key) * 2654435761u >> 7) & (kSlots - 1); }

    int find(int key) const {
        for (size_t s = slotOf(key);; s = (s + 1) & (kSlots - 1)) {
            if (keys_[s] == key) return codes_[s];
            if (keys_[s] < 0) return -1;
        }
    }

    void add(int key, int code) {
        size_t s = slotOf(key);
        while (keys_[s] >= 0) s = (s + 1) & (kSlots - 1);
        keys_[s] = key;
        codes_[s] = std::uint16_t(code);
    }

    // Writes a code at the current width; the width grows once the next free code needs it,
    // as the decoder's does after reading this code.
    void emit(int code) {
        bits_ |= std::uint64_t(code) << pending_;
        pending_ += width_;
        while (pending_ >= 8) {
            out_.push_back(std::uint8_t(bits_));
            bits_ >>= 8;
            pending_ -= 8;
        }
        if (next_ >= (1 << width_) && width_ < kMaxWidth) ++width_;
    }

    void finish() {
        emit(kEnd);
        if (pending_ > 0) out_.push_back(std::uint8_t(bits_));
    }

    std::uint8_t runIndex_;
    std::vector<std::uint8_t>& out_;
    std::uint64_t bits_ = 0;
    int pending_ = 0;
    int next_ = kFirstFree, width_ = kFirstWidth;
    std::array<int, kSlots> keys_;
    std::array<std::uint16_t, kSlots> codes_;
    std::array<int, kLastCode + 2> runCodes_;  // runCodes_[k]: the code of runIndex k times
    int longestRun_ = 1;
};

}  // namespace

void compressIndices(const std::uint8_t* indices, size_t count, std::uint8_t runIndex, std::vector<std::uint8_t>& out) {
    Compressor(runIndex, out).compress(indices, count);
}

}  // namespace platform
