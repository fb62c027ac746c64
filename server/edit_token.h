// The owner of a shared play: its first upload gets an edit token (192 random bits), which a
// later upload of the same name must send back to replace it. The stores keep only a hash of
// the token, so a copy of the store gives no one the right to replace a play.
#pragma once

#include <string>
#include <string_view>

namespace server {

// A new token from the system's random source; empty when it could not be read.
std::string newEditToken();
// The SHA-256 of the token in hex, as the stores keep it (64 characters).
std::string editTokenHash(std::string_view token);
// Whether a hash the store keeps is one editTokenHash made.
[[nodiscard]] bool isEditTokenHash(std::string_view hash);
// Whether the token sent hashes to the hash kept, compared in time independent of where they differ.
[[nodiscard]] bool tokenMatches(std::string_view token, std::string_view keptHash);

}  // namespace server
