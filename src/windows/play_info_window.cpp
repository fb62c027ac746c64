#include "windows/play_info_window.h"

#include <memory>

#include "app/context.h"
#include "app/modal.h"
#include "editor/undo.h"
#include "gui/kit.h"
#include "gui/utf8.h"
#include "windows/press.h"

namespace windows {

namespace {

constexpr const char* kWindow = "WIN_DESC";
constexpr const char* kTextBox = "PlayDesc";

// One key of the keyboard applied to the description: "DEL" removes the last letter,
// "CLEAR" empties it, "ENTER" adds the line-break mark "|", anything else is appended.
std::string editDescription(std::string text, const std::string& key) {
    if (key == "DEL")
        gui::utf8::popBack(text);
    else if (key == "CLEAR")
        text.clear();
    else if (key == "ENTER")
        text += "|";
    else
        text += key;
    return text;
}

// Aimed at no field: every key edits the working copy, which the text box then shows.
void openKeyboard(app::Context& ctx, const std::shared_ptr<std::string>& text) {
    ctx.kit->keyboard().openFree(
        [&ctx, text](const std::string& key) {
            *text = editDescription(*text, key);
            if (auto* box = ctx.kit->find<gui::TextBox>(kTextBox)) box->setText(*text);
        },
        ctx.kit->find(kWindow));
}

}  // namespace

void showWindowDescription(app::Context& ctx) {
    auto text = std::make_shared<std::string>(ctx.play.description);
    ctx.modal.windowOpen = true;
    gui::Window* window = ctx.kit->window({.name = kWindow,
                                           .title = "Play Information",
                                           .width = gui::Extent::share(1),
                                           .height = gui::Extent::share(1),
                                           .fadeMs = 500,
                                           .onClose = [&ctx, text] { closeWindowDescription(ctx, *text); },
                                           .onPress = [&ctx, text] { openKeyboard(ctx, text); }});
    double w = 0.98 * window->contentWidth(), h = 0.95 * window->contentHeight();
    gui::TextBox* box = ctx.kit->textBox(
        {.name = kTextBox,
         .at = {.window = kWindow, .left = (window->contentWidth() - w) / 2, .top = 0, .width = w, .height = h},
         .text = *text,
         .border = true});
    listenForPress(ctx.runtime.stage(), *box, [&ctx, text] { openKeyboard(ctx, text); });
}

void closeWindowDescription(app::Context& ctx, const std::string& text) {
    editor::beginChange(*ctx.editor);
    ctx.play.description = text;
    ctx.kit->destroy(kWindow);
    ctx.modal.releaseAllAfter(ctx.runtime, 100);
}

}  // namespace windows
