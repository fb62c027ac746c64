// The modal flags' discipline shared by every window, and the three message dialogs.
#pragma once

#include <functional>
#include <string>

namespace gui {
class Kit;
}

namespace services {

struct ModalState;

// The message dialog "WIN_ALERT" (title "Message", one button "Okay"); afterwards runs
// once the coach has let go of "Okay".
void showAlert(gui::Kit& kit, ModalState& modal, const std::string& message, std::function<void()> afterwards = nullptr);
// The notification dialog "WIN_MESSAGE" (title "Notification", one button "OK").
void showMessage(gui::Kit& kit, ModalState& modal, const std::string& message);
// The question dialog "WIN_RESPONSE" (title "Action", buttons "Yes" and "No", fading in);
// onRelease gets the number of the button let go.
void showQuestion(gui::Kit& kit, const std::string& question, std::function<void(int)> onRelease);

}  // namespace services
