#include "app/commands.h"

#include "app/context.h"
#include "editor/drawing.h"
#include "editor/frame_tick.h"
#include "editor/playback.h"
#include "editor/reset.h"
#include "editor/take_photo.h"
#include "sharing/download_window.h"
#include "windows/help_window.h"
#include "windows/load_window.h"
#include "windows/play_info_window.h"
#include "windows/players_window.h"
#include "windows/save_window.h"
#include "windows/settings_window.h"

namespace app {

namespace {

// A command that opens a dialog window: the window holds the editor from the press on.
template <class Show, class Part>
std::function<void()> opensWindow(Context& ctx, Show show, Part& part) {
    return [&ctx, show, &part] {
        ctx.modal.showWindow = true;
        show(part);
    };
}

}  // namespace

// The dispatch has stopped playback already for the commands whose slot says so (see
// editor/command_bar.cpp); the held ones run on every display frame of the hold.
void bindCommands(Context& ctx) {
    using app::Command;
    app::CommandTable<std::function<void()>>& c = ctx.hooks.command;
    c[Command::Reset] = [&ctx] { editor::reset(ctx.editor); };
    c[Command::Load] = [&ctx] { windows::onLoadCommand(ctx.editor); };
    c[Command::Save] = opensWindow(ctx, windows::showWindowSave, ctx.editor);
    c[Command::Players] = opensWindow(ctx, windows::showWindowPlayers, ctx.editor);
    c[Command::Rewind] = [&ctx] { editor::rewind(ctx.editor); };
    c[Command::StepBack] = [&ctx] { editor::stepBack(ctx.editor); };
    c[Command::Play] = [&ctx] { editor::play(ctx.editor); };
    c[Command::Stop] = [&ctx] { editor::stop(ctx.editor); };
    c[Command::StepForward] = [&ctx] { editor::stepForward(ctx.editor); };
    c[Command::DeleteLastFrame] = [&ctx] { editor::deleteLastFrame(ctx.editor); };
    c[Command::Settings] = opensWindow(ctx, windows::showWindowSettings, ctx.editor);
    c[Command::Help] = opensWindow(ctx, windows::showWindowHelp, ctx.editor);
    c[Command::Download] = opensWindow(ctx, sharing::showWindowDownload, ctx.sharing);
    c[Command::TakePhoto] = [&ctx] { editor::takePhoto(ctx.editor); };
    c[Command::PlayDescription] = [&ctx] { windows::showWindowPlayInfo(ctx.editor); };
    c[Command::Draw] = [&ctx] { editor::toggleDrawing(ctx.editor); };
}

}  // namespace app
