#include "server/play_directory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <fstream>
#include <sstream>
#include <string_view>

#include "server/write_all.h"
#include "storage/play_name.h"

namespace server {

namespace {

constexpr std::string_view kTemporaryPrefix = ".upload-";
constexpr std::size_t kTemporarySuffixLength = 6;  // the "XXXXXX" mkostemp fills in

// A temporary file of its own for every write, so that uploads of the same name at the same
// time never write into one file; its name is no play file name, so it is never listed.
int openTemporaryIn(const std::filesystem::path& dir, std::string& path) {
    path = (dir / kTemporaryPrefix).string() + std::string(kTemporarySuffixLength, 'X');
    int fd = ::mkostemp(path.data(), O_CLOEXEC);
    if (fd >= 0) ::fchmod(fd, 0644);
    return fd;
}

// A name mkostemp gave one of our temporary files: the prefix and six letters or digits.
bool isTemporaryName(std::string_view name) {
    if (name.size() != kTemporaryPrefix.size() + kTemporarySuffixLength || !name.starts_with(kTemporaryPrefix))
        return false;
    name.remove_prefix(kTemporaryPrefix.size());
    return std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c); });
}

// Temporary files that a server stopped in the middle of a write left behind.
void removeTemporaryFilesIn(const std::filesystem::path& dir) {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fileError;
        if (isTemporaryName(it->path().filename().string()) && it->is_regular_file(fileError))
            std::filesystem::remove(it->path(), fileError);
    }
}

std::set<std::string> playNamesIn(const std::filesystem::path& dir) {
    std::set<std::string> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (storage::isWellFormedPlayFileName(name) && it->is_regular_file(ec)) names.insert(std::move(name));
    }
    return names;
}

}  // namespace

PlayDirectory::PlayDirectory(std::filesystem::path dir) : dir_(std::move(dir)) {
    removeTemporaryFilesIn(dir_);
    names_ = playNamesIn(dir_);
}

bool PlayDirectory::store(const std::string& name, const std::string& bytes) {
    if (!storage::isWellFormedPlayFileName(name)) return false;
    std::string temp;
    int fd = openTemporaryIn(dir_, temp);
    if (fd < 0) return false;
    bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    written = ::close(fd) == 0 && written;
    if (written && ::rename(temp.c_str(), (dir_ / name).c_str()) == 0) {
        std::lock_guard lock(mutex_);
        names_.insert(name);
        return true;
    }
    ::unlink(temp.c_str());
    return false;
}

std::optional<std::string> PlayDirectory::read(const std::string& name) const {
    if (!storage::isWellFormedPlayFileName(name)) return std::nullopt;
    std::ifstream in(dir_ / name, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(bytes).str();
}

std::vector<std::string> PlayDirectory::names() const {
    std::lock_guard lock(mutex_);
    return {names_.begin(), names_.end()};
}

}  // namespace server
