// Binds the sharing subsystem: the upload offer after a save.
#pragma once

namespace app {
struct Context;
}

namespace sharing {

void bindSharing(app::Context& ctx);

}  // namespace sharing
