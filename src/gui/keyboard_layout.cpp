/*
 * Defines the rows of the on-screen keyboard, built on the first call and shared afterwards, and
 * tells function keys from character keys.
 */
#include "gui/keyboard_layout.h"

namespace gui {

namespace {

std::vector<KeyDef> letters(const std::string& chars) {
    std::vector<KeyDef> out;
    for (char c : chars) out.push_back({std::string(1, c)});
    return out;
}

std::vector<std::vector<KeyDef>> makeRows() {
    std::vector<std::vector<KeyDef>> rows = {letters("1234567890"), letters("qwertyuiop"), letters("asdfghjkl-")};
    auto zxcv = letters("zxcvbnm");
    zxcv.insert(zxcv.begin(), {"SHIFT", 1.5});
    zxcv.push_back({"DEL", 1.5});
    rows.push_back(zxcv);
    // This row and the one above add up to ten units like the letter rows: 2 + 4.5 + 2 + 1.5 and
    // 1.5 + 7 + 1.5.
    rows.push_back({{"CLEAR", 2}, {" ", 4.5}, {"ENTER", 2}, {"OK", 1.5}});
    return rows;
}

}  // namespace

const std::vector<std::vector<KeyDef>>& keyboardRows() {
    static const auto rows = makeRows();
    return rows;
}

// Goes by length in bytes, so the id of a character key has to be a single byte.
bool isFunctionKey(const std::string& id) { return id.size() > 1; }

}  // namespace gui
