// What the web toolchain's C++ library (emscripten 3.1.6's libc++) lacks of C++20, for the web
// build only (force-included there): std::bit_cast, and floating-point from_chars and to_chars.
#pragma once

#include <bit>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace std {

#ifndef __cpp_lib_bit_cast
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
#endif

// The shortest text that reads back as `value`, in fixed or scientific notation, whichever is
// shorter (fixed on a tie): what the standard's to_chars(first, last, double) writes.
inline to_chars_result to_chars(char* first, char* last, double value) {
    char scientific[40], fixed[400];
    int precision = 0;
    for (; precision < 17; ++precision) {
        std::snprintf(scientific, sizeof scientific, "%.*e", precision, value);
        if (std::strtod(scientific, nullptr) == value) break;
    }
    int exponent = std::atoi(std::strchr(scientific, 'e') + 1);
    int decimals = precision - exponent > 0 ? precision - exponent : 0;
    std::snprintf(fixed, sizeof fixed, "%.*f", decimals, value);
    const char* best = std::strlen(fixed) <= std::strlen(scientific) ? fixed : scientific;
    std::size_t size = std::strlen(best);
    if (std::size_t(last - first) < size) return {last, errc::value_too_large};
    std::memcpy(first, best, size);
    return {first + size, errc()};
}

// Plain decimal text (no leading "+", spaces, "0x", "inf" or "nan"), as from_chars's general format reads it.
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    std::string text(first, last);
    std::size_t digits = text.find_first_not_of("+-0123456789.eE");
    text.resize(digits == std::string::npos ? text.size() : digits);
    if (text.empty() || text[0] == '+') return {first, errc::invalid_argument};
    char* end = nullptr;
    double read = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, errc::invalid_argument};
    value = read;
    return {first + (end - text.c_str()), errc()};
}

}  // namespace std
