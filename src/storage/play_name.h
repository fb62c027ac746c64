// The play file name and the test that a document is a play, shared by the app and the
// play-sharing server so that the two never disagree. Pure functions: no files are touched.
//
// A play file name has 71 characters: the play name padded with spaces to 60, the 4-character
// team PIN ("0000" for no team), "_", the playbook digit 1 to 9 and ".json".
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace storage {

inline constexpr std::size_t kPlayNameWidth = 60;
inline constexpr std::size_t kPlayFileNameLength = 71;
inline constexpr std::string_view kNoTeamPin = "0000";
// The largest play the sharing server stores, and so the largest one downloaded.
inline constexpr std::size_t kMaxSharedPlayBytes = std::size_t(8) << 20;

// The file name of a play; a name longer than 60 characters is cut to 60.
std::string playFileName(std::string_view name, std::string_view pin, int playbook);

// The name shown for a file: its first 60 characters without the trailing spaces.
std::string shownPlayName(std::string_view fileName);
// Characters 61 to 64.
std::string playTeamPin(std::string_view fileName);
// The 66th character read as a playbook number; nothing unless it is "1" to "9".
std::optional<int> playbookOf(std::string_view fileName);

// The app's own test for a play file in a listing: the 65th character is "_".
[[nodiscard]] bool isPlayFileName(std::string_view fileName);
// The full rules: 71 characters, a name part of letters, digits, spaces and "-", a PIN of
// letters and digits, "_", a digit 1 to 9 and ".json". Such a name is always a plain file
// name (no "/", no ".." and nothing outside printable ASCII).
[[nodiscard]] bool isWellFormedPlayFileName(std::string_view fileName);

// A play document is a JSON object whose "players" is an array.
[[nodiscard]] bool isPlayDocument(const nlohmann::json& document);

}  // namespace storage
