#include "server/byte_ranges.h"

#include <cctype>
#include <limits>
#include <optional>
#include <string>

#include "server/http_message.h"

namespace server {

namespace {

// The digits as a number, saturated at the largest size: a start past 64 bits is still past
// the end. Nothing when the text is empty or holds anything but digits.
std::optional<std::size_t> numberOf(std::string_view digits) {
    if (digits.empty()) return std::nullopt;
    constexpr std::size_t kMax = std::numeric_limits<std::size_t>::max();
    std::size_t value = 0;
    for (char c : digits) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        const std::size_t digit = static_cast<std::size_t>(c - '0');
        value = value > (kMax - digit) / 10 ? kMax : value * 10 + digit;
    }
    return value;
}

}  // namespace

RangeChoice rangeOf(std::string_view header, std::size_t size) {
    using Kind = RangeChoice::Kind;
    header = trimmed(header);
    const std::size_t equals = header.find('=');
    if (equals == std::string_view::npos || !equalNoCase(trimmed(header.substr(0, equals)), "bytes")) return {};
    const std::string_view asked = trimmed(header.substr(equals + 1));
    if (asked.find(',') != std::string_view::npos) return {};  // several ranges: the whole body
    const std::size_t dash = asked.find('-');
    if (dash == std::string_view::npos) return {};
    const std::optional<std::size_t> first = numberOf(asked.substr(0, dash)), last = numberOf(asked.substr(dash + 1));
    if (dash > 0 && !first) return {};
    if (!first) {
        // "-N": the last N bytes; all of them when the body is shorter.
        if (!last) return {};
        if (*last == 0 || size == 0) return {Kind::Unsatisfiable, {}};
        return {Kind::Part, {size - std::min(*last, size), size - 1}};
    }
    if (dash + 1 < asked.size() && !last) return {};
    if (last && *last < *first) return {};
    if (*first >= size) return {Kind::Unsatisfiable, {}};
    return {Kind::Part, {*first, last ? std::min(*last, size - 1) : size - 1}};
}

bool ifRangeHolds(std::string_view ifRange, std::string_view etag) {
    ifRange = trimmed(ifRange);
    return ifRange.empty() || (ifRange.starts_with('"') && ifRange == etag);
}

HttpResponse rangedAnswer(const HttpRequest& request, HttpResponse whole, std::string_view etag) {
    whole.setHeader("Accept-Ranges", "bytes");
    const std::string header = request.header("Range");
    if (whole.status != 200 || header.empty() || !ifRangeHolds(request.header("If-Range"), etag)) return whole;
    const std::size_t size = whole.bodySize();
    const RangeChoice choice = rangeOf(header, size);
    const std::string total = std::to_string(size);
    switch (choice.kind) {
        case RangeChoice::Kind::Whole: return whole;
        case RangeChoice::Kind::Unsatisfiable: {
            HttpResponse refused = textResponse(416, "the range starts past the end of the " + total + " bytes");
            refused.setHeader("Content-Range", "bytes */" + total);
            refused.setHeader("Accept-Ranges", "bytes");
            return refused;
        }
        case RangeChoice::Kind::Part: break;
    }
    const ByteRange r = choice.range;
    whole.status = 206;
    whole.setHeader("Content-Range",
                    "bytes " + std::to_string(r.first) + "-" + std::to_string(r.last) + "/" + total);
    whole.body = sharedBytes(whole.body->substr(r.first, r.last - r.first + 1));
    return whole;
}

}  // namespace server
