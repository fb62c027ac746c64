#include "server/share_ids.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>

#include "storage/play_name.h"

namespace server {

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr const char* kTable = "ids";

bool randomBytes(unsigned char* bytes, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        ssize_t n = ::getrandom(bytes + done, count - done, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool writeLine(int fd, const std::string& line) {
    std::size_t done = 0;
    while (done < line.size()) {
        ssize_t n = ::write(fd, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

std::string newShareId() {
    unsigned char bytes[kShareIdLength];
    if (!randomBytes(bytes, sizeof bytes)) return {};
    std::string id;
    for (unsigned char b : bytes) id += kAlphabet[b & 63];  // 64 letters: each byte gives 6 even bits
    return id;
}

ShareIds::ShareIds(std::filesystem::path dir) : dir_(std::move(dir)) {
    // A line cut short by a crash, or anything else that is not "ID NAME", is skipped.
    std::ifstream in(dir_ / kTable, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        endsMidLine_ = in.eof();
        if (line.size() != kShareIdLength + 1 + storage::kPlayFileNameLength || line[kShareIdLength] != ' ') continue;
        std::string id = line.substr(0, kShareIdLength), name = line.substr(kShareIdLength + 1);
        if (!isShareId(id) || !storage::isWellFormedPlayFileName(name) || idsByName_.contains(name)) continue;
        idsByName_[name] = id;
        namesById_[id] = name;
    }
}

std::optional<std::string> ShareIds::idFor(const std::string& name) {
    std::lock_guard lock(mutex_);
    if (auto it = idsByName_.find(name); it != idsByName_.end()) return it->second;
    std::string id = newShareId();
    if (id.empty() || namesById_.contains(id) || !append(id, name)) return std::nullopt;
    idsByName_[name] = id;
    namesById_[id] = name;
    return id;
}

std::optional<std::string> ShareIds::find(const std::string& name) const {
    std::lock_guard lock(mutex_);
    auto it = idsByName_.find(name);
    if (it == idsByName_.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> ShareIds::nameOf(std::string_view id) const {
    if (!isShareId(id)) return std::nullopt;
    std::lock_guard lock(mutex_);
    auto it = namesById_.find(id);
    if (it == namesById_.end()) return std::nullopt;
    return it->second;
}

// One line in one write, synced before the id is handed out: an id once given is never lost.
bool ShareIds::append(const std::string& id, const std::string& name) {
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    int fd = ::open((dir_ / kTable).c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool written = writeLine(fd, (endsMidLine_ ? "\n" : "") + id + " " + name + "\n") && ::fsync(fd) == 0;
    written = ::close(fd) == 0 && written;
    if (written) endsMidLine_ = false;
    return written;
}

}  // namespace server
