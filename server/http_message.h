// A request as the handlers see it and the answer they give, apart from the HTTP library.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace server {

using Header = std::pair<std::string, std::string>;

struct HttpRequest {
    std::string method;
    std::string path;   // percent-decoded
    std::string query;  // as sent, after the "?"
    std::vector<Header> headers;
    std::string body;
    // The client's address ("127.0.0.2", "::1"): the peer's, or the one a trusted proxy
    // names in X-Forwarded-For.
    std::string client;

    // The first header of that name, in any letter case; empty when there is none.
    std::string header(std::string_view name) const;
    // The percent-decoded value of the first query parameter of that name ("+" is a space);
    // empty when there is none.
    std::string param(std::string_view name) const;
};

// Bodies are immutable and shared: a play's bytes are sent to every client from one buffer.
using SharedBytes = std::shared_ptr<const std::string>;

inline SharedBytes sharedBytes(std::string bytes) { return std::make_shared<const std::string>(std::move(bytes)); }

struct HttpResponse {
    int status = 200;
    std::vector<Header> headers;  // Content-Type among them; Content-Length is added when sent
    SharedBytes body;             // none: an empty body

    std::size_t bodySize() const { return body ? body->size() : 0; }
    void setHeader(std::string name, std::string value) { headers.emplace_back(std::move(name), std::move(value)); }
    std::string header(std::string_view name) const;
};

// A whole answer of the body text with its Content-Type.
HttpResponse responseOf(int status, std::string body, const char* contentType);
// A one-line plain text answer: the line and a line break.
HttpResponse textResponse(int status, const std::string& line);

// True when a and b are equal in any letter case.
[[nodiscard]] bool equalNoCase(std::string_view a, std::string_view b);
// Without the spaces and tabs around it, as header values and their parts are read.
std::string_view trimmed(std::string_view text);

}  // namespace server
