/*
 * Asks whether to exit; "Yes" sets the flag that App::exitRequested() reports, then tells the
 * device.
 */
#include "app/exit_question.h"

#include "app/context.h"
#include "gui/kit.h"

namespace app {

void askToExit(Context& ctx) {
    // A repeated back key leaves the question already showing as it is.
    if (ctx.kit->isShowing("WIN_EXIT")) return;
    ctx.kit->confirm({.name = "WIN_EXIT",
                      .title = "Action",
                      .caption = "Exit",
                      .buttons = {{"Yes", gui::kAffirmativeIcon}, {"No", gui::kNegativeIcon}},
                      .widthShare = 0.65,
                      .fadeMs = 500,
                      .onPress =
                          [&ctx](int button) {
                              // 1 is "Yes", the first button listed; any other number leaves the
                              // app running.
                              if (button != 1) return;
                              ctx.exited = true;
                              ctx.device.requestExit();
                          },
                      .onRelease = nullptr});
}

}  // namespace app
