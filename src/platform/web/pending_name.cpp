// The browser's file system, which has no unnamed files and no hard links: the hidden
// temporary file is renamed. Nothing else runs between the check for an existing file and
// the rename, so "never overwrite" holds.
#include "platform/video/pending_name.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

namespace platform {

int openUnnamedFile(const std::string&) {
    errno = EOPNOTSUPP;
    return -1;
}

int nameWrittenFile(const std::string& from, bool, const std::string& to, bool replace) {
    struct stat existing;
    if (!replace && ::stat(to.c_str(), &existing) == 0) return EEXIST;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace platform
