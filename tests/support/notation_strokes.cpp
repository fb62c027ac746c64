// korvalo-notation-strokes PLAYFILE: the strokes that draw the play's lines, as JSON on one
// line, in the shape the browser viewer's notation.js computes them, so that a test can hold
// the two drawings side by side.
#include <iostream>

#include <nlohmann/json.hpp>

#include "export/clip.h"
#include "model/notation.h"

namespace {

// Reads one play file and prints a JSON array with an entry for each player whose path has a dot.
// main loads the clip, works out the flights once from all the frames, then goes through the
// player numbers from 1. For each player addStrokes fills one array, first with the strokes of his
// path and then with those of his flights. The exit status is 2 for a wrong argument count, 1 for
// a file that gives no clip and 0 after printing.
const char* kindName(model::Stroke::Kind kind) {
    switch (kind) {
        case model::Stroke::Kind::Skate: return "skate";
        case model::Stroke::Kind::Carry: return "carry";
        case model::Stroke::Kind::Pass: return "pass";
        case model::Stroke::Kind::Shot: return "shot";
        case model::Stroke::Kind::Mark: return "mark";
    }
    return "";
}

nlohmann::json pointJson(model::NotePoint p) { return {{"x", p.x}, {"y", p.y}}; }

// Appends and never clears, so that a second call continues the same list.
void addStrokes(nlohmann::json& out, const std::vector<model::Stroke>& strokes) {
    for (const model::Stroke& s : strokes) {
        nlohmann::json points = nlohmann::json::array();
        for (model::NotePoint p : s.points) points.push_back(pointJson(p));
        out.push_back({{"kind", kindName(s.kind)}, {"player", s.player}, {"width", s.width}, {"points", points}});
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: korvalo-notation-strokes PLAYFILE\n";
        return 2;
    }
    auto clip = exporting::clipFromPath(argv[1]);
    if (!clip) {
        std::cerr << argv[1] << " is not a play file\n";
        return 1;
    }
    // With fewer than three frames flightsOf is not called and players get path strokes alone.
    const std::vector<model::Flight> flights = clip->frames.size() >= 3 ? model::flightsOf(clip->frames) : std::vector<model::Flight>{};
    nlohmann::json players = nlohmann::json::array();
    for (int k = 1; k <= model::kPlayers; ++k) {
        model::PlayerPath path = model::pathOf(clip->frames, k);
        // A player without a dot is left out, flights included, so a reader must go by the
        // "player" key and not by the array index.
        if (!path.dot) continue;
        nlohmann::json strokes = nlohmann::json::array();
        addStrokes(strokes, model::strokesOf(path));
        for (const model::Flight& f : flights)
            if (f.player == k) addStrokes(strokes, model::strokesOf(f));
        players.push_back({{"player", k}, {"dot", pointJson(*path.dot)}, {"strokes", strokes}});
    }
    std::cout << players.dump() << "\n";
    return 0;
}
