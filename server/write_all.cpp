/*
 * Calls write until all bytes are taken, moving on by what each call accepted: if 4 of 10 go out,
 * the next call offers the other 6.
 */
#include "server/write_all.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace server {

model::Result<> writeAll(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A write of nothing sets no errno.
        if (n <= 0) return {std::strerror(n < 0 ? errno : EIO)};
        done += static_cast<std::size_t>(n);
    }
    return {};
}

}  // namespace server
