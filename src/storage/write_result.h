// The outcome of writing a file: success, or what failed and why.
#pragma once

#include <string>

namespace storage {

struct WriteResult {
    std::string error;  // empty on success, else e.g. "could not rename A to B: No space left on device"
    explicit operator bool() const { return error.empty(); }
};

// "could not STEP: the text of errno value `error`".
WriteResult writeFailure(const std::string& step, int error);

// Why a write failed in words a coach reads, without the file's path: "no space left on
// device", "read-only file system"; the whole error when it names no system reason.
std::string plainReason(const WriteResult& failed);

}  // namespace storage
