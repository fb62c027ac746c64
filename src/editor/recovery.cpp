#include "editor/recovery.h"

#include <bit>
#include <functional>

#include "editor/editor.h"
#include "editor/load_play.h"
#include "editor/modes.h"
#include "model/frame.h"
#include "storage/play_document.h"

namespace editor {

namespace {

// FNV-1a over the frames' slots, the description and the player looks.
class PlayHash {
public:
    void add(std::uint64_t value) {
        for (int i = 0; i < 8; ++i, value >>= 8) hash_ = (hash_ ^ (value & 0xff)) * 1099511628211ull;
    }
    void add(const model::Slot& slot) {
        add(std::uint64_t(slot.type()));
        add(slot.isNumber() ? std::bit_cast<std::uint64_t>(slot.num()) : std::uint64_t(slot.isTrue()));
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 14695981039346656037ull;
};

std::uint64_t fingerprintOf(const Editor& ed) {
    PlayHash hash;
    for (const model::Frame& frame : ed.play.frames) {
        hash.add(frame.slots.size());
        for (const model::Slot& slot : frame.slots) hash.add(slot);
    }
    hash.add(std::hash<std::string>{}(ed.play.description));
    for (const model::Player& p : ed.play.players) hash.add(std::uint64_t(p.image));
    return hash.value();
}

storage::PlayHeader headerOf(const Editor& ed) {
    storage::PlayHeader header{.name = ed.playName,
                               .description = ed.play.description,
                               .field = ed.settings.field,
                               .playerStyle = double(ed.settings.playerStyle),
                               .showOffence = ed.settings.lineup.offense,
                               .showDefense = ed.settings.lineup.defense,
                               .lines = {}};
    for (const model::Player& p : ed.play.players) header.lines.push_back(p.image);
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
    showMode(ed);
    return true;
}

void discardRecovery(Editor& ed) {
    if (hasRecovery(ed)) ed.files->deleteTable(kRecoveryFile);
}

}  // namespace editor
