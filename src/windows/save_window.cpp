/*
 * Saves the current play under a name, in a chosen playbook and with a team PIN. The fields and
 * the list write to ed.saveName, ed.settings.teamPin and ed.catalogue.playbook, and
 * saveCurrentPlay reads its input from there. A successful save raises the saveCompleted hook,
 * which closes the window, updates the header and offers an upload. bindSaveWindow has to run
 * before the first save, or that last part does not happen.
 */
#include "windows/save_window.h"

#include <algorithm>

#include "editor/editor.h"
#include "editor/load_play.h"
#include "editor/recovery.h"
#include "gui/kit.h"
#include "services/modal.h"
#include "storage/play_files.h"
#include "storage/play_name.h"
#include "storage/playbooks.h"
#include "services/playbook_entries.h"
#include "windows/settings_window.h"
#include "windows/store_settings.h"

namespace windows {

namespace {

constexpr const char* kWindow = "WIN_SAVE";
constexpr const char* kName = "PlayName";
constexpr const char* kSave = "BUT_SAVE";
constexpr const char* kNameCharacters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 -";
constexpr double kScreenShare = 0.94;  // the most of the screen's height the window takes

// The name field exists before the button does, so a missing button is passed over.
void enableSave(gui::Kit& kit, bool enabled) {
    if (auto* save = kit.find<gui::Button>(kSave)) save->setEnabled(enabled);
}

// The play's name in the editor's header.
void onNameChange(editor::Editor& ed, const std::string& text) {
    ed.saveName = text;
    enableSave(*ed.kit, !text.empty());
}

// Above the keyboard, which covers the lower half of the screen while a field is typed in:
// the name over its field, then the PIN beside its label.
double addNameAndPin(editor::Editor& ed, double width) {
    // The controls are stacked from the top down, each placed from the measured bottom of the one
    // before; the bottom of the last is returned so that the caller can keep the Save button clear
    // of them.
    gui::Kit& kit = *ed.kit;
    const auto& m = kit.theme().metrics;
    double gap = kit.px(m.spacing), inputHeight = kit.px(m.inputHeight);
    auto* nameLabel =
        kit.label({.at = {.window = kWindow, .left = 0, .top = 0, .width = width}, .caption = "Play Name"});
    double nameTop = nameLabel->box().bottom() + gap / 2;
    kit.textInput({.name = kName,
                   .at = {.window = kWindow, .left = 0, .top = nameTop, .width = width, .height = inputHeight},
                   .text = ed.saveName,
                   .accepts = kNameCharacters,
                   .onKeyboardOpen =
                       [&ed] {
                           // "Enter Name" is a prompt, not a name, and is cleared when typing
                           // starts. The change handler is called directly so that ed.saveName is
                           // emptied and Save disabled along with the field.
                           auto* field = ed.kit->find<gui::TextInput>(kName);
                           if (field->text() != "Enter Name") return;
                           field->setText("");
                           onNameChange(ed, "");
                       },
                   .onChange = [&ed](const std::string& text) { onNameChange(ed, text); },
                   .onKeyboardClose = [&ed](const std::string& text) { ed.saveName = text; }});

    double pinTop = nameTop + inputHeight + gap;
    // The label is measured in its own font and size, so the PIN field starts just past the words
    // whatever the scale.
    double labelWidth = kit.measure(kit.text(gui::Font::Regular, m.textSize), "Team PIN") + gap;
    kit.label({.at = {.window = kWindow, .left = 0, .top = pinTop, .width = labelWidth, .height = inputHeight},
               .caption = "Team PIN"});
    auto* note = kit.label({.at = {.window = kWindow, .left = 0, .top = pinTop + inputHeight + gap / 2, .width = width},
                            .caption = "(Only share this play with your team)",
                            .textSize = m.textSize - 2,
                            .textColor = kit.theme().colors.textMuted});
    // The PIN reaches the settings when the keyboard closes; closeWindowSave then stores it.
    kit.textInput({.name = "teamCode",
                   .at = {.window = kWindow,
                          .left = labelWidth + gap / 2,
                          .top = pinTop,
                          .width = kit.px(m.buttonMinWidth),
                          .height = inputHeight},
                   .text = ed.settings.teamPin,
                   .accepts = kPinCharacters,
                   .maxLength = kPinLength,
                   .onKeyboardClose = [&ed](const std::string& text) { ed.settings.teamPin = text; }});
    return note->box().bottom();
}

void onSave(editor::Editor& ed) {
    // The name as the lists will show it: cut to 60 characters, without trailing spaces.
    ed.saveName = storage::shownPlayName(ed.kit->find<gui::TextInput>(kName)->text());
    // The field can hold text and still give no name: spaces alone enable the button but are cut
    // to nothing here.
    if (ed.saveName.empty()) {
        services::showAlert(*ed.kit, ed.modal, "Please enter a name for this play before saving.");
        return;
    }
    // A failed write has said why: the window stays open and nothing passes as saved.
    if (!saveCurrentPlay(ed).ok()) return;
    // The hook has run by now and closed the window. Setting the flag after it keeps windowOpen up
    // until the timed release.
    ed.modal.windowOpen = true;
}

// The upload offer holds the modal flags while it shows: they are raised again just after
// the Save window's own 100 ms release. Without a bound offer nothing shows and no flag is
// held.
void offerUpload(editor::Editor& ed) {
    if (!ed.hooks.offerUpload || ed.fileName.empty()) return;
    // closeWindowSave has already queued its release with the same 100 ms, so this must be queued
    // after it; the other way round, the release would drop the flags while the offer shows.
    ed.runtime.after(100, [&ed] {
        ed.modal.windowOpening = true;
        ed.modal.windowOpen = true;
    });
    // Raised now as well, to cover the 100 ms before the timer runs.
    ed.modal.windowOpening = true;
    services::raise(ed.hooks.offerUpload);
}

// Closing comes first, so its release is queued ahead of the timer in offerUpload. The name and
// the header flag are set before reloadFormations, which draws the header from them.
void onSaveCompleted(editor::Editor& ed) {
    closeWindowSave(ed);
    ed.playName = ed.saveName;
    ed.headerShowsName = true;
    editor::reloadFormations(ed);  // a play saved into playbook 1 is a formation at once; shows the header too
    offerUpload(ed);
}

}  // namespace

void showWindowSave(editor::Editor& ed) {
    ed.modal.windowOpen = true;
    gui::Kit& kit = *ed.kit;
    gui::Window* window = kit.window(
        {.name = kWindow, .title = "Save Play", .width = gui::Extent::share(0.92), .fadeMs = 500, .onClose = [&ed] {
             closeWindowSave(ed);
         }});
    const auto& m = kit.theme().metrics;
    double gap = kit.px(m.spacing);
    // Two equal columns with a double gap between them: a content width of 900 and a gap of 10
    // give 440 each, and the right one starts at 460.
    double columnWidth = (window->contentWidth() - 2 * gap) / 2;
    // Asks for 9 rows within 94% of the screen's height less the window's still empty frame.
    double listHeight = services::listHeightForRows(kit, kScreenShare * ed.screen.height() - window->height(), 9);

    // The name of the play or formation last loaded or saved; entering place mode empties it.
    ed.saveName = ed.headerShowsName ? storage::shownPlayName(ed.playName) : "";
    double fieldsBottom = addNameAndPin(ed, columnWidth);

    // The list is at least as tall as the fields, a gap and the button together, because the
    // button is aligned with its bottom. With fields ending at 200, a gap of 10 and a button of
    // 50, the list is at least 260 tall and the button starts at 210 or lower.
    auto* playbooks = kit.list({.name = "LST_PLAYBOOK",
                                .at = {.window = kWindow,
                                       .left = columnWidth + 2 * gap,
                                       .top = 0,
                                       .width = columnWidth,
                                       .height = std::max(listHeight, fieldsBottom + gap + kit.px(m.buttonHeight))},
                                .title = "Playbooks",
                                .entries = services::playbookEntries(ed.settings),
                                .onSelect = [&ed](int, const gui::ListEntry& entry) {
                                    // The pick goes straight into the catalogue, which savePlay
                                    // receives, so it stays chosen even if the window is closed
                                    // without saving.
                                    ed.catalogue.playbook = services::playbookNumber(entry);
                                    enableSave(*ed.kit, !ed.saveName.empty());
                                }});
    // The current playbook is marked from the start, so a save needs no pick in the list.
    playbooks->highlight(ed.catalogue.playbook);
    playbooks->reveal(ed.catalogue.playbook);
    double buttonHeight = kit.px(m.buttonHeight);
    kit.button({.name = kSave,
                .at = {.window = kWindow,
                       .left = 0,
                       .top = playbooks->box().bottom() - buttonHeight,
                       .width = columnWidth,
                       .height = buttonHeight},
                .caption = "Save",
                .enabled = false,
                .onRelease = [&ed] { onSave(ed); }});
    // The button is made disabled and switched on here when a name was carried over, so a loaded
    // play can be saved again at once.
    enableSave(kit, !ed.saveName.empty());
}

// Settings are stored on every close, so an edited PIN is kept even when no play was saved.
void closeWindowSave(editor::Editor& ed) {
    storeSettings(ed);
    ed.kit->destroy(kWindow);
    ed.modal.releaseAllAfter(ed.runtime, 100);
}

// The hook keeps a reference to ed, which must outlive it.
void bindSaveWindow(editor::Editor& ed) {
    ed.hooks.saveCompleted = [&ed] { onSaveCompleted(ed); };
}

// Works from the editor's state alone and does not need the window. On failure it shows the
// reason, leaves ed.fileName as it was and raises no hook; the caller gets the result either way.
model::Result<> saveCurrentPlay(editor::Editor& ed) {
    std::string& pin = ed.settings.teamPin;
    // A PIN that is empty or too short becomes the "no team" value. As pin is a reference, the
    // settings change too, not just the saved file.
    if (pin.size() < storage::kNoTeamPin.size()) pin = storage::kNoTeamPin;
    const storage::Settings& s = ed.settings;
    storage::SavedPlay saved = storage::savePlay(*ed.files, ed.play, ed.catalogue,
                                                 {.name = ed.saveName,
                                                  .teamPin = pin,
                                                  .rinkNumber = s.rinkNumber,
                                                  .playerStyle = s.playerStyle,
                                                  .redToFormation = s.lineup.redToFormation,
                                                  .blueToFormation = s.lineup.blueToFormation,
                                                  .placesOn = ed.screen.size()});
    if (!saved.result.ok()) {
        // The log gets the full error, the user a plainer reason.
        ed.debugger.print("savePlay: " + saved.result.error);
        services::showMessage(*ed.kit, ed.modal, "The play could not be saved: " + storage::plainReason(saved.result) + ".");
        return saved.result;
    }
    // The file name is set before the hook is raised, since offerUpload gives up when it is empty.
    ed.fileName = saved.fileName;
    editor::markPlayKept(ed);
    services::raise(ed.hooks.saveCompleted);
    return saved.result;
}

}  // namespace windows
