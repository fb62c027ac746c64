#include "editor/recovery.h"

#include <functional>

#include "editor/editor.h"
#include "editor/load_play.h"
#include "gui/kit.h"
#include "model/frames_change.h"
#include "storage/play_document.h"

namespace editor {

namespace {

std::uint64_t fingerprintOf(const Editor& ed) {
    std::uint64_t hash = model::fingerprint(ed.play.frames) ^ (std::hash<std::string>{}(ed.play.description) << 1);
    for (const model::Player* p : ed.play.players) hash = hash * 1099511628211ull + std::uint64_t(p->image);
    return hash;
}

storage::PlayHeader headerOf(const Editor& ed) {
    storage::PlayHeader header{.name = ed.playName,
                               .description = ed.play.description,
                               .field = ed.settings.field,
                               .playerstyle = double(ed.settings.playerstyle),
                               .showOffence = ed.settings.offense,
                               .showDefense = ed.settings.defense,
                               .lines = {}};
    for (const model::Player* p : ed.play.players) header.lines.push_back(p->image);
    return header;
}

}  // namespace

void keepRecovery(Editor& ed) {
    if (ed.askingToRecover) return;
    if (ed.play.frames.empty() || ed.keptPlay == fingerprintOf(ed)) {
        discardRecovery(ed);
        return;
    }
    storage::WriteResult written = storage::savePlayDocument(*ed.files, kRecoveryFile, headerOf(ed), ed.play.frames);
    if (!written) ed.debugger.print("recovery file: " + written.error);
}

void markPlayKept(Editor& ed) {
    ed.keptPlay = fingerprintOf(ed);
    if (!ed.askingToRecover) discardRecovery(ed);
}

bool hasRecovery(const Editor& ed) { return ed.files->doesFileExist(kRecoveryFile); }

bool restoreRecovery(Editor& ed) {
    auto doc = storage::loadPlayDocument(*ed.files, kRecoveryFile);
    std::string name = doc ? doc->name : "";
    if (!loadPlay(ed, kRecoveryFile, false)) {
        ed.debugger.print("recovery file: unreadable, removed");
        discardRecovery(ed);
        return false;
    }
    ed.keptPlay.reset();
    ed.playName = name;
    if (auto* label = ed.kit->find<gui::Label>("playname")) label->setCaption(name);
    return true;
}

void discardRecovery(Editor& ed) {
    if (hasRecovery(ed)) ed.files->deleteTable(kRecoveryFile);
}

}  // namespace editor
