#include "server/line_table.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "server/write_all.h"
#include "storage/files.h"

namespace server {

LineTable readLineTable(const std::filesystem::path& file) {
    LineTable table;
    std::string bytes;
    if (std::optional<storage::ReadError> error = storage::readRegularFile(file.string(), kMaxLineTableBytes, bytes)) {
        if (*error != storage::ReadError::Missing) table.error = file.string() + ": " + storage::describe(*error);
        return table;
    }
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find('\n', start)) != std::string::npos; start = end + 1)
        table.lines.push_back(bytes.substr(start, end - start));
    if (start < bytes.size()) {
        table.lines.push_back(bytes.substr(start));
        table.endsMidLine = true;
    }
    return table;
}

model::Result<> appendToLineTable(const std::filesystem::path& file, const std::string& lines, bool endsMidLine) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd < 0) return {file.string() + ": " + std::strerror(errno)};
    std::string failure = writeAll(fd, (endsMidLine ? "\n" : "") + lines).error;
    if (failure.empty() && ::fsync(fd) != 0) failure = std::strerror(errno);
    if (::close(fd) != 0 && failure.empty()) failure = std::strerror(errno);
    if (failure.empty()) return {};
    return {file.string() + ": " + failure};
}

}  // namespace server
