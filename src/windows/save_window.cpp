#include "windows/save_window.h"
#include "editor/editor.h"

#include <algorithm>

#include "app/context.h"
#include "app/modal.h"
#include "gui/kit.h"
#include "storage/play_files.h"
#include "storage/play_name.h"
#include "storage/playbooks.h"
#include "windows/playbook_entries.h"
#include "windows/settings_window.h"

namespace windows {

namespace {

constexpr const char* kWindow = "WIN_SAVE";
constexpr const char* kName = "PlayName";
constexpr const char* kSave = "BUT_SAVE";
constexpr const char* kNameCharacters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 -";
constexpr const char* kPinCharacters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr double kScreenShare = 0.94;  // the most of the screen's height the window takes

void enableSave(app::Context& ctx, bool enabled) {
    if (auto* save = ctx.kit->find<gui::Button>(kSave)) save->setEnabled(enabled);
}

gui::Label* header(app::Context& ctx) { return ctx.kit->find<gui::Label>("playname"); }

void onNameChange(app::Context& ctx, const std::string& text) {
    ctx.editor->saveName = text;
    enableSave(ctx, !text.empty());
}

// Above the keyboard, which covers the lower half of the screen while a field is typed in:
// the name over its field, then the PIN beside its label.
double addNameAndPin(app::Context& ctx, double width) {
    gui::Kit& kit = *ctx.kit;
    const auto& m = kit.theme().metrics;
    double gap = kit.px(m.spacing), inputHeight = kit.px(m.inputHeight);
    auto* nameLabel =
        kit.label({.at = {.window = kWindow, .left = 0, .top = 0, .width = width}, .caption = "Play Name"});
    double nameTop = nameLabel->box().bottom() + gap / 2;
    kit.textInput({.name = kName,
                   .at = {.window = kWindow, .left = 0, .top = nameTop, .width = width, .height = inputHeight},
                   .text = ctx.editor->saveName,
                   .accepts = kNameCharacters,
                   .onKeyboardOpen =
                       [&ctx] {
                           auto* field = ctx.kit->find<gui::TextInput>(kName);
                           if (field->text() != "Enter Name") return;
                           field->setText("");
                           onNameChange(ctx, "");
                       },
                   .onChange = [&ctx](const std::string& text) { onNameChange(ctx, text); },
                   .onKeyboardClose = [&ctx](const std::string& text) { ctx.editor->saveName = text; }});

    double pinTop = nameTop + inputHeight + gap;
    double labelWidth = kit.measure(kit.text(gui::Font::Regular, m.textSize), "Team PIN") + gap;
    kit.label({.at = {.window = kWindow, .left = 0, .top = pinTop, .width = labelWidth, .height = inputHeight},
               .caption = "Team PIN"});
    auto* note = kit.label({.at = {.window = kWindow, .left = 0, .top = pinTop + inputHeight + gap / 2, .width = width},
                            .caption = "(Only share this play with your team)",
                            .textSize = m.textSize - 2,
                            .textColor = kit.theme().colors.textMuted});
    kit.textInput({.name = "teamCode",
                   .at = {.window = kWindow,
                          .left = labelWidth + gap / 2,
                          .top = pinTop,
                          .width = kit.px(m.buttonMinWidth),
                          .height = inputHeight},
                   .text = ctx.settings.defaultTeam,
                   .accepts = kPinCharacters,
                   .onChange =
                       [&ctx](const std::string& text) {
                           std::string kept = keepPinLength(text);
                           if (kept != text) ctx.kit->find<gui::TextInput>("teamCode")->setText(kept);
                       },
                   .onKeyboardClose = [&ctx](const std::string& text) { ctx.settings.defaultTeam = text; }});
    return note->box().bottom();
}

// The notification of a save that did not happen, in the words the app has always used.
constexpr const char* kSaveProblem = "Problem saving pay";

void onSave(app::Context& ctx) {
    // The name as the lists will show it: cut to 60 characters, without trailing spaces.
    ctx.editor->saveName = storage::shownPlayName(ctx.kit->find<gui::TextInput>(kName)->text());
    if (ctx.editor->saveName.empty()) {
        app::showAlert(*ctx.kit, ctx.modal, "Please enter a name for this play before saving.");
        return;
    }
    // A failed write has shown "Problem saving pay": the window stays open and nothing
    // passes as saved.
    if (!saveCurrentPlay(ctx)) return;
    ctx.modal.windowOpen = true;
}

// The upload offer holds the modal flags while it shows: they are raised again just after
// the Save window's own 100 ms release. Without a bound offer nothing shows and no flag is
// held.
void offerUpload(app::Context& ctx) {
    if (!ctx.hooks.offerUpload || ctx.editor->fileName.empty()) return;
    ctx.runtime.after(100, [&ctx] {
        ctx.modal.showWindow = true;
        ctx.modal.windowOpen = true;
    });
    ctx.modal.showWindow = true;
    app::raise(ctx.hooks.offerUpload);
}

void onSaveCompleted(app::Context& ctx) {
    closeWindowSave(ctx);
    ctx.editor->playName = ctx.editor->saveName;
    if (auto* label = header(ctx)) label->setCaption(ctx.editor->playName);
    ctx.editor->formationList = storage::formationFiles(*ctx.files);  // a play saved into playbook 1 is a formation at once
    offerUpload(ctx);
}

}  // namespace

void showWindowSave(app::Context& ctx) {
    ctx.modal.windowOpen = true;
    gui::Kit& kit = *ctx.kit;
    gui::Window* window = kit.window(
        {.name = kWindow, .title = "Save Play", .width = gui::Extent::share(0.92), .fadeMs = 500, .onClose = [&ctx] {
             closeWindowSave(ctx);
         }});
    const auto& m = kit.theme().metrics;
    double gap = kit.px(m.spacing);
    double columnWidth = (window->contentWidth() - 2 * gap) / 2;
    double listHeight = listHeightForRows(kit, kScreenShare * ctx.screen.height() - window->height(), 9);

    // The name of the play or formation last loaded or saved; entering place mode empties it.
    ctx.editor->saveName = header(ctx) ? storage::shownPlayName(header(ctx)->caption()) : "";
    double fieldsBottom = addNameAndPin(ctx, columnWidth);

    auto* playbooks = kit.list({.name = "LST_PLAYBOOK",
                                .at = {.window = kWindow,
                                       .left = columnWidth + 2 * gap,
                                       .top = 0,
                                       .width = columnWidth,
                                       .height = std::max(listHeight, fieldsBottom + gap + kit.px(m.buttonHeight))},
                                .title = "Playbooks",
                                .entries = playbookEntries(ctx),
                                .onSelect = [&ctx](int, const gui::ListEntry& entry) {
                                    ctx.catalogue.playbook = playbookNumber(entry);
                                    enableSave(ctx, !ctx.editor->saveName.empty());
                                }});
    playbooks->highlight(ctx.catalogue.playbook);
    playbooks->reveal(ctx.catalogue.playbook);
    double buttonHeight = kit.px(m.buttonHeight);
    kit.button({.name = kSave,
                .at = {.window = kWindow,
                       .left = 0,
                       .top = playbooks->box().bottom() - buttonHeight,
                       .width = columnWidth,
                       .height = buttonHeight},
                .caption = "Save",
                .enabled = false,
                .onRelease = [&ctx] { onSave(ctx); }});
    enableSave(ctx, !ctx.editor->saveName.empty());
}

void closeWindowSave(app::Context& ctx) {
    storage::saveSettings(*ctx.files, ctx.settings);
    ctx.kit->destroy(kWindow);
    ctx.modal.releaseAllAfter(ctx.runtime, 100);
}

void bindSaveWindow(app::Context& ctx) {
    ctx.hooks.saveCompleted = [&ctx] { onSaveCompleted(ctx); };
}

storage::WriteResult saveCurrentPlay(app::Context& ctx) {
    std::string& pin = ctx.settings.defaultTeam;
    if (pin.size() < storage::kNoTeamPin.size()) pin = storage::kNoTeamPin;
    const storage::Settings& s = ctx.settings;
    storage::SavedPlay saved = storage::savePlay(*ctx.files, ctx.play, ctx.catalogue,
                                                 {.name = ctx.editor->saveName,
                                                  .teamPin = pin,
                                                  .field = s.field,
                                                  .playerstyle = s.playerstyle,
                                                  .showOffence = s.offense,
                                                  .showDefense = s.defense});
    if (!saved.result) {
        ctx.debugger.print("savePlay: " + saved.result.error);
        app::showMessage(*ctx.kit, ctx.modal, kSaveProblem);
        return saved.result;
    }
    ctx.editor->fileName = saved.fileName;
    app::raise(ctx.hooks.saveCompleted);
    return saved.result;
}

}  // namespace windows
