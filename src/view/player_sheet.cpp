/*
 * Describes the sprite sheet and its sequences. The shared sheet and the sequence table are
 * function statics, built on the first call and kept, so a returned reference stays valid between
 * calls.
 */
#include "view/player_sheet.h"

#include "model/looks.h"

namespace view {

engine::ImageSheet playerImageData() { return {"player_tiles.png", 36, 36, 80, 720, 144}; }

std::shared_ptr<const engine::ImageSheet> playerSheet() {
    static const auto sheet = std::make_shared<const engine::ImageSheet>(playerImageData());
    return sheet;
}

const std::map<std::string, engine::Sequence>& sheetSequences() {
    static const std::map<std::string, engine::Sequence> sequences = {
        {"all", {1, 80}},
        {"ball", {model::kBallFrame, 1}},
        {"pylon", {model::kPylonFrame, 1}},
    };
    return sequences;
}

}  // namespace view
