// The nine playbooks as list entries, for the windows that choose one (load, save, move,
// download), and the height of a titled list that shows whole rows only.
#pragma once

#include <vector>

#include "gui/list.h"

namespace gui {
class Kit;
}
namespace storage {
struct Settings;
}

namespace services {

// The names of the settings' playbookNames in order, each entry carrying its playbook number;
// the playbook `except` (1..9) is left out.
std::vector<gui::ListEntry> playbookEntries(const storage::Settings& settings, int except = 0);
// The playbook number an entry of playbookEntries carries.
int playbookNumber(const gui::ListEntry& entry);

// The height of a titled list showing the most whole rows, up to `rows`, that fit in `room`
// (at least one).
double listHeightForRows(const gui::Kit& kit, double room, int rows);

}  // namespace services
