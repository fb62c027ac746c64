/*
 * Finds the reason by going through the checks in order: the name, reading the file, then whether
 * its bytes parse as JSON.
 */
#include "storage/unreadable_play.h"

#include <nlohmann/json.hpp>

#include "storage/files.h"
#include "storage/play_document.h"

namespace storage {

std::string whyPlayUnreadable(const Files& files, const std::string& name) {
    if (!isPlainFileName(name)) return "it is not a play file";
    std::string bytes;
    if (std::optional<ReadError> error = readRegularFile(files.pathOf(name), kMaxPlayFileBytes, bytes)) {
        switch (*error) {
            case ReadError::Missing: return "the file is no longer there";
            case ReadError::TooLarge: return "the file is too large";
            default: return "the file cannot be opened";
        }
    }
    // accept checks the syntax alone, so JSON that passes is put down to its content.
    if (!nlohmann::json::accept(bytes)) return "the file is damaged";
    return "it is not a play file";
}

}  // namespace storage
