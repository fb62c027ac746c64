/*
 * Streams a play out as one JSON object, piece by piece into an AtomicFileWriter, without building
 * a JSON tree of the whole play first. putDocument fixes the order: the header keys, then the
 * slots of every frame as one flat array. Both entry points end in writePlayDocument, whose commit
 * gives the result; savePlayDocument first has the name checked and turned into a path.
 */
#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "storage/atomic_file.h"
#include "storage/files.h"
#include "storage/play_document.h"

namespace storage {

namespace {

// Whole numbers up to 2^53 are written as integers ("100", "100000"; not "100.0" or "1e+05"),
// others as the shortest text that reads back as the same double. A value JSON cannot hold
// (infinite, NaN) is written as 0.
void putNumber(AtomicFileWriter& out, double value) {
    // Up to this size the cast to long long loses nothing; beyond it to_chars picks the shortest
    // form, which may use an exponent. A value of 2.5 fails the trunc test and is written as 2.5,
    // and -0.0 becomes 0.
    constexpr double kExactIntegers = 9007199254740992.0;  // 2^53
    if (!std::isfinite(value)) value = 0;
    char text[32];
    char* end = std::trunc(value) == value && std::fabs(value) <= kExactIntegers
                    ? std::to_chars(text, text + sizeof text, static_cast<long long>(value)).ptr
                    : std::to_chars(text, text + sizeof text, value).ptr;
    out.put(std::string_view(text, size_t(end - text)));
}

void putSlot(AtomicFileWriter& out, const model::Slot& slot) {
    if (slot.isBoolean()) out.put(slot.isTrue() ? "true" : "false");
    else putNumber(out, slot.num());
}

// Invalid UTF-8 is written as U+FFFD, so the file always reads back as JSON.
void putString(AtomicFileWriter& out, const std::string& text) {
    out.put(nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

// The key goes out unescaped, so it must hold no quote, backslash or control character. The caller
// passes first for the opening key of an object, which takes no comma before it.
void putKey(AtomicFileWriter& out, std::string_view key, bool first = false) {
    if (!first) out.put(',');
    out.put('"');
    out.put(key);
    out.put("\":");
}

void putHeader(AtomicFileWriter& out, const PlayHeader& header) {
    putKey(out, "name", true);
    putString(out, header.name);
    putKey(out, "description");
    putString(out, header.description);
    putKey(out, "field");
    putNumber(out, header.rinkNumber);
    putKey(out, "playerstyle");
    putNumber(out, header.playerStyle);
    putKey(out, "showOffence");
    out.put(header.redToFormation ? "true" : "false");
    putKey(out, "showDefense");
    out.put(header.blueToFormation ? "true" : "false");
    putKey(out, "lines");
    out.put('[');
    for (size_t i = 0; i < header.playerLooks.size(); ++i) {
        if (i > 0) out.put(',');
        putNumber(out, header.playerLooks[i]);
    }
    out.put(']');
}

// The array has no mark between frames: slot n (from 1) of frame f (from 0) sits at index f *
// kFrameSlots + n - 1, so the number and order of slots are part of the format.
void putFrames(AtomicFileWriter& out, const std::vector<model::Frame>& frames, model::ContentSize placesOn) {
    const model::RinkMapping toFile(placesOn, model::kFileContent);
    putKey(out, "players");
    out.put('[');
    bool first = true;
    model::Frame onFile;
    for (const model::Frame& frame : frames) {
        // The mapping changes a copy, so the caller's frames stay in their own content area.
        onFile = frame;
        toFile.apply(onFile);
        for (int n = 1; n <= model::kFrameSlots; ++n) {
            if (!first) out.put(',');
            first = false;
            putSlot(out, onFile.get(n));
        }
    }
    out.put(']');
}

void putDocument(AtomicFileWriter& out, const PlayHeader& header, const std::vector<model::Frame>& frames, model::ContentSize placesOn) {
    out.put('{');
    putHeader(out, header);
    putFrames(out, frames, placesOn);
    out.put('}');
}

}  // namespace

model::Result<> savePlayDocument(const Files& files, const std::string& name, const PlayHeader& header,
                             const std::vector<model::Frame>& frames, model::ContentSize placesOn) {
    // A refused name returns here, before a writer is created.
    if (auto refused = files.checkWritableName(name); !refused.ok()) return refused;
    return writePlayDocument(files.pathOf(name), header, frames, placesOn);
}

model::Result<> writePlayDocument(const std::string& path, const PlayHeader& header, const std::vector<model::Frame>& frames,
                              model::ContentSize placesOn) {
    AtomicFileWriter out(path);
    putDocument(out, header, frames, placesOn);
    return out.commit();
}

}  // namespace storage
