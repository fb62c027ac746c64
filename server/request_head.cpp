#include "server/request_head.h"

#include <algorithm>
#include <cctype>

namespace server {

namespace {

// Each header line of a head with its line break; the request line is skipped.
template <class Visit>
void forEachHeaderLine(std::string_view head, Visit visit) {
    std::size_t start = head.find('\n');
    while (start != std::string_view::npos && ++start < head.size()) {
        std::size_t end = head.find('\n', start);
        visit(head.substr(start, end == std::string_view::npos ? end : end - start + 1));
        start = end;
    }
}

// Names are compared as the library compares them: the whole text before the ":", in any case.
bool hasName(std::string_view line, std::string_view name) {
    if (line.size() <= name.size() || line[name.size()] != ':') return false;
    return std::equal(name.begin(), name.end(), line.begin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b)); });
}

}  // namespace

std::size_t headLength(std::string_view bytes, std::size_t from) {
    std::size_t end = bytes.find("\r\n\r\n", from < 3 ? 0 : from - 3);
    return end == std::string_view::npos ? 0 : end + 4;
}

HeadRefusal judgeHeadSize(std::size_t bytes, std::size_t lineBreaks) {
    if (bytes > kMaxHeadBytes || lineBreaks > kMaxHeaderLines + 2) return {431, "request headers are too large"};
    return {};
}

HeadRefusal judgeHead(std::string_view head) {
    if (HeadRefusal size = judgeHeadSize(head.size(), std::count(head.begin(), head.end(), '\n')); size.refused())
        return size;
    bool length = false, transferEncoding = false;
    forEachHeaderLine(head, [&](std::string_view line) {
        length = length || hasName(line, "Content-Length");
        transferEncoding = transferEncoding || hasName(line, "Transfer-Encoding");
    });
    if (length && transferEncoding) return {400, "both Content-Length and Transfer-Encoding given"};
    return {};
}

}  // namespace server
