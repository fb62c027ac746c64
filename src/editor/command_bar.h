// The command bar BAR1: sixteen slots, their icons and states in each mode (the commands'
// rows, services/command.h), and the dispatch of a released slot to its command with the
// steps every command shares.
#pragma once

#include "services/command.h"

namespace editor {

struct Editor;

constexpr double kBarHeight = 70;

void makeCommandBar(Editor& ed);
// Sets every slot's icon and enabled state from the mode, the drawing and whether Draw has
// enabled Reset.
void showBar(Editor& ed);
// The dispatch of the slot number fixed when the touch on the bar began (0: disabled slot).
void onCommandRelease(Editor& ed, int slot);

}  // namespace editor
