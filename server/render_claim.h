// A claim on making one file, held across the servers that share its folder: an exclusive
// lock on "FILE.claim" beside it, which the system lets go when its holder dies. Servers that
// share a database share their previews' folder too, and each preview is made by one of them.
#pragma once

#include <atomic>
#include <filesystem>

namespace server {

class RenderClaim {
public:
    // Waits until no other process holds the claim on file, or cancel is set.
    RenderClaim(const std::filesystem::path& file, const std::atomic<bool>& cancel);
    // Removes the claim's file and lets go.
    ~RenderClaim();
    RenderClaim(const RenderClaim&) = delete;
    RenderClaim& operator=(const RenderClaim&) = delete;

    // False when the claim could not be opened (the folder is not writable) or cancel came.
    [[nodiscard]] bool held() const { return fd_ >= 0; }

private:
    std::filesystem::path path_;
    int fd_ = -1;
};

}  // namespace server
