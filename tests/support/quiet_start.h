// A settings file that keeps the start-up help window and notice away, so that a test
// begins on the bare editor.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace testing_support {

inline const std::vector<std::pair<std::string, std::string>> kQuietStart = {
    {"settings.json", R"({"showHelp": false, "showMessage": false})"}};

}  // namespace testing_support
