// The pending file in the browser's file system, which has no unnamed files and no hard
// links: a hidden temporary file beside the target, renamed at commit. Nothing else runs
// between the check for an existing file and the rename, so "never overwrite" holds.
#include "platform/video/pending_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace platform {

namespace fs = std::filesystem;

model::Result writeFailure(const std::string& path, int error) {
    return {"cannot write " + path + ": " + std::strerror(error)};
}

std::unique_ptr<PendingFile> PendingFile::create(const std::string& path, bool replace, model::Result& status) {
    fs::path p(path);
    std::string temp = (p.parent_path() / ("." + p.filename().string() + ".part-XXXXXX")).string();
    int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        status = writeFailure(path, errno);
        return nullptr;
    }
    return std::unique_ptr<PendingFile>(new PendingFile(path, replace, fd, temp, false));
}

PendingFile::PendingFile(std::string path, bool replace, int fd, std::string writePath, bool unnamed)
    : path_(std::move(path)), replace_(replace), fd_(fd), writePath_(std::move(writePath)), unnamed_(unnamed) {}

PendingFile::~PendingFile() {
    ::close(fd_);
    if (!committed_) ::unlink(writePath_.c_str());
}

model::Result PendingFile::write(const void* bytes, size_t size) {
    const char* at = static_cast<const char*>(bytes);
    while (size > 0) {
        ssize_t n = ::write(fd_, at, size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return writeFailure(path_, errno);
        at += n;
        size -= size_t(n);
    }
    return {};
}

model::Result PendingFile::commit() {
    struct stat existing;
    if (!replace_ && ::stat(path_.c_str(), &existing) == 0) return writeFailure(path_, EEXIST);
    if (::rename(writePath_.c_str(), path_.c_str()) != 0) return writeFailure(path_, errno);
    committed_ = true;
    return {};
}

}  // namespace platform
