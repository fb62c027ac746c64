#include <filesystem>

#include "app/context.h"
#include "storage/play_name.h"
#include "storage/playbooks.h"

namespace storage {

namespace {

// The play file names of the documents directory, in the order the listing gives them.
std::vector<std::string> listPlayFiles(const Files& files) {
    std::vector<std::string> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(files.dir(), ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (isPlayFileName(name)) names.push_back(std::move(name));
    }
    return names;
}

}  // namespace

void buildFormationList(app::Context& ctx) {
    ctx.formationList.clear();
    for (std::string& name : listPlayFiles(*ctx.files))
        if (playbookOf(name) == 1) ctx.formationList.push_back(std::move(name));
}

void buildPlaybookLists(app::Context& ctx) {
    for (auto& list : ctx.catalogue.lists) list.clear();
    for (std::string& name : listPlayFiles(*ctx.files))
        if (auto playbook = playbookOf(name)) ctx.catalogue.lists[size_t(*playbook)].push_back({shownPlayName(name), std::move(name)});
}

}  // namespace storage
