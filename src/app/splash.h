// The splash scene: shows until tapped or for 2000 ms, then hands over to the editor once.
#pragma once

namespace app {

struct Context;

void defineSplashScene(Context& ctx);

}  // namespace app
