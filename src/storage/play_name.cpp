/*
 * Builds play file names and takes them apart by fixed character positions, counted from 0. The
 * readers of single parts accept names of other lengths and answer with an empty or missing value
 * when the part is not there. isWellFormedPlayFileName is the strict test and reuses those readers
 * once the length is known to be right.
 */
#include "storage/play_name.h"

#include <algorithm>

namespace storage {

namespace {

constexpr std::size_t kPinOffset = 60;
constexpr std::size_t kPinLength = 4;
constexpr std::size_t kSeparatorOffset = 64;
constexpr std::size_t kPlaybookOffset = 65;
constexpr std::string_view kExtension = ".json";

// ASCII only: a play file name is the same bytes on every system.
bool isLetterOrDigit(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

bool isNameCharacter(char c) { return isLetterOrDigit(c) || c == ' ' || c == '-'; }

}  // namespace

// The PIN and playbook go in unchecked: 60 + 4 + 1 + 1 + 5 gives 71 characters only with a
// 4-character PIN and a one-digit playbook. Playbook 12 would give 72, which the strict test
// refuses.
std::string playFileName(std::string_view name, std::string_view pin, int playbook) {
    std::string fileName(name.substr(0, kPlayNameWidth));
    fileName.resize(kPlayNameWidth, ' ');
    fileName += pin;
    fileName += '_';
    fileName += std::to_string(playbook);
    fileName += kExtension;
    return fileName;
}

std::string shownPlayName(std::string_view fileName) {
    std::string_view name = fileName.substr(0, kPlayNameWidth);
    // A name of nothing but spaces has no last character to find and is shown as empty.
    std::size_t end = name.find_last_not_of(' ');
    return std::string(end == std::string_view::npos ? std::string_view() : name.substr(0, end + 1));
}

std::string playTeamPin(std::string_view fileName) {
    // substr throws when it starts past the end, so short names leave here.
    if (fileName.size() <= kPinOffset) return {};
    return std::string(fileName.substr(kPinOffset, kPinLength));
}

std::optional<int> playbookOf(std::string_view fileName) {
    if (fileName.size() <= kPlaybookOffset) return std::nullopt;
    char digit = fileName[kPlaybookOffset];
    if (digit < '1' || digit > '9') return std::nullopt;
    return digit - '0';
}

bool isPlayFileName(std::string_view fileName) {
    return fileName.size() > kSeparatorOffset && fileName[kSeparatorOffset] == '_';
}

bool isWellFormedPlayFileName(std::string_view fileName) {
    // With the length fixed, the substr calls below stay in range and ".json" must start right
    // after the digit at 65.
    if (fileName.size() != kPlayFileNameLength) return false;
    std::string_view name = fileName.substr(0, kPlayNameWidth);
    std::string_view pin = fileName.substr(kPinOffset, kPinLength);
    return std::all_of(name.begin(), name.end(), isNameCharacter) &&
           std::all_of(pin.begin(), pin.end(), isLetterOrDigit) && isPlayFileName(fileName) &&
           playbookOf(fileName).has_value() && fileName.ends_with(kExtension);
}

bool isPlayDocument(const nlohmann::json& document) {
    if (!document.is_object()) return false;
    auto players = document.find("players");
    return players != document.end() && players->is_array();
}

}  // namespace storage
