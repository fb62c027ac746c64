#include "windows/settings_window.h"

#include "app/context.h"
#include "app/modal.h"
#include "editor/path_lines.h"
#include "editor/rink.h"
#include "gui/kit.h"
#include "gui/utf8.h"

namespace windows {

namespace {

constexpr const char* kWindow = "WIN_SETTINGS";
constexpr const char* kPinCharacters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr size_t kPinLength = 4;
constexpr const char* kNoPin = "0000";

// The field and "Reset PIN" share a row.
void addPinControls(app::Context& ctx, gui::Window& window, const gui::Place& at) {
    ctx.GUI->label({.at = at, .caption = "Team PIN (To share plays with your team only)"});
    double top = window.nextTop(), gap = ctx.GUI->px(ctx.GUI->theme().metrics.spacing);
    double buttonWidth = 0.34 * window.contentWidth();
    ctx.GUI->textInput(
        {.name = "teamCode",
         .at = {.window = kWindow, .left = 0, .top = top, .width = window.contentWidth() - buttonWidth - gap},
         .text = ctx.mySettings.defaultTeam,
         .accepts = kPinCharacters,
         .onChange =
             [&ctx](const std::string& text) {
                 std::string kept = keepPinLength(text);
                 if (kept == text) return;
                 if (auto* field = ctx.GUI->find<gui::TextInput>("teamCode")) field->setText(kept);
             },
         .onKeyboardClose = [&ctx](const std::string& text) { ctx.mySettings.defaultTeam = text; }});
    ctx.GUI->button(
        {.name = "BUT_RESET",
         .at = {.window = kWindow, .left = window.contentWidth() - buttonWidth, .top = top, .width = buttonWidth},
         .caption = "Reset PIN",
         .onRelease = [&ctx] {
             ctx.mySettings.defaultTeam = kNoPin;
             if (auto* field = ctx.GUI->find<gui::TextInput>("teamCode")) field->setText(kNoPin);
         }});
}

void addDelayControls(app::Context& ctx, const gui::Place& at) {
    ctx.GUI->label({.at = at, .caption = "Playback Delay"});
    ctx.GUI->slider({.at = at,
                     .min = 1,
                     .max = 50,
                     .value = ctx.mySettings.playbackdelay,
                     .bubblePrefix = "Playback Delay: ",
                     .onChange = [&ctx](int value) { ctx.mySettings.playbackdelay = value; }});
}

void addSwitches(app::Context& ctx, const gui::Place& at) {
    ctx.GUI->checkBox({.name = "CHK_1",
                       .at = at,
                       .caption = "Show Lines",
                       .checked = ctx.mySettings.showLines,
                       .onChange = [&ctx](bool on) { ctx.mySettings.showLines = on; }});
    ctx.GUI->checkBox({.name = "CHK_2",
                       .at = at,
                       .caption = "Show startup message",
                       .checked = ctx.mySettings.showMessage,
                       .onChange = [&ctx](bool on) { ctx.mySettings.showMessage = on; }});
}

}  // namespace

std::string keepPinLength(const std::string& text) {
    auto characters = gui::utf8::split(text);
    if (characters.size() <= kPinLength) return text;
    std::string kept;
    for (size_t i = 0; i < kPinLength; ++i) kept += characters[i];
    return kept;
}

void showWindowSettings(app::Context& ctx) {
    ctx.windowopen = true;
    gui::Window* window = ctx.GUI->window({.name = kWindow,
                                           .title = "Settings",
                                           .width = gui::Extent::units(600),
                                           .height = gui::Extent::share(0.9),
                                           .fadeMs = 500,
                                           .onClose = [&ctx] { closeWindowSettings(ctx); }});
    gui::Place at{.window = kWindow};
    addPinControls(ctx, *window, at);
    addDelayControls(ctx, at);
    addSwitches(ctx, at);
}

void closeWindowSettings(app::Context& ctx) {
    app::releaseFlagsAfter(ctx, 100);
    ctx.GUI->destroy(kWindow);
    if (gui::utf8::split(ctx.mySettings.defaultTeam).size() < kPinLength) ctx.mySettings.defaultTeam = kNoPin;
    storage::saveSettings(*ctx.files, ctx.mySettings);
    ctx.runtime.cancel(ctx.timer1);
    editor::showField(ctx, ctx.mySettings.field);
    editor::clearLines(ctx);
    editor::drawLines(ctx, 0);
}

}  // namespace windows
