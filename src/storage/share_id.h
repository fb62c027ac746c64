// A share id: the unguessable name under which the sharing server shows a play in the
// browser (/p/ID). The app and the server both check ids with this.
#pragma once

#include <cstddef>
#include <string_view>

namespace storage {

inline constexpr std::size_t kShareIdLength = 22;  // 22 characters of 6 random bits: 132 bits

// True for exactly 22 characters of A-Z, a-z, 0-9, "-" and "_".
[[nodiscard]] bool isShareId(std::string_view text);

}  // namespace storage
