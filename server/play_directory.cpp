#include "server/play_directory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "server/write_all.h"
#include "storage/files.h"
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

// A play put into the directory by hand may be larger than an upload may be, up to this;
// nothing larger is ever read.
constexpr std::size_t kMaxStoredPlayBytes = 2 * storage::kMaxSharedPlayBytes;

// A play's file as the reader takes it: a regular file (a link to one too) of at most that size.
bool isPlayFile(const std::filesystem::directory_entry& entry) {
    std::error_code ec;
    return entry.is_regular_file(ec) && entry.file_size(ec) <= kMaxStoredPlayBytes && !ec;
}

// The play file names in the directory; error says why it could not be listed.
std::set<std::string> playNamesIn(const std::filesystem::path& dir, std::string& error) {
    std::set<std::string> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (storage::isWellFormedPlayFileName(name) && isPlayFile(*it)) names.insert(std::move(name));
    }
    if (ec) error = dir.string() + ": " + ec.message();
    return names;
}

std::string systemError(const std::string& what) { return what + ": " + std::strerror(errno); }

}  // namespace

PlayDirectory::PlayDirectory(std::filesystem::path dir) : dir_(std::move(dir)) {
    removeTemporaryFilesIn(dir_);
    names_ = playNamesIn(dir_, problem_);
}

model::Result<> PlayDirectory::store(const std::string& name, const std::string& bytes) {
    if (!storage::isWellFormedPlayFileName(name)) return {"not a play file name"};
    std::string temp;
    int fd = openTemporaryIn(dir_, temp);
    if (fd < 0) return {systemError(dir_.string() + ": the play's file could not be made")};
    std::string failure;
    const std::string notWritten = name + ": the play's file could not be written";
    if (model::Result<> written = writeAll(fd, bytes); !written.ok()) failure = notWritten + ": " + written.error;
    else if (::fsync(fd) != 0) failure = systemError(notWritten);
    if (::close(fd) != 0 && failure.empty()) failure = systemError(notWritten);
    if (failure.empty() && ::rename(temp.c_str(), (dir_ / name).c_str()) != 0)
        failure = systemError(name + ": the play's file could not be put in place");
    if (!failure.empty()) {
        ::unlink(temp.c_str());
        return {failure};
    }
    std::lock_guard lock(mutex_);
    names_.insert(name);
    return {};
}

model::Result<std::string, StoreStatus> PlayDirectory::read(const std::string& name) const {
    if (!storage::isWellFormedPlayFileName(name)) return {StoreStatus::Refused, "not a play file name"};
    std::string bytes;
    std::optional<storage::ReadError> error =
        storage::readRegularFile((dir_ / name).string(), kMaxStoredPlayBytes, bytes);
    if (!error) return bytes;
    if (*error == storage::ReadError::Missing) return {StoreStatus::NotFound};
    return {StoreStatus::Failed, (dir_ / name).string() + ": " + storage::describe(*error)};
}

model::Result<> PlayDirectory::checkWritable() const {
    std::string temp;
    int fd = openTemporaryIn(dir_, temp);
    if (fd < 0) return {systemError(dir_.string())};
    model::Result<> written = writeAll(fd, std::string(512, '\0'));
    ::close(fd);
    ::unlink(temp.c_str());
    if (!written.ok()) return {dir_.string() + ": " + written.error};
    return {};
}

std::vector<std::string> PlayDirectory::names() const {
    std::lock_guard lock(mutex_);
    return {names_.begin(), names_.end()};
}

}  // namespace server
