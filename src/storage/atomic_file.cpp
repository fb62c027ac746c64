/*
 * Collects text in a buffer, writes it to a hidden temporary file and swaps that in for the target
 * at commit. ok_ carries a failure forward: once it is false, flush drops the buffered text and
 * commit skips the rename, so checking commit's result is enough.
 */
#include "storage/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace storage {

std::string temporaryPathFor(const std::string& target) {
    std::filesystem::path p(target);
    return (p.parent_path() / ("." + p.filename().string() + ".tmp")).string();
}

bool syncDirectoryOf(const std::string& path) {
    std::string dir = std::filesystem::path(path).parent_path().string();
    // A bare file name has an empty parent path, which means the current directory.
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

AtomicFileWriter::AtomicFileWriter(std::string path) : path_(std::move(path)), temp_(temporaryPathFor(path_)) {
    fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ok_ = fd_ >= 0;
    buffer_.reserve(kBufferSize + 64);
}

AtomicFileWriter::~AtomicFileWriter() {
    if (fd_ >= 0) ::close(fd_);
    if (!committed_) ::unlink(temp_.c_str());
}

bool AtomicFileWriter::commit() {
    if (fd_ < 0) return false;
    flush();
    ok_ = ok_ && ::fsync(fd_) == 0;
    // close stands first so that it runs even after a failure; the -1 below keeps the destructor
    // from closing again.
    ok_ = ::close(fd_) == 0 && ok_;
    fd_ = -1;
    committed_ = ok_ && ::rename(temp_.c_str(), path_.c_str()) == 0;
    // The rename lives in the directory: until the directory is synced too, a power cut can
    // bring the old file back.
    return committed_ && syncDirectoryOf(path_);
}

void AtomicFileWriter::flush() {
    size_t done = 0;
    // write may take only part of the text, so the loop goes on from done.
    while (ok_ && done < buffer_.size()) {
        ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            ok_ = false;
        else
            done += size_t(n);
    }
    buffer_.clear();
}

}  // namespace storage
