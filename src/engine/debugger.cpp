/*
 * Prints through a console callback, rereading the debug flag at each call.
 */
#include "engine/debugger.h"

namespace engine {

void Debugger::print(const std::string& message) const {
    if (isDebug_ && console_) console_(message);
}

void Debugger::printAndPop(const std::string& message) const { print(message); }

}  // namespace engine
