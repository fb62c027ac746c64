/*
 * Makes edit tokens and checks them against kept hashes; a check hashes the token sent and
 * compares the digests, so the plain token need not be kept.
 */
#include "server/edit_token.h"

#include <openssl/crypto.h>

#include <algorithm>
#include <cctype>

#include "server/digest.h"
#include "server/share_ids.h"

namespace server {

namespace {

constexpr std::size_t kHashLength = 64;

}  // namespace

// 32 characters of 6 random bits each, from the alphabet of share ids.
std::string newEditToken() {
    std::string token;
    for (int i = 0; i < 2; ++i) {
        const std::string part = newShareId();
        // One failed half voids the whole token, so a caller never gets one of only 16 characters.
        if (part.empty()) return {};
        token += part.substr(0, 16);
    }
    return token;
}

std::string editTokenHash(std::string_view token) { return sha256Of(token); }

bool isEditTokenHash(std::string_view hash) {
    return hash.size() == kHashLength &&
           std::all_of(hash.begin(), hash.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f'); });
}

bool tokenMatches(std::string_view token, std::string_view keptHash) {
    const std::string sent = editTokenHash(token);
    // The size check must come first, since CRYPTO_memcmp reads sent.size() bytes from both sides.
    return !token.empty() && keptHash.size() == sent.size() && CRYPTO_memcmp(sent.data(), keptHash.data(), sent.size()) == 0;
}

}  // namespace server
