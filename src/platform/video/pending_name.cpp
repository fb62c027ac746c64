// Linux: an unnamed file (O_TMPFILE) linked under its name, the folder synced after.
#include "platform/video/pending_name.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

namespace {

void syncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Gives `from` (a name, or /proc/self/fd/N for an unnamed file) the name `to`.
int linkTo(const std::string& from, const std::string& to) {
    return ::linkat(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
}

// An unnamed file takes a name of its own beside `to` first, then is renamed over it in one step.
int replaceWithUnnamed(const std::string& from, const std::string& to) {
    std::string temp = hiddenBeside(to);
    int fd = ::mkstemp(temp.data());
    if (fd < 0) return errno;
    ::close(fd);
    ::unlink(temp.c_str());
    int error = linkTo(from, temp);
    if (error == 0 && ::rename(temp.c_str(), to.c_str()) != 0) {
        error = errno;
        ::unlink(temp.c_str());
    }
    return error;
}

}  // namespace

int openUnnamedFile(const std::string& folder) {
    return ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0644);
}

int nameWrittenFile(const std::string& from, bool unnamed, const std::string& to, bool replace) {
    int error = 0;
    if (!replace) {
        error = linkTo(from, to);
        if (error == 0 && !unnamed) ::unlink(from.c_str());
    } else if (unnamed) {
        error = replaceWithUnnamed(from, to);
    } else if (::rename(from.c_str(), to.c_str()) != 0) {
        error = errno;
    }
    if (error == 0) syncFolder(folderOf(to));
    return error;
}

}  // namespace platform
