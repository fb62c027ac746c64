// Parts of a body by the Range header, as browsers ask for media: one range of bytes is
// answered 206 with Content-Range, a range that starts past the end 416 with "bytes */SIZE".
// Everything else gets the whole body with 200, as HTTP allows: several ranges, another
// unit, a malformed header, an If-Range that does not name the current version.
#pragma once

#include <cstddef>
#include <string_view>

#include "server/http_message.h"

namespace server {

// A byte range of a body, both ends included.
struct ByteRange {
    std::size_t first = 0;
    std::size_t last = 0;
};

struct RangeChoice {
    enum class Kind { Whole, Part, Unsatisfiable };
    Kind kind = Kind::Whole;
    ByteRange range;
};

// What a Range header's value asks of a body of `size` bytes, clamped to it.
RangeChoice rangeOf(std::string_view rangeHeader, std::size_t size);

// Whether an If-Range value lets a range be sent: it names the ETag, compared strongly.
// A date, a weak tag or another tag does not.
[[nodiscard]] bool ifRangeHolds(std::string_view ifRange, std::string_view etag);

// The answer to a GET of a 200 whole: its part (206) or 416 when the request's Range asks
// for one and If-Range holds for `etag`, else whole as it is. Any answer may carry
// Accept-Ranges: bytes.
HttpResponse rangedAnswer(const HttpRequest& request, HttpResponse whole, std::string_view etag);

}  // namespace server
