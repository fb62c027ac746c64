// The bodies of the sixteen commands of the command bar.
#pragma once

namespace app {

struct Context;

void bindCommands(Context& ctx);

}  // namespace app
