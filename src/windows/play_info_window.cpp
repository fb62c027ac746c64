/*
 * Edits the play's description in a full-size window. The text box works on a shared copy of the
 * text, and the play itself is written when the window closes, as one change. A press on the
 * window or on the box opens the on-screen keyboard.
 */
#include "windows/play_info_window.h"

#include <memory>

#include "editor/editor.h"
#include "editor/undo.h"
#include "gui/kit.h"
#include "services/modal.h"
#include "windows/press.h"

namespace windows {

namespace {

constexpr const char* kWindow = "WIN_DESC";
constexpr const char* kTextBox = "PlayDesc";

void openKeyboard(gui::Kit& kit) {
    if (auto* box = kit.find<gui::TextBox>(kTextBox)) kit.keyboard().openOn(*box);
}

}  // namespace

void showWindowPlayInfo(editor::Editor& ed) {
    // The handlers outlive this function, so the copy is held by a shared pointer: onChange writes
    // to it and onClose reads the latest text from it.
    auto text = std::make_shared<std::string>(ed.play.description);
    ed.modal.windowOpen = true;
    gui::Window* window = ed.kit->window({.name = kWindow,
                                          .title = "Play Information",
                                          .width = gui::Extent::share(1),
                                          .height = gui::Extent::share(1),
                                          .fadeMs = 500,
                                          .onClose = [&ed, text] { closeWindowPlayInfo(ed, *text); },
                                          .onPress = [&ed] { openKeyboard(*ed.kit); }});
    // A content width of 1000 gives a box 980 wide, centred with 10 free on either side.
    double w = 0.98 * window->contentWidth(), h = 0.95 * window->contentHeight();
    gui::TextBox* box = ed.kit->textBox({.name = kTextBox,
                     .at = {.window = kWindow, .left = (window->contentWidth() - w) / 2, .top = 0, .width = w, .height = h},
                     .text = *text,
                     .border = true,
                     .onChange = [text](const std::string& changed) { *text = changed; }});
    listenForPress(ed.runtime.stage(), *box, [&ed] { openKeyboard(*ed.kit); });
}

void closeWindowPlayInfo(editor::Editor& ed, const std::string& text) {
    // The change begins before the description is overwritten, while the play still holds the old
    // text.
    editor::beginChange(ed);
    ed.play.description = text;
    ed.kit->destroy(kWindow);
    ed.modal.releaseAllAfter(ed.runtime, 100);
}

}  // namespace windows
