// Where two driver dumps differ, as a short text for a failing test: the paths of the first
// few values that differ, with both values. The clock keys (`time`, `frame`) are left out.
#pragma once

#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace testing_support {

inline void collectDifferences(const nlohmann::json& a, const nlohmann::json& b, const std::string& path,
                               std::vector<std::string>& out) {
    if (out.size() >= 8) return;
    if (a.is_object() && b.is_object()) {
        std::set<std::string> keys;
        for (auto it = a.begin(); it != a.end(); ++it) keys.insert(it.key());
        for (auto it = b.begin(); it != b.end(); ++it) keys.insert(it.key());
        for (const std::string& k : keys) {
            if (path.empty() && (k == "time" || k == "frame")) continue;
            collectDifferences(a.value(k, nlohmann::json()), b.value(k, nlohmann::json()), path + "/" + k, out);
        }
        return;
    }
    if (a.is_array() && b.is_array() && a.size() == b.size()) {
        for (size_t i = 0; i < a.size(); ++i) collectDifferences(a[i], b[i], path + "[" + std::to_string(i) + "]", out);
        return;
    }
    if (a != b) out.push_back(path + ": " + a.dump().substr(0, 120) + " vs " + b.dump().substr(0, 120));
}

// Empty when the dumps are equal apart from the clock.
inline std::string dumpDifferences(const nlohmann::json& a, const nlohmann::json& b) {
    std::vector<std::string> out;
    collectDifferences(a, b, "", out);
    std::string text;
    for (const std::string& line : out) text += line + "\n";
    return text;
}

}  // namespace testing_support
