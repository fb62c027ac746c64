// The share link of a play just uploaded: a second message after "Thanks for sharing.",
// with the link and a button that puts it on the clipboard.
#pragma once

#include <string>

namespace app {
struct Context;
}

namespace sharing {

// The dialog "WIN_LINK" (title "Share Link", the link, buttons "Copy Link" and "Close").
void showShareLink(app::Context& ctx, const std::string& link);

}  // namespace sharing
