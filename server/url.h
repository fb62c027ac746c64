// Percent-encoding of addresses.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace server {

// The text with each "%XX" turned into its byte, and "+" into a space when plusIsSpace (as in
// a query). Nothing when a "%" is not followed by two hex digits.
std::optional<std::string> percentDecode(std::string_view text, bool plusIsSpace = false);

// The value of the first "name=value" parameter of a query, decoded; nothing when there is
// no such parameter or its value is not valid percent-encoding.
std::optional<std::string> queryParam(std::string_view query, std::string_view name);

// The text for a query value: letters, digits and "-._~" as they are, every other byte "%XX".
std::string percentEncoded(std::string_view text);

}  // namespace server
