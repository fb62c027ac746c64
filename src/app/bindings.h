// Binds every hook and command body to the subsystem that owns it.
#pragma once

namespace app {

struct Context;

void bindAll(Context& ctx);

}  // namespace app
