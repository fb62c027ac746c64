// gzip for answers to clients that accept it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace server {

// The bytes in the gzip format; nothing when zlib fails.
std::optional<std::string> gzipped(std::string_view bytes);
// Whether an Accept-Encoding header's value takes gzip ("gzip" or "*", not with q=0).
[[nodiscard]] bool acceptsGzip(std::string_view acceptEncoding);

}  // namespace server
