// The keys of the on-screen keyboard, row by row. A key is named by the character it types
// ("a", "7", " ", "-") or by its function ("SHIFT", "DEL", "CLEAR", "ENTER", "OK").
#pragma once

#include <string>
#include <vector>

namespace gui {

struct KeyDef {
    std::string id{};
    double units = 1;  // width in letter keys
};

const std::vector<std::vector<KeyDef>>& keyboardRows();
[[nodiscard]] bool isFunctionKey(const std::string& id);

}  // namespace gui
