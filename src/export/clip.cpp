/*
 * Builds the Clip that an export draws. clipFromPath reads a file whole and passes its bytes to
 * clipFromPlayFile, while clipFromPlay copies a play held in memory. Both start from the plain
 * looks and then replace those that the source supplies.
 */
#include "export/clip.h"

#include <fstream>
#include <iterator>

#include "model/play.h"
#include "model/looks.h"
#include "storage/play_document.h"

namespace exporting {

namespace {

std::array<int, model::kPlayers> plainLooks() {
    std::array<int, model::kPlayers> looks{};
    // Players count from 1 and the array from 0: indices 0 to 10 are red, the rest blue.
    for (int k = 1; k <= model::kPlayers; ++k) looks[k - 1] = k <= 11 ? model::kRedPlain : model::kBluePlain;
    return looks;
}

}  // namespace

std::optional<Clip> clipFromPlayFile(std::string_view bytes) {
    auto doc = storage::parsePlayDocument(bytes);
    if (!doc || doc->frames.empty()) return std::nullopt;
    Clip clip;
    clip.frames = std::move(doc->frames);
    clip.looks = plainLooks();
    // A list of any other length is ignored as a whole; in a full one, an entry that is no player
    // image keeps its plain look.
    if (doc->playerLooks.size() == size_t(model::kPlayers))
        for (size_t i = 0; i < doc->playerLooks.size(); ++i)
            if (storage::isPlayerImage(doc->playerLooks[i])) clip.looks[i] = int(*doc->playerLooks[i]);
    return clip;
}

std::optional<Clip> clipFromPath(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return clipFromPlayFile(bytes);
}

Clip clipFromPlay(const model::Play& play, bool showLines, model::ContentSize placesOn) {
    Clip clip;
    clip.frames = play.frames;
    // Changes the clip's copy of the frames; the play stays as it was.
    model::RinkMapping(placesOn, model::kFileContent).apply(clip.frames);
    clip.looks = plainLooks();
    for (size_t i = 0; i < play.players.size() && i < clip.looks.size(); ++i) clip.looks[i] = play.players[i].image;
    clip.showLines = showLines;
    return clip;
}

}  // namespace exporting
