/*
 * Puts up three message dialogs through the kit. The alert and the notification raise windowOpen
 * before their dialog appears and drop it once the button is used, one after a delay and the other
 * at once. The question touches no flag.
 */
#include "services/modal.h"

#include "gui/kit.h"
#include "services/modal_state.h"

namespace services {

void showAlert(gui::Kit& kit, ModalState& modal, const std::string& message, std::function<void()> afterwards) {
    modal.windowOpen = true;
    // A closing window's release may still be pending: set the flag again after it, while
    // the message still shows.
    kit.runtime().after(200, [&kit, &modal] {
        if (kit.isShowing("WIN_ALERT")) modal.windowOpen = true;
    });
    kit.confirm({.name = "WIN_ALERT",
                      .title = "Message",
                      .caption = message,
                      .buttons = {{"Okay", gui::kAffirmativeIcon}},
                      .widthShare = 0.5,
                      .fadeMs = 0,
                      .onPress = nullptr,
                      .onRelease = [&kit, &modal, afterwards = std::move(afterwards)](int) {
                          // afterwards runs right away, while windowOpen still has 200 ms to go.
                          modal.releaseWindowAfter(kit.runtime(), 200);
                          if (afterwards) afterwards();
                      }});
}

void showMessage(gui::Kit& kit, ModalState& modal, const std::string& message) {
    modal.windowOpen = true;
    kit.confirm({.name = "WIN_MESSAGE",
                      .title = "Notification",
                      .caption = message,
                      .buttons = {{"OK", gui::kAffirmativeIcon}},
                      .widthShare = 0.65,
                      .fadeMs = 0,
                      .onPress =
                          [&kit, &modal](int) {
                              // The press itself destroys the dialog, so nothing is left to wait
                              // for and the flag drops in the same step.
                              kit.destroy("WIN_MESSAGE");
                              modal.windowOpen = false;
                          },
                      .onRelease = nullptr});
}

// Takes no ModalState, so a caller that needs the editor held must raise windowOpen and release it
// itself. Buttons count from 1 in the order listed: Yes is 1, No is 2.
void showQuestion(gui::Kit& kit, const std::string& question, std::function<void(int)> onRelease) {
    kit.confirm({.name = "WIN_RESPONSE",
                      .title = "Action",
                      .caption = question,
                      .buttons = {{"Yes", gui::kAffirmativeIcon}, {"No", gui::kNegativeIcon}},
                      .widthShare = 0.5,
                      .fadeMs = 500,
                      .onPress = nullptr,
                      .onRelease = std::move(onRelease)});
}

}  // namespace services
