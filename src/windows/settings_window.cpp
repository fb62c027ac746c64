/*
 * Builds the Settings window from controls that write straight into ed.settings while the coach
 * uses them, so closing the window takes nothing back. The close is where the record is settled:
 * the PIN is brought to a full one, the settings go to storage, and the rink and path lines are
 * drawn again. The window's onClose leads to closeWindowSettings, which also lets go of the modal
 * flag set on opening.
 */
#include "windows/settings_window.h"

#include "editor/editor.h"
#include "editor/path_lines.h"
#include "editor/rink.h"
#include "editor/undo.h"
#include "gui/kit.h"
#include "gui/utf8.h"
#include "services/modal.h"
#include "windows/store_settings.h"

namespace windows {

namespace {

constexpr const char* kWindow = "WIN_SETTINGS";
constexpr const char* kNoPin = "0000";

// The field and "Reset PIN" share a row.
void addPinControls(gui::Kit& kit, storage::Settings& settings, gui::Window& window, const gui::Place& at) {
    kit.label({.at = at, .caption = "Team PIN (To share plays with your team only)"});
    // Read after the label is added, so that field and button both start below it. With a content
    // width of 500 and a gap of 10, the button gets 170 and the field 320.
    double top = window.nextTop(), gap = kit.px(kit.theme().metrics.spacing);
    double buttonWidth = 0.34 * window.contentWidth();
    // The text reaches the settings when the keyboard closes. The limits here stop a fifth
    // character but not a short PIN, which closeWindowSettings deals with.
    kit.textInput({.name = "teamCode",
                   .at = {.window = kWindow, .left = 0, .top = top, .width = window.contentWidth() - buttonWidth - gap},
                   .text = settings.teamPin,
                   .accepts = kPinCharacters,
                   .maxLength = kPinLength,
                   .onKeyboardClose = [&settings](const std::string& text) { settings.teamPin = text; }});
    kit.button(
        {.name = "BUT_RESET",
         .at = {.window = kWindow, .left = window.contentWidth() - buttonWidth, .top = top, .width = buttonWidth},
         .caption = "Reset PIN",
         .onRelease = [&kit, &settings] {
             settings.teamPin = kNoPin;
             // The field holds its own text, so it is changed along with the setting.
             if (auto* field = kit.find<gui::TextInput>("teamCode")) field->setText(kNoPin);
         }});
}

void addDelayControls(gui::Kit& kit, storage::Settings& settings, const gui::Place& at) {
    kit.label({.at = at, .caption = "Playback Delay"});
    kit.slider({.at = at,
                .min = 1,
                .max = 50,
                .value = settings.playbackDelayMs,
                .bubblePrefix = "Playback Delay: ",
                .onChange = [&settings](int value) { settings.playbackDelayMs = value; }});
}

void addSwitches(gui::Kit& kit, storage::Settings& settings, const gui::Place& at) {
    kit.checkBox({.name = "CHK_1",
                  .at = at,
                  .caption = "Show Lines",
                  .checked = settings.showLines,
                  .onChange = [&settings](bool on) { settings.showLines = on; }});
    kit.checkBox({.name = "CHK_2",
                  .at = at,
                  .caption = "Show startup message",
                  .checked = settings.showStartupHint,
                  .onChange = [&settings](bool on) { settings.showStartupHint = on; }});
}

}  // namespace

void showWindowSettings(editor::Editor& ed) {
    ed.modal.windowOpen = true;
    // The callback holds ed by reference, as the controls' callbacks hold its settings, so ed must
    // outlive the window.
    gui::Window* window = ed.kit->window({.name = kWindow,
                                          .title = "Settings",
                                          .width = gui::Extent::units(600),
                                          .height = gui::Extent::share(0.9),
                                          .fadeMs = 500,
                                          .onClose = [&ed] { closeWindowSettings(ed); }});
    gui::Place at{.window = kWindow};
    addPinControls(*ed.kit, ed.settings, *window, at);
    addDelayControls(*ed.kit, ed.settings, at);
    addSwitches(*ed.kit, ed.settings, at);
}

void closeWindowSettings(editor::Editor& ed) {
    ed.modal.releaseAllAfter(ed.runtime, 100);
    ed.kit->destroy(kWindow);
    // Counts characters, not bytes: "ab1" has 3 and becomes "0000". This has to come before
    // storeSettings, or the short PIN would be stored.
    if (gui::utf8::split(ed.settings.teamPin).size() < kPinLength) ed.settings.teamPin = kNoPin;
    // A failed save opens an alert here. It sets windowOpen 200 ms after opening, later than the
    // 100 ms release above, so the flag ends up set for the alert.
    storeSettings(ed);
    ed.runtime.cancel(ed.playbackTimer);
    editor::beginChange(ed);  // the lines drawn anew (and the strokes gone)
    editor::showRink(ed, ed.settings.rinkNumber);
    editor::clearPathLines(ed);
    editor::drawPathLines(ed, 0);
}

}  // namespace windows
