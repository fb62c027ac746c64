#include "server/request_head.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <vector>

namespace server {

namespace {

// Each header line of a head with its line break; the request line is skipped.
template <class Visit>
void forEachHeaderLine(std::string_view head, Visit visit) {
    std::size_t start = head.find('\n');
    // Steps past the line break just found. The blank line that ends a head is visited too, so
    // withoutRange keeps it.
    while (start != std::string_view::npos && ++start < head.size()) {
        std::size_t end = head.find('\n', start);
        visit(head.substr(start, end == std::string_view::npos ? end : end - start + 1));
        start = end;
    }
}

// Names are compared as the library compares them: the whole text before the ":", in any case.
bool hasName(std::string_view line, std::string_view name) {
    // The size test keeps the index in bounds. "If-Range:" and "Range :" are not "Range".
    if (line.size() <= name.size() || line[name.size()] != ':') return false;
    return std::equal(name.begin(), name.end(), line.begin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b)); });
}

// Without the spaces and tabs around it, and the line end after it.
std::string_view trimmedLine(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

std::string lowerCase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// The codings of every Transfer-Encoding line, in order, in lower case, parameters left out.
std::vector<std::string> transferCodings(std::string_view head) {
    std::vector<std::string> codings;
    forEachHeaderLine(head, [&](std::string_view line) {
        if (!hasName(line, "Transfer-Encoding")) return;
        std::string_view list = line.substr(line.find(':') + 1);
        while (!list.empty()) {
            const std::size_t comma = list.find(',');
            std::string_view coding = list.substr(0, comma);
            coding = trimmedLine(coding.substr(0, coding.find(';')));
            if (!coding.empty()) codings.push_back(lowerCase(coding));
            if (comma == std::string_view::npos) break;
            list.remove_prefix(comma + 1);
        }
    });
    return codings;
}

// Only "chunked" alone is read. A final coding other than chunked leaves the body's end
// unknown (400); a coding this server does not decode is 501. Both close the connection.
HeadRefusal judgeTransferCodings(const std::vector<std::string>& codings) {
    static const std::set<std::string, std::less<>> kKnown{"chunked", "gzip", "x-gzip", "deflate", "compress", "x-compress"};
    if (codings.empty() || codings == std::vector<std::string>{"chunked"}) return {};
    const bool unknown = std::any_of(codings.begin(), codings.end(), [](const std::string& c) { return !kKnown.contains(c); });
    if (codings.back() == "chunked" || unknown) return {501, "transfer coding not supported"};
    return {400, "the final transfer coding is not chunked"};
}

bool isHttp11(std::string_view head) {
    std::string_view line = trimmedLine(head.substr(0, head.find('\n')));
    return line.ends_with(" HTTP/1.1");
}

}  // namespace

std::size_t headLength(std::string_view bytes, std::size_t from) {
    // The end mark may straddle two reads: with 100 bytes searched before, the search resumes at
    // 97.
    std::size_t end = bytes.find("\r\n\r\n", from < 3 ? 0 : from - 3);
    return end == std::string_view::npos ? 0 : end + 4;
}

HeadRefusal judgeHeadSize(std::size_t bytes, std::size_t lineBreaks) {
    // The 2 are the breaks of the request line and the closing blank line.
    if (bytes > kMaxHeadBytes || lineBreaks > kMaxHeaderLines + 2) return {431, "request headers are too large"};
    return {};
}

HeadRefusal judgeHead(std::string_view head) {
    if (HeadRefusal size = judgeHeadSize(head.size(), std::count(head.begin(), head.end(), '\n')); size.refused())
        return size;
    bool length = false, transferEncoding = false, folded = false;
    std::size_t hosts = 0;
    forEachHeaderLine(head, [&](std::string_view line) {
        length = length || hasName(line, "Content-Length");
        transferEncoding = transferEncoding || hasName(line, "Transfer-Encoding");
        folded = folded || line.starts_with(' ') || line.starts_with('\t');
        hosts += hasName(line, "Host");
    });
    // A folded line would be merged into the one above by some readers and not by others.
    if (folded) return {400, "obsolete line folding in the head"};
    if (length && transferEncoding) return {400, "both Content-Length and Transfer-Encoding given"};
    if (isHttp11(head) && hosts != 1) return {400, hosts ? "more than one Host header" : "no Host header"};
    return judgeTransferCodings(transferCodings(head));
}

}  // namespace server
