/*
 * Shows the share link in a dialog and, on the first button, copies it. The modal flag goes up
 * before the dialog opens and is released after either button.
 */
#include "sharing/share_link_message.h"

#include "engine/runtime.h"
#include "gui/kit.h"
#include "services/modal_state.h"

namespace sharing {

void showShareLink(gui::Kit& kit, services::ModalState& modal, engine::Runtime& runtime, const std::string& link) {
    modal.windowOpen = true;
    kit.confirm({.name = "WIN_LINK",
                 .title = "Share Link",
                 .caption = link,
                 .buttons = {{"Copy Link", gui::kAffirmativeIcon}, {"Close", gui::kNegativeIcon}},
                 .widthShare = 0.65,
                 .fadeMs = 0,
                 .onPress = nullptr,
                 .onRelease = [&modal, &runtime, link](int button) {
                     // Buttons count from 1. The link is captured by value, since the caller's
                     // string may be gone by now.
                     if (button == 1) runtime.clipboard().setText(link);
                     modal.releaseWindowAfter(runtime, 200);
                 }});
}

}  // namespace sharing
