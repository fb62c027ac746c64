// The head of a request: its request line and header lines, up to the blank line. It is read
// and judged here before the HTTP library sees it, so that limits hold while it is read.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace server {

inline constexpr std::size_t kMaxHeaderLines = 100;
inline constexpr std::size_t kMaxHeadBytes = 32 * 1024;

// The length of the head at the start of bytes, its blank line included; 0 while the blank
// line has not come. The search starts near `from`, the length already searched.
std::size_t headLength(std::string_view bytes, std::size_t from = 0);

struct HeadRefusal {
    int status = 0;      // 0 when the head is accepted
    std::string reason;  // one line telling why it was refused
    [[nodiscard]] bool refused() const { return status != 0; }
};

// 431 past the limits: more than kMaxHeaderLines header lines (a head of `lineBreaks` line
// breaks holds lineBreaks - 2 of them) or more than kMaxHeadBytes. Also for a head still
// incomplete, so that reading stops at the limit.
HeadRefusal judgeHeadSize(std::size_t bytes, std::size_t lineBreaks);
// A whole head: its size, then how its body is framed, judged so that no reader of it
// (this server, a proxy in front) can take part of it for a request of its own: a folded
// header line, both Content-Length and Transfer-Encoding, an HTTP/1.1 request without one
// Host line, a Transfer-Encoding other than "chunked" alone (400, or 501 for a coding not
// decoded here).
HeadRefusal judgeHead(std::string_view head);

}  // namespace server
