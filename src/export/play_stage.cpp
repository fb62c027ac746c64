#include "export/play_stage.h"
#include "editor/editor.h"

#include <algorithm>

#include "app/context.h"
#include "editor/path_lines.h"
#include "editor/rink.h"
#include "editor/spawn.h"
#include "model/frame_apply.h"
#include "model/sheet.h"

namespace exporting {

namespace {

// The stage draws no text: a measure is never asked for.
class NoFonts : public engine::FontMetrics {
public:
    engine::TextSize measure(const std::string&, double, const std::string&) const override { return {}; }
};

// A landscape tablet of the content size; nothing is asked of it but its assets.
class StageDevice : public app::Device {
public:
    explicit StageDevice(std::string assetsDir) : assets_(std::move(assetsDir)) {}
    std::string platformName() const override { return "Linux"; }
    std::string platformVersion() const override { return ""; }
    int pixelWidth() const override { return kContentHeight; }
    int pixelHeight() const override { return kContentWidth; }
    void setStatusBarHidden(bool) override {}
    void setIdleTimerDisabled(bool) override {}
    void setSystemBars(app::SystemBars) override {}
    void requestExit() override {}
    std::string documentsDir() const override { return ""; }
    std::string picturesDir() const override { return ""; }
    std::string videosDir() const override { return ""; }
    std::string assetsDir() const override { return assets_; }
    void openURL(const std::string&) override {}
    void showRatingPopup(const std::vector<std::string>&) override {}
    storage::WriteResult captureScreen(const std::string& path) override {
        return {"could not capture " + path + ": an export has no screen"};
    }
    void writeConsole(const std::string&) override {}

private:
    std::string assets_;
};

}  // namespace

struct PlayStage::Impl {
    Impl(const Clip& clip, std::string assetsDir)
        : device(std::move(assetsDir)), runtime(fonts), ctx(runtime, device) {
        ctx.editor = std::make_shared<editor::Editor>(editor::Editor{.runtime = ctx.runtime,
                                                                     .device = ctx.device,
                                                                     .debugger = ctx.debugger,
                                                                     .kit = ctx.kit,
                                                                     .files = ctx.files,
                                                                     .screen = ctx.screen,
                                                                     .settings = ctx.settings,
                                                                     .catalogue = ctx.catalogue,
                                                                     .modal = ctx.modal,
                                                                     .hooks = ctx.hooks,
                                                                     .nativeAlerts = ctx.nativeAlerts,
                                                                     .play = ctx.play,
                                                                     .history = ctx.history});
        ctx.screen.area = app::contentAreaFor(kContentHeight, kContentWidth);
        ctx.settings.showLines = clip.showLines;
        ctx.settings.redplayers = ctx.settings.blueplayers = 0;  // only the play's players show
        ctx.play.pylonsShown = 0;
        editor::addBackdrop(ctx.runtime, ctx.screen.area);
        ctx.editor->scene = runtime.stage().scenes().add<engine::Group>();
        // The editor scene's order: path lines' layer, the rink at the back, then pylons,
        // players and balls.
        ctx.editor->lineLayer = ctx.editor->scene->add<engine::Group>();
        editor::showRink(*ctx.editor);
        editor::addPylons(*ctx.editor);
        editor::addPlayers(*ctx.editor);
        editor::addBalls(*ctx.editor);
        for (size_t i = 0; i < ctx.play.players.size(); ++i) ctx.play.players[i]->image = clip.looks[i];
        ctx.play.frames = clip.frames;
        model::showFrame(ctx.play, 1, 0);
        editor::drawPathLines(*ctx.editor, 0);
    }

    NoFonts fonts;
    StageDevice device;
    engine::Runtime runtime;
    app::Context ctx;
    int shown = 1;
};

PlayStage::PlayStage(const Clip& clip, std::string assetsDir) : impl_(std::make_unique<Impl>(clip, std::move(assetsDir))) {}

PlayStage::~PlayStage() = default;

int PlayStage::frameCount() const { return int(impl_->ctx.play.frames.size()); }

void PlayStage::show(int frame) {
    frame = std::clamp(frame, 1, std::max(1, frameCount()));
    if (frame < impl_->shown) impl_->shown = frame - 1;
    while (impl_->shown < frame) model::showFrame(impl_->ctx.play, ++impl_->shown, 0);
}

const engine::Group& PlayStage::root() const { return impl_->runtime.stage().root(); }

}  // namespace exporting
