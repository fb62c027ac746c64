#include "export/play_stage.h"

#include <algorithm>

#include "engine/runtime.h"
#include "model/frame_apply.h"
#include "model/looks.h"
#include "model/play.h"
#include "view/draw_play.h"
#include "view/play_view.h"
#include "view/rink.h"

namespace exporting {

namespace {

// The stage draws no text: a measure is never asked for.
class NoFonts : public engine::FontMetrics {
public:
    engine::TextSize measure(const std::string&, double, const std::string&) const override { return {}; }
};

// The play's 22 players, hidden until a frame shows them, with the clip's looks; its balls
// and pylons, hidden.
model::Play playOf(const Clip& clip) {
    model::Play play;
    for (int k = 1; k <= model::kPlayers; ++k) {
        model::Player& p = play.players.emplace_back();
        p.index = k;
        p.image = p.look = clip.looks[size_t(k - 1)];
        play.raise(p);
    }
    for (int b = 1; b <= model::kBalls; ++b) play.raise(play.balls.emplace_back(model::Ball{.index = b}));
    for (int j = 1; j <= model::kPylons; ++j) play.raise(play.pylons.emplace_back(model::Pylon{.index = j}));
    play.frames = clip.frames;
    return play;
}

}  // namespace

// The play on a scene of its own: the rink, the path lines when they show, the players,
// balls and pylons.
struct PlayStage::Impl {
    explicit Impl(const Clip& clip) : runtime(fonts), play(playOf(clip)) {
        engine::Group& scenes = runtime.stage().scenes();
        view::addBackdrop(scenes, kContentWidth, kContentHeight, kContentWidth / 2.0, kContentHeight / 2.0);
        engine::Group& scene = *scenes.add<engine::Group>();
        view::beginPlayView(playView, scene);
        view::addRink(scene, kContentWidth, kContentHeight);
        view::addThingLayers(playView);
        model::showFrame(play, 1, 0);
        view::drawPlay(playView, play, clip.showLines);
    }

    NoFonts fonts;
    engine::Runtime runtime;
    model::Play play;
    view::PlayView playView;
    int shown = 1;
};

PlayStage::PlayStage(const Clip& clip, std::string) : impl_(std::make_unique<Impl>(clip)) {}

// Defined here, where Impl is complete, because unique_ptr cannot delete the type that the header
// only declares.
PlayStage::~PlayStage() = default;

int PlayStage::frameCount() const { return int(impl_->play.frames.size()); }

void PlayStage::show(int frame) {
    frame = std::clamp(frame, 1, std::max(1, frameCount()));
    if (frame < impl_->shown) impl_->shown = frame - 1;
    while (impl_->shown < frame) model::showFrame(impl_->play, ++impl_->shown, 0);
    impl_->playView.sprites.sync(impl_->play);
}

const engine::Group& PlayStage::root() const { return impl_->runtime.stage().root(); }

}  // namespace exporting
