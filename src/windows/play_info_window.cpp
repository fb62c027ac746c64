#include "windows/play_info_window.h"

#include <memory>

#include "editor/editor.h"
#include "editor/undo.h"
#include "gui/kit.h"
#include "gui/utf8.h"
#include "services/modal.h"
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
void openKeyboard(gui::Kit& kit, const std::shared_ptr<std::string>& text) {
    kit.keyboard().openFree(
        [&kit, text](const std::string& key) {
            *text = editDescription(*text, key);
            if (auto* box = kit.find<gui::TextBox>(kTextBox)) box->setText(*text);
        },
        kit.find(kWindow));
}

}  // namespace

void showWindowPlayInfo(editor::Editor& ed) {
    auto text = std::make_shared<std::string>(ed.play.description);
    ed.modal.windowOpen = true;
    gui::Window* window = ed.kit->window({.name = kWindow,
                                          .title = "Play Information",
                                          .width = gui::Extent::share(1),
                                          .height = gui::Extent::share(1),
                                          .fadeMs = 500,
                                          .onClose = [&ed, text] { closeWindowPlayInfo(ed, *text); },
                                          .onPress = [&ed, text] { openKeyboard(*ed.kit, text); }});
    double w = 0.98 * window->contentWidth(), h = 0.95 * window->contentHeight();
    gui::TextBox* box = ed.kit->textBox(
        {.name = kTextBox,
         .at = {.window = kWindow, .left = (window->contentWidth() - w) / 2, .top = 0, .width = w, .height = h},
         .text = *text,
         .border = true});
    listenForPress(ed.runtime.stage(), *box, [&ed, text] { openKeyboard(*ed.kit, text); });
}

void closeWindowPlayInfo(editor::Editor& ed, const std::string& text) {
    editor::beginChange(ed);
    ed.play.description = text;
    ed.kit->destroy(kWindow);
    ed.modal.releaseAllAfter(ed.runtime, 100);
}

}  // namespace windows
