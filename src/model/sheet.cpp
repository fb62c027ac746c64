/*
 * Describes the sprite sheet to the engine and chooses which of its frames a player shows, from
 * his colour and the playerstyle setting.
 */
#include "model/sheet.h"

namespace model {

engine::ImageSheet playerImageData() { return {"player_tiles.png", 36, 36, 80, 720, 144}; }

std::shared_ptr<const engine::ImageSheet> newPlayerImage() {
    return std::make_shared<const engine::ImageSheet>(playerImageData());
}

const std::map<std::string, engine::Sequence>& sheetSequences() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::map<std::string, engine::Sequence> sequences = {
        {"all", {1, 80}},
        {"ball", {kBallFrame, 1}},
        {"pylon", {kPylonFrame, 1}},
    };
    return sequences;
}

void showLook(Player& p, int sheetFrame) { p.setFrame(sheetFrame); }

int withBallLook(const Player& p) { return p.isRed() ? kRedWithBall : kBlueWithBall; }

bool showsWithBallLook(const Player& p) {
    return p.sheetFrame() == kRedWithBall || p.sheetFrame() == kBlueWithBall;
}

int pickUpLook(const Player& p, int playerstyle) {
    // Styles 1 and 2 give the frame that showsWithBallLook recognises; 62, 64, 65 and 66 fail that
    // test.
    if (playerstyle == 1 || playerstyle == 2) return withBallLook(p);
    if (playerstyle == 4) return p.isRed() ? 65 : 66;
    return p.isRed() ? 62 : 64;
}

}  // namespace model
