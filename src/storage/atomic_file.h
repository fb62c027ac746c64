// Writing a file so that it holds its old or its new content, never a part: the text goes
// into a temporary file beside the target, which is synced and renamed over the target.
#pragma once

#include <string>
#include <string_view>

#include "storage/write_failure.h"

namespace storage {

// The temporary file beside the target. The leading dot moves the "_" of a play file's name
// off its 65th character, so a leftover is never taken for a play.
std::string temporaryPathFor(const std::string& target);

// Syncs the directory holding `path`, so that a rename in it survives a power cut.
model::Result<> syncDirectoryOf(const std::string& path);

class AtomicFileWriter {
public:
    explicit AtomicFileWriter(std::string path);
    // Without a commit the temporary file is removed and the target stays as it was.
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    void put(std::string_view text) {
        buffer_ += text;
        if (buffer_.size() >= kBufferSize) flush();
    }
    void put(char c) {
        buffer_ += c;
        if (buffer_.size() >= kBufferSize) flush();
    }
    // Writes out the rest, syncs, renames and syncs the directory. The first step that failed,
    // if any (the rename may have happened when only the directory's sync failed).
    model::Result<> commit();

private:
    static constexpr size_t kBufferSize = 1 << 16;
    void flush();

    std::string path_, temp_;
    int fd_ = -1;
    model::Result<> result_;  // the first failure so far
    bool committed_ = false;
    std::string buffer_;
};

}  // namespace storage
