/*
 * Turns script text into a list of checked commands. parseScript takes the text line by line,
 * splitWords cuts each line into words, and the first word picks an argument shape from one of two
 * tables, which matches then checks the remaining words against. Arguments stay strings: numbers
 * are tested here but not converted. The first bad line ends the parse with its number and a
 * message.
 */
#include "platform/sim/script.h"

#include <cstdlib>
#include <map>
#include <sstream>

namespace sim {

// Carriage returns count as blanks, so scripts with CRLF line ends parse the same. "#" starts a
// comment only where a word could start: `a#b` is one word, while `a #b` is just `a`. In the same
// way a quote inside a bare word is an ordinary character.
std::optional<std::vector<std::string>> splitWords(const std::string& line, std::string& error) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            std::string word;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char d = line[i++];
                // A backslash escapes only a quote or another backslash. Before anything else it
                // is kept, so `\n` stays two characters.
                if (d == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
                    word += line[i++];
                } else if (d == '"') {
                    closed = true;
                    break;
                } else {
                    word += d;
                }
            }
            if (!closed) {
                error = "unterminated text";
                return std::nullopt;
            }
            // Pushed even when empty, so `""` gives an empty argument and not a missing one.
            words.push_back(word);
        } else {
            size_t j = i;
            while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
            words.push_back(line.substr(i, j - i));
            i = j;
        }
    }
    return words;
}

namespace {

// The whole word must be used up by strtod: "-1.5" and "1e3" pass, "12px" stops at the p and
// fails. The empty check is needed because strtod would stop at the start, which is also the end.
bool isNumber(const std::string& s) {
    if (s.empty()) return false;
    char* end = nullptr;
    std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size();
}

// Argument shapes: 'n' number, 's' word or text, '?' makes the rest optional.
const std::map<std::string, std::string>& shapes() {
    static const std::map<std::string, std::string> table = {
        {"wait", "n"},     {"frames", "n"},       {"down", "nn"}, {"move", "nn"}, {"up", "nn"},
        {"cancel", "nn"},  {"tap", "nn"},         {"drag", "nnnn?n"}, {"bar", "n"}, {"hold", "nn"},
        {"key", "s"},      {"alert", "n"},        {"net", "?n"},  {"dump", "?s"}, {"shot", "s"},
        {"export", "s"},   {"undo", ""},          {"redo", ""},
    };
    return table;
}

// Shapes of what follows the action's name, so `gui button` takes a text and then a number.
const std::map<std::string, std::string>& guiShapes() {
    static const std::map<std::string, std::string> table = {
        {"click", "s"},  {"button", "sn"}, {"close", "s"}, {"select", "sn"},   {"swipe", "s"},
        {"quitedit", "s"}, {"delete", "sn"}, {"slide", "sn"}, {"focus", "s"},  {"keyboard", "s"},
        {"keys", "s"},   {"key", "s"},     {"outside", ""},
    };
    return table;
}

// Checks args from index `from` on. With "nnnn?n", four numbers reach the '?', find no fifth
// argument and pass; a fifth must be a number; a sixth is left over and gives "too many
// arguments".
bool matches(const std::vector<std::string>& args, size_t from, const std::string& shape, std::string& error) {
    size_t a = from;
    bool optional = false;
    for (char c : shape) {
        if (c == '?') {
            optional = true;
            continue;
        }
        if (a >= args.size()) {
            if (optional) return true;
            error = "missing argument";
            return false;
        }
        if (c == 'n' && !isNumber(args[a])) {
            error = "not a number: " + args[a];
            return false;
        }
        ++a;
    }
    if (a != args.size()) {
        error = "too many arguments";
        return false;
    }
    return true;
}

}  // namespace

// Lines are counted from 1, blank and comment lines included, so numbers match a text editor. On
// failure `out` keeps the commands parsed before the bad line.
bool parseScript(const std::string& text, std::vector<Command>& out, ParseError& error) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::string message;
        auto words = splitWords(line, message);
        if (!words) {
            error = {number, message};
            return false;
        }
        if (words->empty()) continue;
        Command cmd{number, (*words)[0], {words->begin() + 1, words->end()}};
        bool ok;
        if (cmd.name == "gui") {
            // A bare `gui` gets end(), the same as an unknown action, so args[0] is never read
            // from an empty list.
            auto it = cmd.args.empty() ? guiShapes().end() : guiShapes().find(cmd.args[0]);
            ok = it != guiShapes().end() && matches(cmd.args, 1, it->second, message);
            // Set after the lookup because matches did not run in this case and left the message
            // empty.
            if (it == guiShapes().end()) message = "unknown gui action";
        } else {
            auto it = shapes().find(cmd.name);
            ok = it != shapes().end() && matches(cmd.args, 0, it->second, message);
            if (it == shapes().end()) message = "unknown command: " + cmd.name;
        }
        if (!ok) {
            error = {number, message};
            return false;
        }
        out.push_back(std::move(cmd));
    }
    return true;
}

}  // namespace sim
