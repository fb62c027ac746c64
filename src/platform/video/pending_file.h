// A file that gets its name only once it is complete. Its bytes go into an unnamed file in
// the target's folder (Linux O_TMPFILE), which is linked under the name at commit: an export
// that fails, is cancelled or is killed leaves nothing behind. Where the folder's file system
// cannot make unnamed files, a hidden temporary file beside the target stands in for it and
// is removed when the export does not commit.
#pragma once

#include <memory>
#include <string>

#include "export/video_output.h"

namespace platform {

class PendingFile {
public:
    // Nothing, with the reason in `status`, when the folder cannot take a new file.
    static std::unique_ptr<PendingFile> create(const std::string& path, bool replace, model::Result<>& status);
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    // Where the bytes are written, opened by name.
    const std::string& writePath() const { return writePath_; }
    // Appends bytes at the file's end, for a writer that does not open it by name.
    model::Result<> write(const void* bytes, size_t size);
    // Syncs the bytes and gives the file its name: replacing the file there with `replace`,
    // else failing when one exists.
    model::Result<> commit();

private:
    PendingFile(std::string path, bool replace, int fd, std::string writePath, bool unnamed);
    std::string path_;
    bool replace_;
    int fd_;
    std::string writePath_;
    bool unnamed_;
    bool committed_ = false;
};

// "cannot write PATH: REASON" for the errno value.
model::Result<> writeFailure(const std::string& path, int error);

}  // namespace platform
