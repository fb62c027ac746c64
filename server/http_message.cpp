/*
 * Looks up headers and query parameters by name and builds whole answers, with the text comparison
 * and trimming that header values need.
 */
#include "server/http_message.h"

#include <algorithm>
#include <cctype>

#include "server/url.h"

namespace server {

namespace {

std::string headerIn(const std::vector<Header>& headers, std::string_view name) {
    // A missing header and one with an empty value both come out as an empty string.
    auto found = std::find_if(headers.begin(), headers.end(), [&](const Header& h) { return equalNoCase(h.first, name); });
    return found == headers.end() ? std::string() : found->second;
}

}  // namespace

bool equalNoCase(std::string_view a, std::string_view b) {
    // Sizes are compared first because std::equal reads b for as long as a runs; the casts keep
    // negative chars from tolower, where they are undefined.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The result points into the caller's text, which must outlive it.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

std::string HttpRequest::header(std::string_view name) const { return headerIn(headers, name); }

std::string HttpRequest::param(std::string_view name) const { return queryParam(query, name).value_or(""); }

std::string HttpResponse::header(std::string_view name) const { return headerIn(headers, name); }

HttpResponse responseOf(int status, std::string body, const char* contentType) {
    HttpResponse response;
    response.status = status;
    // setHeader appends and does not replace, so setting Content-Type again later would send it
    // twice.
    response.setHeader("Content-Type", contentType);
    response.body = sharedBytes(std::move(body));
    return response;
}

HttpResponse textResponse(int status, const std::string& line) { return responseOf(status, line + "\n", "text/plain"); }

}  // namespace server
