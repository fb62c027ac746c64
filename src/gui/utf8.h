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

}  // namespace gui::utf8
