/*
 * Builds a rink scene of its own for an export to draw. Impl supplies the parts that an
 * editor::Editor refers to, with a stub for the fonts and one for the device, lets the editor's
 * functions fill the scene, copies the clip's frames into the play and shows frame 1. show() moves
 * the play on from there, and root() gives the tree that a drawer reads. What is on the stage
 * depends on the frames applied before, so a second pass from the start needs a fresh stage.
 */
#include "export/play_stage.h"

#include <algorithm>

#include "editor/editor.h"
#include "editor/path_lines.h"
#include "editor/rink.h"
#include "editor/spawn.h"
#include "gui/kit.h"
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
class StageDevice : public services::Device {
public:
    explicit StageDevice(std::string assetsDir) : assets_(std::move(assetsDir)) {}
    std::string platformName() const override { return "Linux"; }
    std::string platformVersion() const override { return ""; }
    // The sides are given upright, 768 across and 1024 down, in the same order as contentAreaFor
    // gets them in Impl.
    int pixelWidth() const override { return kContentHeight; }
    int pixelHeight() const override { return kContentWidth; }
    void setStatusBarHidden(bool) override {}
    void setIdleTimerDisabled(bool) override {}
    void setSystemBars(services::SystemBars) override {}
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

// The parts the editor's drawing code works with. Only the screen, the settings and the
// play matter here: the stage has no widgets, no files and no diagnostics.
struct PlayStage::Impl {
    Impl(const Clip& clip, std::string assetsDir) : device(std::move(assetsDir)), runtime(fonts) {
        // The area and the settings are filled in before the editor functions below run, because
        // those draw from them.
        screen.area = services::contentAreaFor(kContentHeight, kContentWidth);
        settings.showLines = clip.showLines;
        settings.redplayers = settings.blueplayers = 0;  // only the play's players show
        play.pylonsShown = 0;
        editor::addBackdrop(runtime, screen.area);
        ed.scene = runtime.stage().scenes().add<engine::Group>();
        // The editor scene's order: path lines' layer, the rink at the back, then pylons,
        // players and balls.
        ed.lineLayer = ed.scene->add<engine::Group>();
        editor::showRink(ed);
        editor::addPylons(ed);
        editor::addPlayers(ed);
        editor::addBalls(ed);
        for (size_t i = 0; i < play.players.size(); ++i) play.players[i]->image = clip.looks[i];
        play.frames = clip.frames;
        // Needs the frames copied just above, and matches the initial value of shown, so show()
        // can count on from 1.
        model::showFrame(play, 1, 0);
        editor::drawPathLines(ed, 0);
    }

    // The order of these members matters: they are constructed from top to bottom, and runtime is
    // given fonts, nativeAlerts is given runtime and screen, and ed refers to the parts above it.
    NoFonts fonts;
    StageDevice device;
    engine::Runtime runtime;
    bool diagnostics = false;
    engine::Debugger debugger{diagnostics, nullptr};
    // Nothing here fills kit or files, so editor code called on this stage must get by without
    // them.
    std::unique_ptr<gui::Kit> kit;
    std::unique_ptr<storage::Files> files;
    services::Screen screen;
    storage::Settings settings;
    storage::Catalogue catalogue;
    services::ModalState modal;
    services::Hooks hooks;
    services::NativeAlerts nativeAlerts{runtime, screen};
    model::Play play;
    model::History history;
    editor::Editor ed{editor::EditorParts{.runtime = runtime,
                      .device = device,
                      .debugger = debugger,
                      .kit = kit,
                      .files = files,
                      .screen = screen,
                      .settings = settings,
                      .catalogue = catalogue,
                      .modal = modal,
                      .hooks = hooks,
                      .nativeAlerts = nativeAlerts,
                      .play = play,
                      .history = history}};
    int shown = 1;
};

PlayStage::PlayStage(const Clip& clip, std::string assetsDir) : impl_(std::make_unique<Impl>(clip, std::move(assetsDir))) {}

// Defined here, where Impl is complete, because unique_ptr cannot delete the type that the header
// only declares.
PlayStage::~PlayStage() = default;

int PlayStage::frameCount() const { return int(impl_->play.frames.size()); }

void PlayStage::show(int frame) {
    // The upper bound is at least 1 even for a clip without frames, as clamp needs bounds in
    // order.
    frame = std::clamp(frame, 1, std::max(1, frameCount()));
    // From frame 1, show(4) applies 2, 3 and 4. A following show(2) sets shown to 1, so the loop
    // applies just frame 2. Asking for the current frame again applies nothing.
    if (frame < impl_->shown) impl_->shown = frame - 1;
    while (impl_->shown < frame) model::showFrame(impl_->play, ++impl_->shown, 0);
}

const engine::Group& PlayStage::root() const { return impl_->runtime.stage().root(); }

}  // namespace exporting
