#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <memory>
#include <utility>

#include <nlohmann/json.hpp>

#include "storage/files.h"
#include "storage/play_document.h"

#include <cmath>

namespace storage {

namespace {

using model::Slot;
using json = nlohmann::json;

// Values nested deeper than this refuse the document: a shared play may be hostile.
constexpr int kMaxDepth = 256;
constexpr std::size_t kChunkBytes = 1 << 16;

// The bytes of an open file, read a chunk at a time, as the characters the JSON parser takes
// one by one: the text is never held whole, so a load needs little more than its frames.
class ChunkedFile {
public:
    explicit ChunkedFile(int fd) : fd_(fd), buffer_(new char[kChunkBytes]) {}
    ~ChunkedFile() { ::close(fd_); }
    ChunkedFile(const ChunkedFile&) = delete;
    ChunkedFile& operator=(const ChunkedFile&) = delete;

    bool atEnd() {
        if (pos_ < end_) return false;
        refill();
        return pos_ >= end_;
    }
    char current() const { return buffer_[pos_]; }
    void advance() { ++pos_; }
    bool failed() const { return failed_; }

private:
    void refill() {
        pos_ = end_ = 0;
        for (;;) {
            ssize_t n = ::read(fd_, buffer_.get(), kChunkBytes);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) failed_ = true;
            if (n > 0) end_ = std::size_t(n);
            total_ += std::size_t(std::max<ssize_t>(n, 0));
            if (total_ > kMaxPlayFileBytes) failed_ = true, end_ = 0;  // it grew since it was opened
            return;
        }
    }
    int fd_;
    std::unique_ptr<char[]> buffer_;
    std::size_t pos_ = 0, end_ = 0, total_ = 0;
    bool failed_ = false;
};

// An input iterator over a ChunkedFile; the default one stands for its end.
class ChunkIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = char;

    ChunkIterator() = default;
    explicit ChunkIterator(ChunkedFile& file) : file_(&file) {}
    char operator*() const { return file_->current(); }
    ChunkIterator& operator++() {
        file_->advance();
        return *this;
    }
    ChunkIterator operator++(int) {
        ChunkIterator before = *this;
        ++*this;
        return before;
    }
    bool operator==(const ChunkIterator& other) const { return atEnd() == other.atEnd(); }

private:
    bool atEnd() const { return !file_ || file_->atEnd(); }
    ChunkedFile* file_ = nullptr;
};

// Takes what the play uses from the parser's events, straight into the document; every
// other value is only checked. For a key given twice the last one wins, as in a parsed object.
class PlayReader : public nlohmann::json_sax<json> {
public:
    explicit PlayReader(PlayDocument& doc) : doc_(doc) {}

    bool null() override { return slot(Slot()); }
    bool boolean(bool b) override {
        if (depth_ == 1 && key_ == Key::ShowOffence) doc_.showOffence = b;
        if (depth_ == 1 && key_ == Key::ShowDefense) doc_.showDefense = b;
        return slot(Slot::boolean(b));
    }
    bool number_integer(number_integer_t v) override { return number(double(v)); }
    bool number_unsigned(number_unsigned_t v) override { return number(double(v)); }
    bool number_float(number_float_t v, const string_t&) override { return number(v); }
    bool string(string_t& s) override {
        if (depth_ == 1 && key_ == Key::Description) doc_.description = std::move(s);
        if (depth_ == 1 && key_ == Key::Name) doc_.name = std::move(s);
        return slot(Slot());
    }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return enter(false); }
    bool end_object() override { return leave(); }
    bool start_array(std::size_t) override { return enter(true); }
    bool end_array() override { return leave(); }
    bool key(string_t& k) override {
        if (depth_ != 1) return true;
        key_ = k == "players" ? Key::Players
             : k == "lines" ? Key::Lines
             : k == "description" ? Key::Description
             : k == "name" ? Key::Name
             : k == "showOffence" ? Key::ShowOffence
             : k == "showDefense" ? Key::ShowDefense
                                  : Key::Other;
        if (key_ == Key::Players) doc_.frames.clear(), filled_ = 0;
        if (key_ == Key::Lines) doc_.lines.clear();
        if (key_ == Key::Description) doc_.description.clear();
        if (key_ == Key::Name) doc_.name.clear();
        if (key_ == Key::ShowOffence) doc_.showOffence.reset();
        if (key_ == Key::ShowDefense) doc_.showDefense.reset();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

    // A last group of fewer than 210 values is dropped.
    void finish() {
        if (filled_ > 0) doc_.frames.pop_back();
        filled_ = 0;
    }
    bool rootWasObject() const { return rootObject_; }

private:
    enum class Key { Other, Players, Lines, Description, Name, ShowOffence, ShowDefense };

    bool enter(bool array) {
        if (depth_ == 0) rootObject_ = !array;
        if (depth_ == 0 && array) return false;  // the document must be an object
        // A value nested inside players or lines is an absent slot (or no image).
        if (depth_ == 2) slot(Slot());
        ++depth_;
        return depth_ <= kMaxDepth;
    }
    bool leave() {
        --depth_;
        return true;
    }
    bool number(double v) { return slot(Slot::number(v)); }
    // A value directly inside `players` or `lines`.
    bool slot(Slot s) {
        if (depth_ != 2) return true;
        if (key_ == Key::Players) {
            if (filled_ == 0) doc_.frames.emplace_back(model::kFrameSlots);
            doc_.frames.back().slots[filled_] = s;
            if (++filled_ == std::size_t(model::kFrameSlots)) filled_ = 0;
        } else if (key_ == Key::Lines) {
            doc_.lines.push_back(s.isNumber() ? std::optional(s.num()) : std::nullopt);
        }
        return true;
    }

    PlayDocument& doc_;
    int depth_ = 0;
    Key key_ = Key::Other;
    std::size_t filled_ = 0;  // slots filled in the last frame; 0 when it is complete
    bool rootObject_ = false;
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

// The document of a play's JSON text, from any input nlohmann's SAX parser reads.
template <class Iterator>
std::optional<PlayDocument> parsePlay(Iterator first, Iterator last) {
    PlayDocument doc;
    PlayReader reader(doc);
    // Strict: nothing may follow the object.
    if (!json::sax_parse(first, last, &reader, json::input_format_t::json, true) || !reader.rootWasObject())
        return std::nullopt;
    reader.finish();
    return doc;
}

}  // namespace

std::optional<PlayDocument> loadPlayDocument(const Files& files, const std::string& name) {
    if (!isPlainFileName(name)) return std::nullopt;
    int fd = openPlayFile(files.pathOf(name));
    if (fd < 0) return std::nullopt;
    ChunkedFile file(fd);
    auto doc = parsePlay(ChunkIterator(file), ChunkIterator());
    if (file.failed()) return std::nullopt;
    return doc;
}

std::optional<PlayDocument> parsePlayDocument(std::string_view bytes) { return parsePlay(bytes.begin(), bytes.end()); }

// Sheet frames from 70 on are not player looks.
constexpr double kFirstNonPlayerImage = 70;

bool isPlayerImage(const std::optional<double>& entry) {
    return entry && *entry >= 1 && *entry < kFirstNonPlayerImage && std::trunc(*entry) == *entry;
}

}  // namespace storage
