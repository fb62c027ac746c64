/*
 * Keeps a copy of the unsaved play on disk and brings it back on request. keepRecovery compares
 * the play's hash with keptPlay, the hash of the play last known to be kept, and then posts either
 * a write or a removal to the worker. Writes and removals share that one worker, and code that
 * reads the file settles it first. A load or save that keeps the play elsewhere reports it through
 * markPlayKept.
 */
#include "editor/recovery.h"

#include <bit>
#include <filesystem>
#include <functional>
#include <memory>

#include "editor/editor.h"
#include "editor/load_play.h"
#include "editor/modes.h"
#include "model/frame.h"
#include "storage/file_worker.h"
#include "storage/play_document.h"

namespace editor {

namespace {

// A hash of the frames' slots, the description and the player looks: one multiply and fold
// for each 64-bit word, a slot being one word.
class PlayHash {
public:
    void add(std::uint64_t value) {
        hash_ = (hash_ ^ value) * 0x9e3779b97f4a7c15ull;
        hash_ ^= hash_ >> 29;
    }
    // The cast compiles only while a Slot is exactly 64 bits and trivially copyable.
    void add(const model::Slot& slot) { add(std::bit_cast<std::uint64_t>(slot)); }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 14695981039346656037ull;
};

// The play's name, rink number and formations are not hashed, so a change to them alone does not
// count as a changed play.
std::uint64_t fingerprintOf(const Editor& ed) {
    PlayHash hash;
    for (const model::Frame& frame : ed.play.frames) {
        // The count marks where a frame ends: the same four slots split 1 and 3 hash differently
        // from 2 and 2.
        hash.add(frame.slots.size());
        for (const model::Slot& slot : frame.slots) hash.add(slot);
    }
    // std::hash may give other values in another run, so the result must not be stored in a file.
    hash.add(std::hash<std::string>{}(ed.play.description));
    for (const model::Player& p : ed.play.players) hash.add(std::uint64_t(p.image));
    return hash.value();
}

storage::PlayHeader headerOf(const Editor& ed) {
    storage::PlayHeader header{.name = ed.playName,
                               .description = ed.play.description,
                               .rinkNumber = ed.settings.rinkNumber,
                               .playerStyle = double(ed.settings.playerStyle),
                               .redToFormation = ed.settings.lineup.redToFormation,
                               .blueToFormation = ed.settings.lineup.blueToFormation,
                               .playerLooks = {}};
    for (const model::Player& p : ed.play.players) header.playerLooks.push_back(p.image);
    return header;
}

storage::FileWorker& writerOf(Editor& ed) {
    if (!ed.recoveryWriter) ed.recoveryWriter = std::make_unique<storage::FileWorker>(ed.device.threads());
    return *ed.recoveryWriter;
}

// A write that failed on the worker is told on this thread, at the next change.
void tellFailure(Editor& ed) {
    if (auto failed = writerOf(ed).takeFailure()) ed.debugger.print("recovery file: " + failed->error);
}

}  // namespace

// The play is copied here and written out on the worker, so the disk never holds up a touch.
void keepRecovery(Editor& ed) {
    // The file is the one the question is about, so it must be neither overwritten nor removed
    // yet.
    if (ed.askingToRecover) return;
    // An unset keptPlay equals no hash, so any play with frames is then written.
    if (ed.play.frames.empty() || ed.keptPlay == fingerprintOf(ed)) {
        discardRecovery(ed);
        return;
    }
    tellFailure(ed);
    // The path, header, frames and screen size are captured by value, so the job does not read the
    // editor while it is being changed.
    writerOf(ed).post([path = ed.files->pathOf(kRecoveryFile), header = headerOf(ed), frames = ed.play.frames,
                       placesOn = ed.screen.size()] { return storage::writePlayDocument(path, header, frames, placesOn); });
}

void markPlayKept(Editor& ed) {
    ed.keptPlay = fingerprintOf(ed);
    if (!ed.askingToRecover) discardRecovery(ed);
}

bool hasRecovery(Editor& ed) {
    // A posted write or removal may still be waiting, and the answer would be wrong without
    // settling it.
    settleRecovery(ed);
    return ed.files->doesFileExist(kRecoveryFile);
}

void settleRecovery(Editor& ed) {
    // Without a worker nothing has been posted, so there is nothing to wait for.
    if (ed.recoveryWriter) ed.recoveryWriter->settle();
}

model::Result<> restoreRecovery(Editor& ed) {
    settleRecovery(ed);
    auto doc = storage::loadPlayDocument(*ed.files, kRecoveryFile);
    // Read before loadPlay, which names the play after the file, here the recovery file. The real
    // name is put back below.
    std::string name = doc ? doc->name : "";
    if (model::Result<> loaded = loadPlay(ed, kRecoveryFile, false); !loaded.ok()) {
        ed.debugger.print("recovery file: unreadable (" + loaded.error + "), removed");
        discardRecovery(ed);
        return loaded;
    }
    // loadPlay has just marked the play as kept. Clearing that makes the next keepRecovery write
    // it again, since the recovered play is still unsaved.
    ed.keptPlay.reset();
    ed.playName = name;
    // loadPlay showed the header with the file's name, so it is shown again with the restored one.
    showMode(ed);
    return {};
}

void discardRecovery(Editor& ed) {
    writerOf(ed).post([path = ed.files->pathOf(kRecoveryFile)] {
        std::error_code error;
        // Removing a file that does not exist sets no error, so discarding twice is not a failure.
        std::filesystem::remove(path, error);
        return error ? model::Result<>{"remove " + path + ": " + error.message()} : model::Result<>{};
    });
}

}  // namespace editor
