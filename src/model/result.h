// What a call that can fail gives back: nothing more on success; on failure the reason, in
// words that say what failed ("could not rename A to B: No space left on device"). A caller
// that drops it is told so by the compiler.
#pragma once

#include <string>

namespace model {

struct [[nodiscard]] Result {
    std::string error;  // empty on success
    [[nodiscard]] bool ok() const { return error.empty(); }
};

}  // namespace model
