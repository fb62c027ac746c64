/*
 * Hands messages to the console callback, or drops them when debug is off or no callback is set.
 */
#include "app/debugger.h"

namespace app {

void Debugger::print(const std::string& message) const {
    if (isDebug_ && console_) console_(message);
}

void Debugger::printAndPop(const std::string& message) const { print(message); }

}  // namespace app
