#include "server/database_url.h"

#include <string_view>

namespace server {

namespace {

constexpr std::string_view kMask = "***";

// Where the user info ("USER:PASSWORD@") ends: the last "@" before the path or query.
std::size_t userInfoEnd(const std::string& url, std::size_t start) {
    const std::size_t authorityEnd = url.find_first_of("/?", start);
    const std::size_t at = url.rfind('@', authorityEnd == std::string::npos ? std::string::npos : authorityEnd);
    return at == std::string::npos || at < start ? std::string::npos : at;
}

}  // namespace

bool isDatabaseUrl(const std::string& url) {
    return url.starts_with("postgresql://") || url.starts_with("postgres://");
}

std::string maskedDatabaseUrl(const std::string& url) {
    std::string masked = url;
    const std::size_t start = masked.find("://");
    if (start == std::string::npos) return std::string(kMask);  // not an address: show none of it
    if (std::size_t at = userInfoEnd(masked, start + 3); at != std::string::npos) {
        const std::size_t colon = masked.find(':', start + 3);
        if (colon != std::string::npos && colon < at) masked.replace(colon + 1, at - colon - 1, kMask);
    }
    // A password given as an option: "?password=..." or "&password=...".
    for (std::size_t query = masked.find('?'); query != std::string::npos;) {
        const std::size_t key = masked.find("password=", query);
        if (key == std::string::npos) break;
        const bool option = masked[key - 1] == '?' || masked[key - 1] == '&';
        const std::size_t value = key + 9, end = masked.find('&', value);
        if (option) masked.replace(value, (end == std::string::npos ? masked.size() : end) - value, kMask);
        query = masked.find('&', value);
    }
    return masked;
}

std::string withConnectTimeout(const std::string& url, int seconds) {
    if (url.find("connect_timeout=") != std::string::npos) return url;
    return url + (url.find('?') == std::string::npos ? "?" : "&") + "connect_timeout=" + std::to_string(seconds);
}

}  // namespace server
