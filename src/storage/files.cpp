#include "storage/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "app/debugger.h"
#include "storage/atomic_file.h"

namespace storage {

namespace {

// No table of the app nests this deep. A deeper document is refused: copying or writing it
// recurses once per level and would overflow the stack.
constexpr int kMaxTableDepth = 1024;

// Reads the whole file; nothing when it cannot be opened or read.
std::optional<std::string> readWholeFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    std::string bytes;
    if (::fstat(fd, &st) == 0 && st.st_size > 0) bytes.reserve(static_cast<size_t>(st.st_size));
    char buffer[1 << 16];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return bytes;
}

// Replaces the file's content with bytes, atomically.
bool replaceFile(const std::string& path, const std::string& bytes) {
    AtomicFileWriter out(path);
    out.put(bytes);
    return out.commit();
}

template <class Json>
std::string encode(const Json& table) {
    // Invalid UTF-8 in a text is written as U+FFFD instead of failing the whole save.
    return table.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

bool isPlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

Files::Files(std::string documentsDir, const app::Debugger& debugger)
    : dir_(std::move(documentsDir)), debugger_(debugger) {}

std::string Files::pathOf(const std::string& name) const { return (std::filesystem::path(dir_) / name).string(); }

bool Files::saveTable(const nlohmann::json& table, const std::string& name) const {
    return isPlainFileName(name) && replaceFile(pathOf(name), encode(table));
}

bool Files::saveTable(const nlohmann::ordered_json& table, const std::string& name) const {
    return isPlainFileName(name) && replaceFile(pathOf(name), encode(table));
}

std::optional<nlohmann::json> Files::loadTable(const std::string& name) const {
    if (!isPlainFileName(name)) return std::nullopt;
    auto text = readWholeFile(pathOf(name));
    if (!text) return std::nullopt;
    bool tooDeep = false;
    auto limitDepth = [&tooDeep](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        if (depth > kMaxTableDepth) tooDeep = true;
        return !tooDeep;
    };
    auto table = nlohmann::json::parse(*text, limitDepth, false);
    if (table.is_discarded() || tooDeep) return std::nullopt;
    return table;
}

int Files::openForReading(const std::string& name) const {
    if (!isPlainFileName(name)) {
        errno = EINVAL;
        return -1;
    }
    return ::open(pathOf(name).c_str(), O_RDONLY | O_CLOEXEC);
}

bool Files::deleteTable(const std::string& name) const {
    int fd = openForReading(name);
    if (fd < 0) {
        const std::string error = std::strerror(errno);
        debugger_.printAndPop("deleteTable: !ERROR!: Could not open save file for deleting.  Tried to open file at: " +
                              name + ".\n\nError returned from phone: " + error);
        return true;
    }
    ::close(fd);
    ::unlink(pathOf(name).c_str());
    return true;
}

Files::CopyResult Files::copyFile(const std::string& source, const std::string& destination, bool overwrite) const {
    if (!isPlainFileName(source) || !isPlainFileName(destination) || source == destination) return CopyResult::Failed;
    if (!doesFileExist(source)) return CopyResult::SourceMissing;
    if (!overwrite && doesFileExist(destination)) return CopyResult::Failed;
    auto bytes = readWholeFile(pathOf(source));
    if (!bytes || !replaceFile(pathOf(destination), *bytes)) return CopyResult::Failed;
    return CopyResult::Copied;
}

bool Files::doesFileExist(const std::string& name) const {
    int fd = openForReading(name);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

}  // namespace storage
