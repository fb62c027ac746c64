// Native alerts: the system's own modal message boxes (a title, a text and buttons), drawn
// by us above everything else. The newest one takes the touches.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Group;
}

namespace app {

struct Context;

struct NativeAlert {
    std::string title, message;
    std::vector<std::string> buttons;
    std::function<void(int button)> onComplete;  // the button pressed, from 1
    engine::Group* group = nullptr;
};

void showNativeAlert(Context& ctx, NativeAlert alert);
// Presses button k (from 1) of the alert on top, through a touch at its place. False when
// no alert shows or it has no such button.
bool pressNativeAlert(Context& ctx, int k);

}  // namespace app
