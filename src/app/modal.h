// The modal flags' discipline shared by every window, and the three message dialogs.
#pragma once

#include <functional>
#include <string>

namespace app {

struct Context;

// The message dialog "WIN_ALERT" (title "Message", one button "Okay"); afterwards runs
// once the coach has let go of "Okay".
void showAlert(Context& ctx, const std::string& message, std::function<void()> afterwards = nullptr);
// The notification dialog "WIN_MESSAGE" (title "Notification", one button "OK").
void showMessage(Context& ctx, const std::string& message);
// The question dialog "WIN_RESPONSE" (title "Action", buttons "Yes" and "No", fading in);
// onRelease gets the number of the button let go.
void showQuestion(Context& ctx, const std::string& question, std::function<void(int)> onRelease);
// The exit confirmation "WIN_EXIT"; "Yes" ends the app on the press. Returns true: the key
// that asked for it is handled.
bool showExitResponse(Context& ctx);

}  // namespace app
