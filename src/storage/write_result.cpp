/*
 * Builds a failed WriteResult: its text is never empty.
 */
#include "storage/write_result.h"

#include <cstring>

namespace storage {

WriteResult writeFailure(const std::string& step, int error) {
    return {"could not " + step + ": " + std::strerror(error)};
}

}  // namespace storage
