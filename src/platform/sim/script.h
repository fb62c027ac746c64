// The driver's script language: one command a line, "#" comments, quoted text arguments.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace sim {

struct Command {
    int line = 0;
    std::string name;               // "wait", "tap", "gui" ...
    std::vector<std::string> args;  // quoted texts unescaped
};

struct ParseError {
    int line = 0;
    std::string message;
};

// Splits a line into words; nothing for a blank or comment-only line; an error for an
// unterminated quote.
std::optional<std::vector<std::string>> splitWords(const std::string& line, std::string& error);

// Parses the whole script; the first malformed line is an error.
[[nodiscard]] bool parseScript(const std::string& text, std::vector<Command>& out, ParseError& error);

}  // namespace sim
