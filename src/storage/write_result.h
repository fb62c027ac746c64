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

}  // namespace storage
