/*
 * Scans the documents directory for play file names and sorts them into playbooks by the digit in
 * the name, without opening the files. Both public functions scan the directory afresh when
 * called, so their results are as old as the last call.
 */
#include <filesystem>

#include "storage/files.h"
#include "storage/play_name.h"
#include "storage/playbooks.h"

namespace storage {

namespace {

// The play file names of the documents directory, in the order the listing gives them.
std::vector<std::string> listPlayFiles(const Files& files) {
    std::vector<std::string> names;
    std::error_code ec;
    // The error_code overloads do not throw; an error ends the loop and the names found so far are
    // returned.
    for (std::filesystem::directory_iterator it(files.dir(), ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (isPlayFileName(name)) names.push_back(std::move(name));
    }
    return names;
}

}  // namespace

std::vector<std::string> formationFiles(const Files& files) {
    std::vector<std::string> formations;
    for (std::string& name : listPlayFiles(files))
        if (playbookOf(name) == 1) formations.push_back(std::move(name));
    return formations;
}

void buildPlaybookLists(const Files& files, Catalogue& catalogue) {
    for (auto& list : catalogue.lists) list.clear();
    // Braced initialisers run left to right, so the caption is made before the name is moved away.
    // The digit is 1 to 9, which stays inside the ten lists.
    for (std::string& name : listPlayFiles(files))
        if (auto playbook = playbookOf(name)) catalogue.lists[size_t(*playbook)].push_back({shownPlayName(name), std::move(name)});
}

}  // namespace storage
