/*
 * Looks up a format by its extension and lists the extensions as text, both from the kFormats
 * table.
 */
#include "export/formats.h"

#include <cctype>

namespace exporting {

// Only the argument is lowercased, so the table's extensions must be in lower case.
std::optional<Format> formatOfExtension(std::string_view extension) {
    auto sameNoCase = [extension](std::string_view name) {
        if (name.size() != extension.size()) return false;
        for (std::size_t i = 0; i < name.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(extension[i])) != name[i]) return false;
        return true;
    };
    for (const FormatRow& row : kFormats)
        if (sameNoCase(std::string_view(row.extension).substr(1))) return row.format;
    return std::nullopt;
}

std::string extensionList(bool movingOnly) {
    std::string list, last;
    for (const FormatRow& row : kFormats) {
        if (movingOnly && !row.moving) continue;
        // The newest extension is held back in last so that the final one can follow " or ": all
        // rows give ".png, .mp4, .gif or .webm".
        if (!last.empty()) list += list.empty() ? last : ", " + last;
        last = row.extension;
    }
    return list.empty() ? last : list + " or " + last;
}

}  // namespace exporting
