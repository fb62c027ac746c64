// The window's title: the app, the play's name and, in record mode, where the play stands.
#pragma once

#include <string>

namespace app {
struct Context;
}

namespace desktop {

// "Korvalo", "Power play 2 - Korvalo", "Power play 2 - frame 12 of 40 - Korvalo".
std::string windowTitle(const app::Context& ctx);

}  // namespace desktop
