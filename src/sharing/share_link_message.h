// The share link of a play just uploaded: a second message after "Thanks for sharing.",
// with the link and a button that puts it on the clipboard.
#pragma once

#include <string>

namespace services {
struct ModalState;
}
namespace engine {
class Runtime;
}
namespace gui {
class Kit;
}

namespace sharing {

// The dialog "WIN_LINK" (title "Share Link", the link, buttons "Copy Link" and "Close"). It
// holds windowopen until 200 ms after it is answered.
void showShareLink(gui::Kit& kit, services::ModalState& modal, engine::Runtime& runtime, const std::string& link);

}  // namespace sharing
