/*
 * Defines the constructor and destructor where gui::Kit is complete, as its unique_ptr needs.
 */
#include "app/context.h"

#include "gui/kit.h"

namespace app {

Context::Context(engine::Runtime& runtime, services::Device& device)
    : runtime(runtime), device(device), debugger(isDebug, [&device](const std::string& line) { device.writeConsole(line); }) {}

Context::~Context() = default;

}  // namespace app
