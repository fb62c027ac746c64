/*
 * Reads, writes, copies and removes files by name within one documents directory. Saving and
 * copying go through AtomicFileWriter, so a failed write leaves the old content in place; table
 * loads and copies go through readRegularFile, which refuses anything but a regular file within a
 * size limit. Names are checked with isPlainFileName before they are joined to the directory in
 * the save, load, copy and delete paths. Failures come back as results or error codes, and some
 * are also logged through the debugger.
 */
#include "storage/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/debugger.h"
#include "storage/atomic_file.h"
#include "storage/play_document.h"

namespace storage {

namespace {

// No table of the app nests this deep. A deeper document is refused: copying or writing it
// recurses once per level and would overflow the stack.
constexpr int kMaxTableDepth = 1024;
// The largest file a copy (a play moved between playbooks) takes: as large as a play read.
constexpr std::size_t kMaxCopyBytes = kMaxPlayFileBytes;

// Replaces the file's content with bytes, atomically.
model::Result<> replaceFile(const std::string& path, const std::string& bytes) {
    AtomicFileWriter out(path);
    // put reports nothing; a write that fails here comes back from commit.
    out.put(bytes);
    return out.commit();
}

// A template because json and ordered_json are different types. The indent of -1 puts the whole
// table on one line.
template <class Json>
std::string encode(const Json& table) {
    // Invalid UTF-8 in a text is written as U+FFFD instead of failing the whole save.
    return table.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

std::string describe(ReadError error) {
    switch (error) {
    case ReadError::Missing: return "there is no such file";
    case ReadError::NotAFile: return "it is not a regular file";
    case ReadError::TooLarge: return "it is too large";
    case ReadError::Unreadable: return "it cannot be read";
    case ReadError::NotJson: return "it is not JSON";
    }
    return "it cannot be read";
}

// Opens first and then examines the descriptor, so the file that was checked is the one that is
// read. allocate is called once, after the checks, also for an empty file, and must return room
// for the size it is given. After an error that room may hold part of the file.
std::optional<ReadError> readRegularFile(const std::string& path, std::size_t maxBytes,
                                         const std::function<char*(std::size_t)>& allocate) {
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer for good.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // ENOTDIR means that a part of the path is not a directory, so the file cannot exist either.
    if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? ReadError::Missing : ReadError::Unreadable;
    struct stat st {};
    std::optional<ReadError> error;
    // The type comes before the size, because st_size says nothing useful about a FIFO or a
    // device.
    if (::fstat(fd, &st) != 0) error = ReadError::Unreadable;
    else if (!S_ISREG(st.st_mode)) error = ReadError::NotAFile;
    else if (std::uintmax_t(st.st_size) > maxBytes) error = ReadError::TooLarge;
    if (error) {
        ::close(fd);
        return error;
    }
    const auto size = std::size_t(st.st_size);
    char* data = allocate(size);
    std::size_t done = 0;
    char probe;
    // Up to the size seen, then one byte more: a file that grew since is refused.
    while (!error) {
        // With a size of 100, reads of 60 and 40 bring done to 100; the next read asks for one
        // byte into probe. Getting 0 ends the loop, getting 1 means the file has grown.
        ssize_t n = done < size ? ::read(fd, data + done, size - done) : ::read(fd, &probe, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) error = ReadError::Unreadable;
        else if (n == 0) break;
        else if (done == size) error = ReadError::TooLarge;
        else done += std::size_t(n);
    }
    ::close(fd);
    if (!error && done != size) error = ReadError::Unreadable;  // it shrank while being read
    return error;
}

std::optional<ReadError> readRegularFile(const std::string& path, std::size_t maxBytes, std::string& bytes) {
    return readRegularFile(path, maxBytes, [&bytes](std::size_t size) {
        // Sized before the read, so after an error bytes is not the file's content and must not be
        // used.
        bytes.resize(size);
        return bytes.data();
    });
}

bool isPlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    // The length 3 is needed: without it the string would end at the NUL and only the two slashes
    // would be looked for. "a b" passes, "a/b" does not.
    return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

Files::Files(std::string documentsDir, const engine::Debugger& debugger)
    : dir_(std::move(documentsDir)), debugger_(debugger) {}

// Joining an absolute name would drop dir_ altogether, one more reason to check names first.
std::string Files::pathOf(const std::string& name) const { return (std::filesystem::path(dir_) / name).string(); }

model::Result<> Files::checkWritableName(const std::string& name) const {
    if (isPlainFileName(name)) return {};
    return {"could not write \"" + name + "\" in " + dir_ + ": not a plain file name"};
}

model::Result<> Files::saveTable(const nlohmann::json& table, const std::string& name) const {
    if (auto refused = checkWritableName(name); !refused.ok()) return refused;
    return replaceFile(pathOf(name), encode(table));
}

// The same for ordered_json, which writes its keys in the order they were inserted.
model::Result<> Files::saveTable(const nlohmann::ordered_json& table, const std::string& name) const {
    if (auto refused = checkWritableName(name); !refused.ok()) return refused;
    return replaceFile(pathOf(name), encode(table));
}

std::optional<nlohmann::json> Files::loadTable(const std::string& name, std::size_t maxBytes, ReadError* error) const {
    auto fail = [error](ReadError e) -> std::optional<nlohmann::json> {
        if (error) *error = e;
        return std::nullopt;
    };
    // A refused name is reported as a missing file, so callers need no extra case for it.
    if (!isPlainFileName(name)) return fail(ReadError::Missing);
    std::string text;
    if (auto e = readRegularFile(pathOf(name), maxBytes, text)) return fail(*e);
    bool tooDeep = false;
    auto limitDepth = [&tooDeep](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        // Returning false only drops the value being parsed, and the rest could still come out as
        // a valid table. The flag records that something was dropped, so the whole document is
        // refused below.
        if (depth > kMaxTableDepth) tooDeep = true;
        return !tooDeep;
    };
    // The last argument turns exceptions off: a syntax error gives a discarded value instead.
    auto table = nlohmann::json::parse(text, limitDepth, false);
    if (table.is_discarded() || tooDeep) return fail(ReadError::NotJson);
    return table;
}

int Files::openForReading(const std::string& name) const {
    if (!isPlainFileName(name)) {
        // Set by hand because no system call has failed here and deleteTable builds its message
        // from errno.
        errno = EINVAL;
        return -1;
    }
    return ::open(pathOf(name).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}

void Files::deleteTable(const std::string& name) const {
    int fd = openForReading(name);
    if (fd < 0) {
        // Taken before the message is built, since later calls may change errno.
        const std::string error = std::strerror(errno);
        debugger_.printAndPop("deleteTable: !ERROR!: Could not open save file for deleting.  Tried to open file at: " +
                              name + ".\n\nError returned from phone: " + error);
        return;
    }
    ::close(fd);
    ::unlink(pathOf(name).c_str());
}

model::Result<model::Nothing, FileFailure> Files::copyFile(const std::string& source, const std::string& destination,
                                                          bool overwrite) const {
    const std::string failed = "could not copy " + source + " to " + destination;
    // Equal names are refused, as there would be nothing to copy.
    if (!isPlainFileName(source) || !isPlainFileName(destination) || source == destination)
        return {FileFailure::Failed, failed + ": a name is refused"};
    if (!doesFileExist(source)) return {FileFailure::Missing, failed + ": there is no such file"};
    if (!overwrite && doesFileExist(destination)) return {FileFailure::Failed, failed + ": it is there already"};
    std::string bytes;
    // The source is read completely before the destination is touched, so a failed read leaves the
    // destination as it was.
    if (std::optional<ReadError> error = readRegularFile(pathOf(source), kMaxCopyBytes, bytes))
        return {FileFailure::Failed, failed + ": " + describe(*error)};
    if (auto written = replaceFile(pathOf(destination), bytes); !written.ok()) {
        log("copyFile: " + written.error);
        return {FileFailure::Failed, written.error};
    }
    return {};
}

void Files::log(const std::string& message) const { debugger_.print(message); }

model::Result<std::string> Files::keepAside(const std::string& name) const {
    std::error_code ec;
    for (int n = 1; n < 1000; ++n) {
        // For "a" the names tried are "a.unreadable", "a.unreadable.2" and so on up to
        // "a.unreadable.999".
        std::string kept = name + ".unreadable" + (n > 1 ? "." + std::to_string(n) : "");
        // symlink_status does not follow links, so a link to nowhere also counts as taken. The
        // rename would otherwise replace whatever has that name.
        if (std::filesystem::symlink_status(pathOf(kept), ec).type() != std::filesystem::file_type::not_found) continue;
        std::filesystem::rename(pathOf(name), pathOf(kept), ec);
        // A failed rename ends the search instead of trying the next number.
        if (ec) return {model::Failure::Failed, ec.message()};
        return kept;
    }
    return {model::Failure::Failed, "every name to keep it under is taken"};
}

// Must not run while an AtomicFileWriter is at work in this directory: its temporary file matches
// too, and without it the rename in commit fails.
void Files::removeStaleTemporaries() const {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir_, ec)) {
        std::string name = entry.path().filename().string();
        // The shape temporaryPathFor gives: "a" becomes ".a.tmp", 6 characters. The length test
        // leaves out a file named just ".tmp", which has no name between the dots.
        bool temporary = name.size() > 5 && name.front() == '.' && name.ends_with(".tmp");
        if (!temporary || !entry.is_regular_file(ec)) continue;
        std::error_code removeError;
        if (std::filesystem::remove(entry.path(), removeError)) log("removed " + name + ", left by a write cut short");
    }
}

bool Files::doesFileExist(const std::string& name) const {
    // The test is whether the name opens for reading, not whether it is a regular file; copyFile
    // leaves that to readRegularFile.
    int fd = openForReading(name);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

}  // namespace storage
