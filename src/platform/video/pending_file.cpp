#include "platform/video/pending_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace platform {

namespace fs = std::filesystem;

namespace {

std::string folderOf(const std::string& path) {
    fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? "." : parent.string();
}

// A hidden name beside the target for a temporary file.
std::string hiddenBeside(const std::string& path) {
    fs::path p(path);
    return (p.parent_path() / ("." + p.filename().string() + ".part-XXXXXX")).string();
}

bool syncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Gives `from` (a name, or /proc/self/fd/N for an unnamed file) the name `to`.
int linkTo(const std::string& from, const std::string& to) {
    return ::linkat(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
}

}  // namespace

model::Result writeFailure(const std::string& path, int error) {
    return {"cannot write " + path + ": " + std::strerror(error)};
}

std::unique_ptr<PendingFile> PendingFile::create(const std::string& path, bool replace, model::Result& status) {
    std::string folder = folderOf(path);
    int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0644);
    if (fd >= 0)
        return std::unique_ptr<PendingFile>(
            new PendingFile(path, replace, fd, "/proc/self/fd/" + std::to_string(fd), true));
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
        status = writeFailure(path, errno);
        return nullptr;
    }
    std::string temp = hiddenBeside(path);
    fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        status = writeFailure(path, errno);
        return nullptr;
    }
    ::fchmod(fd, 0644);
    return std::unique_ptr<PendingFile>(new PendingFile(path, replace, fd, temp, false));
}

PendingFile::PendingFile(std::string path, bool replace, int fd, std::string writePath, bool unnamed)
    : path_(std::move(path)), replace_(replace), fd_(fd), writePath_(std::move(writePath)), unnamed_(unnamed) {}

PendingFile::~PendingFile() {
    ::close(fd_);
    if (!unnamed_ && !committed_) ::unlink(writePath_.c_str());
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
    if (::fsync(fd_) != 0) return writeFailure(path_, errno);
    int error = 0;
    if (!replace_) {
        error = linkTo(writePath_, path_);
        if (error == 0 && !unnamed_) ::unlink(writePath_.c_str());
    } else if (unnamed_) {
        // A name of its own first, then renamed over the target in one step.
        std::string temp = hiddenBeside(path_);
        int tfd = ::mkstemp(temp.data());
        if (tfd < 0) return writeFailure(path_, errno);
        ::close(tfd);
        ::unlink(temp.c_str());
        error = linkTo(writePath_, temp);
        if (error == 0 && ::rename(temp.c_str(), path_.c_str()) != 0) {
            error = errno;
            ::unlink(temp.c_str());
        }
    } else if (::rename(writePath_.c_str(), path_.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) return writeFailure(path_, error);
    committed_ = true;
    syncFolder(folderOf(path_));
    return {};
}

}  // namespace platform
