/*
 * Breaks captions into lines and trims single lines to a width. Fits are decided by measuring
 * whole strings with the style's font metrics, so style.metrics must point to a live object before
 * a call here. Layout splits the text into paragraphs, keeps a paragraph as it is when it fits,
 * and otherwise wraps it word by word, cutting a word only when it is too wide by itself. Cuts
 * fall between code points, so a UTF-8 sequence is not torn apart.
 */
#include "gui/text_layout.h"

#include "gui/utf8.h"

namespace gui {

namespace {

double widthOf(const TextStyle& style, const std::string& s) {
    return style.metrics->measure(style.font, style.size, s).width;
}

std::vector<std::string> splitParagraphs(const std::string& text) {
    // Starting with one empty paragraph makes empty text give one empty line, and "a||b" give "a",
    // "" and "b".
    std::vector<std::string> out(1);
    for (char c : text) {
        if (c == '|')
            out.emplace_back();
        else
            out.back() += c;
    }
    return out;
}

std::vector<std::string> splitWords(const std::string& paragraph) {
    std::vector<std::string> words;
    std::string word;
    for (char c : paragraph) {
        if (c == ' ') {
            // Runs of spaces give no empty words, so a wrapped paragraph loses its leading,
            // trailing and doubled spaces. One that fits keeps them, because layoutLines adds it
            // without splitting it.
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

// Cuts a word wider than maxWidth into pieces that fit, each at least one code point.
std::vector<std::string> cutWord(const TextStyle& style, const std::string& word, double maxWidth) {
    std::vector<std::string> pieces(1);
    for (const auto& cp : utf8::split(word)) {
        // The check for an empty piece lets the first code point in even when it alone is too
        // wide; without it an empty piece would come out first.
        if (!pieces.back().empty() && widthOf(style, pieces.back() + cp) > maxWidth) pieces.emplace_back();
        pieces.back() += cp;
    }
    return pieces;
}

void wrapParagraph(const TextStyle& style, const std::string& paragraph, double maxWidth,
                   std::vector<std::string>& lines) {
    std::string line;
    for (const auto& word : splitWords(paragraph)) {
        for (const auto& piece :
             widthOf(style, word) > maxWidth ? cutWord(style, word, maxWidth) : std::vector<std::string>{word}) {
            std::string candidate = line.empty() ? piece : line + " " + piece;
            // With characters 1 wide and maxWidth 5, "ab cd ef" first joins to "ab cd" (5, fits);
            // adding "ef" makes 8, so "ab cd" is pushed and "ef" starts the next line. An empty
            // line is not pushed ahead of a piece that is too wide.
            if (!line.empty() && widthOf(style, candidate) > maxWidth) {
                lines.push_back(line);
                line = piece;
            } else {
                line = candidate;
            }
        }
    }
    // The last line is still pending here. A paragraph of spaces only ends up as one empty line.
    lines.push_back(line);
}

}  // namespace

std::vector<std::string> layoutLines(const TextStyle& style, const std::string& text, double maxWidth) {
    std::vector<std::string> lines;
    for (const auto& paragraph : splitParagraphs(text)) {
        // A width of zero or less turns wrapping off, but "|" still breaks lines.
        if (maxWidth <= 0 || widthOf(style, paragraph) <= maxWidth)
            lines.push_back(paragraph);
        else
            wrapParagraph(style, paragraph, maxWidth, lines);
    }
    return lines;
}

std::string fittingHead(const TextStyle& style, const std::string& text, double maxWidth) {
    if (widthOf(style, text) <= maxWidth) return text;
    const std::string ellipsis = "\u2026";
    std::string head;
    for (const auto& cp : utf8::split(text)) {
        // The ellipsis is measured with every try, so its room is already counted. If not even one
        // code point fits beside it, the ellipsis is returned alone.
        if (widthOf(style, head + cp + ellipsis) > maxWidth) break;
        head += cp;
    }
    return head + ellipsis;
}

std::string fittingStart(const TextStyle& style, const std::string& text, double maxWidth) {
    std::string head;
    for (size_t at = 0; at < text.size();) {
        // Stepping by byte offset lets the loop stop at the first code point that does not fit,
        // without splitting the rest of a long text.
        size_t n = utf8::lengthAt(text, at);
        std::string longer = head + text.substr(at, n);
        if (widthOf(style, longer) > maxWidth) break;
        head = std::move(longer);
        at += n;
    }
    return head;
}

std::string fittingTail(const TextStyle& style, const std::string& text, double maxWidth) {
    if (widthOf(style, text) <= maxWidth) return text;
    auto points = utf8::split(text);
    std::string tail;
    // Walks back from the end and prepends, so the kept code points stay in reading order. The
    // result is empty when the last one is already too wide.
    for (auto it = points.rbegin(); it != points.rend(); ++it) {
        if (widthOf(style, *it + tail) > maxWidth) break;
        tail = *it + tail;
    }
    return tail;
}

}  // namespace gui
