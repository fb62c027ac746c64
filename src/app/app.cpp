#include "app/app.h"

#include "app/context.h"
#include "app/startup.h"
#include "editor/editor.h"
#include "export/exports.h"
#include "sharing/sharing.h"

namespace app {

void attachEditor(Context& ctx) {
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
}

void attachExports(Context& ctx, exporting::VideoTools* tools) {
    ctx.exports = std::make_shared<exporting::Exports>();
    ctx.exports->tools = tools;
}

App::App(engine::Runtime& runtime, Device& device, Options options)
    : ctx_(std::make_unique<Context>(runtime, device)), options_(std::move(options)) {
    attachEditor(*ctx_);
    attachExports(*ctx_, options_.videoTools);
    ctx_->baseUrl = options_.serverUrl.empty() ? std::string(KORVALO_BASE_URL) : options_.serverUrl;
    ctx_->sharing = std::make_shared<sharing::Sharing>(sharing::Sharing{*ctx_->editor, ctx_->sharingState, options_.http});
}

App::~App() = default;

bool App::start(std::string& error) { return runStartup(*ctx_, options_.debug, error); }

Context& App::context() { return *ctx_; }

bool App::exitRequested() const { return ctx_->exited; }

}  // namespace app
