#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <utility>

#include "storage/files.h"
#include "storage/json_scanner.h"
#include "storage/play_document.h"

namespace storage {

namespace {

using model::Slot;

// Values nested deeper than this refuse the document: a shared play may be hostile.
constexpr int kMaxDepth = 256;
// The nesting of the document's members, and of the values inside players and lines.
constexpr int kMemberDepth = 2, kSlotDepth = 3;

// Reads the document as it is scanned, straight into its frames: the few shapes a play
// has, every other value only checked. For a key given twice the last one wins.
class PlayReader {
public:
    explicit PlayReader(JsonScanner& scan) : scan_(scan) {}

    std::optional<PlayDocument> read() {
        std::string key;
        if (!scan_.skipByteOrderMark() || scan_.peek() != '{') return std::nullopt;
        if (!scan_.container(&key, [&] { return member(key); }) || !scan_.atEnd()) return std::nullopt;
        return std::move(doc_);
    }

private:
    bool member(const std::string& key) {
        if (key == "players") return players();
        if (key == "lines") return lines();
        if (key == "description") return text(doc_.description);
        if (key == "name") return text(doc_.name);
        if (key == "showOffence") return flag(doc_.redToFormation);
        if (key == "showDefense") return flag(doc_.blueToFormation);
        return scan_.skipValue(kMemberDepth, kMaxDepth);
    }

    static bool isContainer(int c) { return c == '[' || c == '{'; }

    // The values directly inside the member's array (or object) as slots, cut into frames;
    // a last group of fewer than 210 values is dropped.
    bool players() {
        doc_.frames.clear();
        doc_.playersListed = scan_.peek() == '[';
        if (!isContainer(scan_.peek())) return scan_.skipValue(kMemberDepth, kMaxDepth);
        std::size_t filled = 0;  // slots filled in the last frame; 0 when it is complete
        const bool read = scan_.container(nullptr, [&] {
            Slot s;
            if (!slot(s)) return false;
            if (filled == 0) doc_.frames.emplace_back(model::kFrameSlots);
            doc_.frames.back().slots[filled] = s;
            if (++filled == std::size_t(model::kFrameSlots)) filled = 0;
            return true;
        });
        if (filled > 0) doc_.frames.pop_back();
        return read;
    }

    bool lines() {
        doc_.playerLooks.clear();
        if (!isContainer(scan_.peek())) return scan_.skipValue(kMemberDepth, kMaxDepth);
        return scan_.container(nullptr, [&] {
            Slot s;
            if (!slot(s)) return false;
            doc_.playerLooks.push_back(s.isNumber() ? std::optional(s.num()) : std::nullopt);
            return true;
        });
    }

    // A text member; one of another kind leaves it empty.
    bool text(std::string& value) {
        value.clear();
        if (scan_.peek() != '"') return scan_.skipValue(kMemberDepth, kMaxDepth);
        return scan_.string(&value);
    }

    bool flag(std::optional<bool>& value) {
        value.reset();
        const int c = scan_.peek();
        if (c != 't' && c != 'f') return scan_.skipValue(kMemberDepth, kMaxDepth);
        value = c == 't';
        return scan_.literal(c == 't' ? "true" : "false");
    }

    // A value inside players or lines: a number or a boolean; anything else is an absent slot.
    bool slot(Slot& s) {
        switch (scan_.peek()) {
            case 't': s = Slot::boolean(true); return scan_.literal("true");
            case 'f': s = Slot::boolean(false); return scan_.literal("false");
            case '"':
            case 'n':
            case '[':
            case '{': s = Slot(); return scan_.skipValue(kSlotDepth, kMaxDepth);
            default: {
                double v = 0;
                if (!scan_.number(v)) return false;
                s = Slot::number(v);
                return true;
            }
        }
    }

    JsonScanner& scan_;
    PlayDocument doc_;
};

// The open file descriptor of a regular file of at most kMaxPlayFileBytes; -1 otherwise.
int openPlayFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);  // a FIFO would wait for good
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || std::uintmax_t(st.st_size) > kMaxPlayFileBytes) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

std::optional<PlayDocument> loadPlayDocument(const Files& files, const std::string& name) {
    if (!isPlainFileName(name)) return std::nullopt;
    int fd = openPlayFile(files.pathOf(name));
    if (fd < 0) return std::nullopt;
    JsonScanner scan(fd, kMaxPlayFileBytes);
    auto doc = PlayReader(scan).read();
    if (scan.failed()) return std::nullopt;
    return doc;
}

std::optional<PlayDocument> parsePlayDocument(std::string_view bytes) {
    JsonScanner scan(bytes);
    return PlayReader(scan).read();
}

// Sheet frames from 70 on are not player looks.
constexpr double kFirstNonPlayerImage = 70;

bool isPlayerImage(const std::optional<double>& entry) {
    return entry && *entry >= 1 && *entry < kFirstNonPlayerImage && std::trunc(*entry) == *entry;
}

}  // namespace storage
