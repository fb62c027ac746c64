#include "server/render_claim.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace server {

namespace {

// How often a waiting server looks whether the holder is done.
constexpr auto kRetry = std::chrono::milliseconds(20);

}  // namespace

RenderClaim::RenderClaim(const std::filesystem::path& file, const std::atomic<bool>& cancel)
    : path_(file.string() + ".claim") {
    fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) return;
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        if ((errno != EWOULDBLOCK && errno != EINTR) || cancel) {
            ::close(fd_);
            fd_ = -1;
            return;
        }
        std::this_thread::sleep_for(kRetry);
    }
}

// Whoever waits on the removed file finds the made file once it holds it.
RenderClaim::~RenderClaim() {
    if (fd_ < 0) return;
    std::error_code ec;
    std::filesystem::remove(path_, ec);
    ::close(fd_);
}

}  // namespace server
