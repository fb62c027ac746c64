/*
 * Creation settles on an unnamed file or a hidden temporary one, and unnamed_ carries that choice
 * to the commit and the destructor. Bytes are appended through the one descriptor the object owns,
 * which stays open until destruction. A commit syncs them before the name is given.
 */
#include "platform/video/pending_file.h"

#include "platform/video/pending_name.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace platform {

namespace fs = std::filesystem;

std::string folderOf(const std::string& path) {
    fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? "." : parent.string();
}

// "out/clip.gif" gives "out/.clip.gif.part-XXXXXX". Staying in the same folder matters, since a
// link or rename cannot cross file systems.
std::string hiddenBeside(const std::string& path) {
    fs::path p(path);
    return (p.parent_path() / ("." + p.filename().string() + ".part-XXXXXX")).string();
}

model::Result<> writeFailure(const std::string& path, int error) {
    return {"cannot write " + path + ": " + std::strerror(error)};
}

std::unique_ptr<PendingFile> PendingFile::create(const std::string& path, bool replace, model::Result<>& status) {
    std::string folder = folderOf(path);
    int fd = openUnnamedFile(folder);
    // The /proc path leads to the file only while this descriptor is open.
    if (fd >= 0)
        return std::unique_ptr<PendingFile>(
            new PendingFile(path, replace, fd, "/proc/self/fd/" + std::to_string(fd), true));
    // These errors mean that unnamed files are not supported here, so the named fallback is tried;
    // any other, such as a missing folder, is reported at once.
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
    // An unnamed file vanishes when its descriptor closes, and a committed one has already lost
    // its temporary name.
    if (!unnamed_ && !committed_) ::unlink(writePath_.c_str());
}

model::Result<> PendingFile::write(const void* bytes, size_t size) {
    const char* at = static_cast<const char*>(bytes);
    // One call may take fewer bytes than asked, so the loop goes on from where it stopped; an
    // interrupted call is simply repeated.
    while (size > 0) {
        ssize_t n = ::write(fd_, at, size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return writeFailure(path_, errno);
        at += n;
        size -= size_t(n);
    }
    return {};
}

model::Result<> PendingFile::commit() {
    // Syncing first keeps the name from appearing on data that has not reached the disk.
    if (::fsync(fd_) != 0) return writeFailure(path_, errno);
    if (int error = nameWrittenFile(writePath_, unnamed_, path_, replace_); error != 0) return writeFailure(path_, error);
    committed_ = true;
    return {};
}

}  // namespace platform
