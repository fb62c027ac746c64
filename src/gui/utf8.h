// UTF-8 text by code points. A byte that does not start a valid sequence counts as one
// code point of its own, so broken text is still taken apart whole.
#pragma once

#include <string>
#include <vector>

namespace gui::utf8 {

std::string encode(char32_t codepoint);
// The code points of `text`, each as its UTF-8 bytes.
std::vector<std::string> split(const std::string& text);
// Removes the last code point; nothing when empty.
void popBack(std::string& text);
// The byte length of the code point that starts at text[at] (1 for a stray byte).
size_t lengthAt(const std::string& text, size_t at);
// Whether a code point taken from split() is well formed: not a stray byte.
[[nodiscard]] bool isWellFormed(const std::string& codePoint);
// Whether a code point is a control character (C0, DEL or C1).
[[nodiscard]] bool isControl(const std::string& codePoint);
// The byte offset of code point `index` (the end when the text has fewer).
size_t offsetOf(const std::string& text, size_t index);
// How many code points the text has.
size_t count(const std::string& text);

}  // namespace gui::utf8
