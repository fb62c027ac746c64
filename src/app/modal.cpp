/*
 * Puts up four modal dialogs through the kit's confirm, each under its own window name. The alert
 * and the message also raise modal.windowOpen; the question and the exit dialog leave it alone.
 * The message lowers the flag at once on the press, while the alert leaves that to a delayed
 * release.
 */
#include "app/modal.h"

#include "app/context.h"
#include "gui/kit.h"

namespace app {

void showAlert(Context& ctx, const std::string& message, std::function<void()> afterwards) {
    ctx.modal.windowOpen = true;
    // A closing window's release may still be pending: set the flag again after it, while
    // the message still shows.
    ctx.runtime.after(200, [&ctx] {
        // The timer is not cancelled when the alert closes, so without this check it could raise
        // the flag for an alert that is gone.
        if (ctx.kit->isShowing("WIN_ALERT")) ctx.modal.windowOpen = true;
    });
    ctx.kit->confirm({.name = "WIN_ALERT",
                      .title = "Message",
                      .caption = message,
                      .buttons = {{"Okay", 15}},
                      .widthShare = 0.5,
                      .fadeMs = 0,
                      .onPress = nullptr,
                      .onRelease = [&ctx, afterwards = std::move(afterwards)](int) {
                          // Scheduled before `afterwards` runs, so a window opened there still has
                          // this release ahead of it.
                          ctx.modal.releaseWindowAfter(ctx.runtime, 200);
                          // Callers may pass an empty function; calling one would throw.
                          if (afterwards) afterwards();
                      }});
}

void showMessage(Context& ctx, const std::string& message) {
    ctx.modal.windowOpen = true;
    ctx.kit->confirm({.name = "WIN_MESSAGE",
                      .title = "Notification",
                      .caption = message,
                      .buttons = {{"OK", 15}},
                      .widthShare = 0.65,
                      .fadeMs = 0,
                      .onPress =
                          [&ctx](int) {
                              // Taken down on the press, so the window and its flag go in the same
                              // step.
                              ctx.kit->destroy("WIN_MESSAGE");
                              ctx.modal.windowOpen = false;
                          },
                      .onRelease = nullptr});
}

// The answer reaches the caller only through onRelease, as the button's number.
void showQuestion(Context& ctx, const std::string& question, std::function<void(int)> onRelease) {
    ctx.kit->confirm({.name = "WIN_RESPONSE",
                      .title = "Action",
                      .caption = question,
                      .buttons = {{"Yes", 15}, {"No", 16}},
                      .widthShare = 0.5,
                      .fadeMs = 500,
                      .onPress = nullptr,
                      .onRelease = std::move(onRelease)});
}

bool showExitResponse(Context& ctx) {
    // The dialog already up stays, and the request still counts as handled.
    if (ctx.kit->isShowing("WIN_EXIT")) return true;
    ctx.kit->confirm({.name = "WIN_EXIT",
                      .title = "Action",
                      .caption = "Exit",
                      .buttons = {{"Yes", 15}, {"No", 16}},
                      .widthShare = 0.65,
                      .fadeMs = 500,
                      .onPress =
                          [&ctx](int button) {
                              if (button != 1) return;
                              ctx.exited = true;
                              ctx.device.requestExit();
                          },
                      .onRelease = nullptr});
    return true;
}

}  // namespace app
