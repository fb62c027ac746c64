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
        ctx.modal.windowOpening = true;
        show(part);
    };
}

}  // namespace

// The bodies of the commands. The dispatch has stopped playback already for the commands
// whose row says so (services/command.h); the held ones run on every display frame of the
// hold.
void bindCommands(Context& ctx) {
    using services::Command;
    services::CommandTable<std::function<void()>>& c = ctx.hooks.command;
    c[services::Command::Reset] = [&ctx] { editor::reset(ctx.editor); };
    c[services::Command::Load] = [&ctx] { windows::onLoadCommand(ctx.editor); };
    c[services::Command::Save] = opensWindow(ctx, windows::showWindowSave, ctx.editor);
    c[services::Command::Players] = opensWindow(ctx, windows::showWindowPlayers, ctx.editor);
    c[services::Command::Rewind] = [&ctx] { editor::rewind(ctx.editor); };
    c[services::Command::StepBack] = [&ctx] { editor::stepBack(ctx.editor); };
    c[services::Command::Play] = [&ctx] { editor::play(ctx.editor); };
    c[services::Command::Stop] = [&ctx] { editor::stop(ctx.editor); };
    c[services::Command::StepForward] = [&ctx] { editor::stepForward(ctx.editor); };
    c[services::Command::DeleteLastFrame] = [&ctx] { editor::deleteLastFrame(ctx.editor); };
    c[services::Command::Settings] = opensWindow(ctx, windows::showWindowSettings, ctx.editor);
    c[services::Command::Help] = opensWindow(ctx, windows::showWindowHelp, ctx.editor);
    c[services::Command::Download] = opensWindow(ctx, sharing::showWindowDownload, ctx.sharing);
    c[services::Command::TakePhoto] = [&ctx] { editor::takePhoto(ctx.editor); };
    c[services::Command::PlayDescription] = [&ctx] { windows::showWindowPlayInfo(ctx.editor); };
    c[services::Command::Draw] = [&ctx] { editor::toggleDrawing(ctx.editor); };
}

}  // namespace app
