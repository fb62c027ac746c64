// Values by 24-bit colour, in one open-addressed table that doubles before it is half full:
// the GIF export's colour counts and its colours' palette entries.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

template <class Value>
class ColourTable {
public:
    // The value of `rgb` (its low 24 bits), a new one value-initialized with `added` set.
    // The reference holds until the next colour is added.
    Value& slot(std::uint32_t rgb, bool& added) {
        if ((used_ + 1) * 2 > keys_.size()) grow();
        std::uint32_t key = (rgb & 0xffffff) | kUsed;
        size_t s = probe(keys_, key);
        added = keys_[s] == 0;
        if (added) {
            keys_[s] = key;
            values_[s] = Value{};
            ++used_;
        }
        return values_[s];
    }

    size_t size() const { return used_; }

    // Calls f(rgb, value) for every colour in the table.
    template <class F>
    void forEach(F f) const {
        for (size_t i = 0; i < keys_.size(); ++i)
            if (keys_[i] != 0) f(keys_[i] & 0xffffff, values_[i]);
    }

private:
    static constexpr std::uint32_t kUsed = 0x1000000;  // marks a key: a used slot is never 0
    static constexpr size_t kFirstSlots = size_t(1) << 14;

    // The slot holding `key`, or the empty one where it goes.
    static size_t probe(const std::vector<std::uint32_t>& keys, std::uint32_t key) {
        size_t mask = keys.size() - 1;
        size_t s = (key * 2654435761u >> 8) & mask;
        while (keys[s] != 0 && keys[s] != key) s = (s + 1) & mask;
        return s;
    }

    void grow() {
        std::vector<std::uint32_t> keys(keys_.empty() ? kFirstSlots : keys_.size() * 2, 0);
        std::vector<Value> values(keys.size());
        for (size_t i = 0; i < keys_.size(); ++i) {
            if (keys_[i] == 0) continue;
            size_t s = probe(keys, keys_[i]);
            keys[s] = keys_[i];
            values[s] = values_[i];
        }
        keys_ = std::move(keys);
        values_ = std::move(values);
    }

    std::vector<std::uint32_t> keys_;
    std::vector<Value> values_;
    size_t used_ = 0;
};

}  // namespace platform
