#include "services/playbook_entries.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "gui/kit.h"
#include "storage/settings.h"

namespace services {

std::vector<gui::ListEntry> playbookEntries(const storage::Settings& settings, int except) {
    std::vector<gui::ListEntry> entries;
    for (int n = 1; n <= int(settings.playbookNames.size()); ++n)
        if (n != except) entries.push_back({settings.playbookNames[size_t(n - 1)], std::to_string(n)});
    return entries;
}

int playbookNumber(const gui::ListEntry& entry) { return std::stoi(entry.data); }

double listHeightForRows(const gui::Kit& kit, double room, int rows) {
    const auto& m = kit.theme().metrics;
    // The title bar above the rows and the border below them, as the list lays them out.
    double chrome = kit.px(m.listTitleHeight) + kit.px(2), row = kit.px(m.rowHeight);
    int fit = std::clamp(int(std::floor((room - chrome) / row)), 1, rows);
    return chrome + fit * row;
}

}  // namespace services
