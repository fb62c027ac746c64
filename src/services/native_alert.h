// Native alerts: the system's own modal message boxes (a title, a text and buttons), drawn
// by us above everything else. The newest one takes the touches.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/runtime.h"
#include "services/screen_metrics.h"

namespace engine {
class Group;
class Text;
}

namespace services {

struct NativeAlert {
    std::string title, message;
    std::vector<std::string> buttons;
    std::function<void(int button)> onComplete;  // the button pressed, from 1
    engine::Group* group = nullptr;
};

// The alerts showing, oldest first, in the stage's overlay.
class NativeAlerts {
public:
    NativeAlerts(engine::Runtime& runtime, const Screen& screen) : runtime_(runtime), screen_(screen) {}
    void show(NativeAlert alert);
    // Presses button k (from 1) of the alert on top, through a touch at its place. False
    // when no alert shows or it has no such button.
    [[nodiscard]] bool press(int k);
    [[nodiscard]] bool empty() const { return alerts_.empty(); }
    const std::vector<NativeAlert>& showing() const { return alerts_; }

private:
    engine::Text* addText(engine::Group& g, const std::string& s, const char* font, double size, double y);
    void close(engine::Group* group, int button);

    engine::Runtime& runtime_;
    const Screen& screen_;
    std::vector<NativeAlert> alerts_;
};

}  // namespace services
