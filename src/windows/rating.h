// The rating prompt: counts the app's starts and, on the third, asks for a store rating.
#pragma once

namespace app {
struct Context;
}

namespace windows {

// Called once per start. "Later" starts the count again; "OK" lifts it past 3 for good
// (on iOS it opens the review page and keeps 3).
void rateThis(app::Context& ctx);

}  // namespace windows
