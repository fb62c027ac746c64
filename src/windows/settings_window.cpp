#include "windows/settings_window.h"
#include "editor/editor.h"

#include "app/context.h"
#include "app/modal.h"
#include "editor/path_lines.h"
#include "editor/rink.h"
#include "editor/undo.h"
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
    ctx.kit->label({.at = at, .caption = "Team PIN (To share plays with your team only)"});
    double top = window.nextTop(), gap = ctx.kit->px(ctx.kit->theme().metrics.spacing);
    double buttonWidth = 0.34 * window.contentWidth();
    ctx.kit->textInput(
        {.name = "teamCode",
         .at = {.window = kWindow, .left = 0, .top = top, .width = window.contentWidth() - buttonWidth - gap},
         .text = ctx.settings.defaultTeam,
         .accepts = kPinCharacters,
         .onChange =
             [&ctx](const std::string& text) {
                 std::string kept = keepPinLength(text);
                 if (kept == text) return;
                 if (auto* field = ctx.kit->find<gui::TextInput>("teamCode")) field->setText(kept);
             },
         .onKeyboardClose = [&ctx](const std::string& text) { ctx.settings.defaultTeam = text; }});
    ctx.kit->button(
        {.name = "BUT_RESET",
         .at = {.window = kWindow, .left = window.contentWidth() - buttonWidth, .top = top, .width = buttonWidth},
         .caption = "Reset PIN",
         .onRelease = [&ctx] {
             ctx.settings.defaultTeam = kNoPin;
             if (auto* field = ctx.kit->find<gui::TextInput>("teamCode")) field->setText(kNoPin);
         }});
}

void addDelayControls(app::Context& ctx, const gui::Place& at) {
    ctx.kit->label({.at = at, .caption = "Playback Delay"});
    ctx.kit->slider({.at = at,
                     .min = 1,
                     .max = 50,
                     .value = ctx.settings.playbackdelay,
                     .bubblePrefix = "Playback Delay: ",
                     .onChange = [&ctx](int value) { ctx.settings.playbackdelay = value; }});
}

void addSwitches(app::Context& ctx, const gui::Place& at) {
    ctx.kit->checkBox({.name = "CHK_1",
                       .at = at,
                       .caption = "Show Lines",
                       .checked = ctx.settings.showLines,
                       .onChange = [&ctx](bool on) { ctx.settings.showLines = on; }});
    ctx.kit->checkBox({.name = "CHK_2",
                       .at = at,
                       .caption = "Show startup message",
                       .checked = ctx.settings.showMessage,
                       .onChange = [&ctx](bool on) { ctx.settings.showMessage = on; }});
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
    ctx.modal.windowOpen = true;
    gui::Window* window = ctx.kit->window({.name = kWindow,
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
    ctx.modal.releaseAllAfter(ctx.runtime, 100);
    ctx.kit->destroy(kWindow);
    if (gui::utf8::split(ctx.settings.defaultTeam).size() < kPinLength) ctx.settings.defaultTeam = kNoPin;
    storage::saveSettings(*ctx.files, ctx.settings);
    ctx.runtime.cancel(ctx.editor->playbackTimer);
    editor::beginChange(*ctx.editor);  // the lines drawn anew (and the strokes gone)
    editor::showRink(*ctx.editor, ctx.settings.field);
    editor::clearPathLines(*ctx.editor);
    editor::drawPathLines(*ctx.editor, 0);
}

}  // namespace windows
