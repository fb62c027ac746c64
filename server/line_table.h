// An append-only table of text lines in a file of the store's own (the share ids, the play
// owners): read whole at the start through the app's regular-file rule, so that a FIFO, a
// device or a huge file in its place is refused instead of read; each addition written and
// synced in one append.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "model/result.h"

namespace server {

// Some 100 bytes a line: room for a million plays and more.
inline constexpr std::size_t kMaxLineTableBytes = std::size_t(256) << 20;

struct LineTable {
    std::vector<std::string> lines;
    bool endsMidLine = false;  // the last line was cut short (a crash during an append)
    std::string error;         // why the table could not be read; empty when it was, or is not there yet
};

LineTable readLineTable(const std::filesystem::path& file);
// Appends the text (whole lines), after a line break when the table ends mid-line; the folder
// is made when missing. On failure, what failed with the system's reason.
model::Result<> appendToLineTable(const std::filesystem::path& file, const std::string& lines, bool endsMidLine);

}  // namespace server
