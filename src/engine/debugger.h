// Diagnostics: console output while isDebug is true, silent otherwise. Nothing reaches the user.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Debugger {
public:
    Debugger(const bool& isDebug, std::function<void(const std::string&)> console)
        : isDebug_(isDebug), console_(std::move(console)) {}
    void print(const std::string& message) const;
    // The same as print: the message goes to the console only; nothing pops up.
    void printAndPop(const std::string& message) const;

private:
    const bool& isDebug_;
    std::function<void(const std::string&)> console_;
};

}  // namespace engine
