// The list answer: every listed play file name followed by "~".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace server {

// Plays without a team (PIN "0000") are always listed; the plays of a team only when team
// is exactly that team's PIN.
[[nodiscard]] bool isListedFor(std::string_view fileName, std::string_view team);
// The names listed for team, in their order.
std::vector<std::string> listedFor(const std::vector<std::string>& names, std::string_view team);

std::string playListText(const std::vector<std::string>& names);

}  // namespace server
