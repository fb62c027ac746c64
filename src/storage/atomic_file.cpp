/*
 * Writes a file by collecting text in a buffer, flushing it to a temporary file and renaming that
 * over the target on commit. The first failure is held in result_ and stops the later writes, the
 * sync and the rename, so callers may put freely and check only what commit returns.
 */
#include "storage/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace storage {

std::string temporaryPathFor(const std::string& target) {
    std::filesystem::path p(target);
    // "docs/a" gives "docs/.a.tmp". Staying in the target's directory keeps the rename within one
    // file system.
    return (p.parent_path() / ("." + p.filename().string() + ".tmp")).string();
}

model::Result<> syncDirectoryOf(const std::string& path) {
    std::string dir = std::filesystem::path(path).parent_path().string();
    // A bare file name has an empty parent path, which open would refuse; "." means the current
    // directory.
    if (dir.empty()) dir = ".";
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return writeFailure("open the folder " + dir, errno);
    model::Result<> result = ::fsync(fd) == 0 ? model::Result<>{} : writeFailure("sync the folder " + dir, errno);
    if (::close(fd) != 0 && result.ok()) result = writeFailure("close the folder " + dir, errno);
    return result;
}

AtomicFileWriter::AtomicFileWriter(std::string path) : path_(std::move(path)), temp_(temporaryPathFor(path_)) {
    // O_TRUNC empties a leftover from an earlier run. The name depends only on the target, so two
    // writers for one target must not overlap.
    fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd_ < 0) result_ = writeFailure("create " + temp_, errno);
    buffer_.reserve(kBufferSize + 64);
}

AtomicFileWriter::~AtomicFileWriter() {
    if (fd_ >= 0) ::close(fd_);
    if (!committed_) ::unlink(temp_.c_str());
}

model::Result<> AtomicFileWriter::commit() {
    if (fd_ < 0) return result_;
    flush();
    if (result_.ok() && ::fsync(fd_) != 0) result_ = writeFailure("sync " + temp_, errno);
    // Closed even after a failure, and fd_ is then reset so that the destructor does not close the
    // number again.
    if (::close(fd_) != 0 && result_.ok()) result_ = writeFailure("close " + temp_, errno);
    fd_ = -1;
    if (result_.ok() && ::rename(temp_.c_str(), path_.c_str()) != 0)
        result_ = writeFailure("rename " + temp_ + " to " + path_, errno);
    if (!result_.ok()) return result_;
    // Set before the directory sync: the temporary file has already become the target, so there is
    // nothing left to remove.
    committed_ = true;
    // The rename lives in the directory: until the directory is synced too, a power cut can
    // bring the old file back.
    return syncDirectoryOf(path_);
}

void AtomicFileWriter::flush() {
    size_t done = 0;
    // A write may take only part: of 100 bytes it takes 60, done becomes 60 and the next call
    // offers the other 40. A write of 0 bytes is turned into an error, or the loop would not end.
    while (result_.ok() && done < buffer_.size()) {
        ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0)
            result_ = writeFailure("write " + temp_, errno);
        else if (n == 0)
            result_ = writeFailure("write " + temp_, EIO);
        else
            done += size_t(n);
    }
    // Cleared after a failure as well, so further puts do not pile up in memory.
    buffer_.clear();
}

}  // namespace storage
