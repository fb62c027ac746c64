/*
 * Compresses a body in one zlib pass, and reads from an Accept-Encoding value whether the client
 * takes the result.
 */
#include "server/gzip.h"

#include <zlib.h>

#include <cctype>

#include "server/http_message.h"

namespace server {

namespace {

// A q value of zero: "q=0", "q=0.", "q=0.0"...
bool refuses(std::string_view parameters) {
    const std::size_t q = parameters.find("q=");
    if (q == std::string_view::npos) return false;
    const std::string_view value = trimmed(parameters.substr(q + 2));
    // "0.00" holds only zeros and dots, so it refuses; "0.5" has a 5 and does not, nor does an
    // empty value.
    return !value.empty() && value.find_first_not_of("0.") == std::string_view::npos;
}

}  // namespace

std::optional<std::string> gzipped(std::string_view bytes) {
    z_stream stream{};
    constexpr int kGzipWindow = 15 + 16;  // the largest window, with a gzip wrapper
    if (deflateInit2(&stream, 6, Z_DEFLATED, kGzipWindow, 8, Z_DEFAULT_STRATEGY) != Z_OK) return std::nullopt;
    // deflateBound gives the most the output can take, so a single deflate call with Z_FINISH can
    // end the stream; the resize below cuts off the spare.
    std::string out(deflateBound(&stream, bytes.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (result != Z_STREAM_END) return std::nullopt;
    return out;
}

bool acceptsGzip(std::string_view acceptEncoding) {
    while (!acceptEncoding.empty()) {
        const std::size_t end = acceptEncoding.find(',');
        const std::string_view item = acceptEncoding.substr(0, end);
        const std::size_t semicolon = item.find(';');
        const std::string_view coding = trimmed(item.substr(0, semicolon));
        if ((equalNoCase(coding, "gzip") || coding == "*") &&
            !(semicolon != std::string_view::npos && refuses(item.substr(semicolon + 1))))
            return true;
        // After the last item end is npos, and end + 1 would wrap to 0: nothing would be removed
        // and the loop would not end.
        if (end == std::string_view::npos) break;
        acceptEncoding.remove_prefix(end + 1);
    }
    return false;
}

}  // namespace server
