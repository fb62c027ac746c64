/*
 * Builds the error text of a failed write and cuts it down again to the reason.
 */
#include "storage/write_failure.h"

#include <cctype>
#include <cstring>

namespace storage {

model::Result<> writeFailure(const std::string& step, int error) {
    return {"could not " + step + ": " + std::strerror(error)};
}

std::string plainReason(const model::Result<>& failed) {
    // The last ": " counts, so one inside a path before it is skipped.
    size_t colon = failed.error.rfind(": ");
    std::string reason = colon == std::string::npos ? failed.error : failed.error.substr(colon + 2);
    if (!reason.empty()) reason[0] = char(std::tolower((unsigned char)reason[0]));
    return reason;
}

}  // namespace storage
